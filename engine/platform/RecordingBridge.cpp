/*
 * Calls and field reads pass through Record, which notes the call, raises a set error or runs the
 * responder, and hands back the "Class.member" key that Answer then looks up. Because the lookup
 * comes after the responder, an answer the responder sets already counts for the call in progress.
 * HasClass bypasses Record and leaves no trace.
 */
#include "engine/platform/RecordingBridge.h"

namespace Engine {

namespace {

template <class Map>
auto Answer(const Map& map, const std::string& key, typename Map::mapped_type fallback) {
  auto found = map.find(key);
  return found == map.end() ? fallback : found->second;
}

}  // namespace

int RecordingBridge::CountOf(std::string_view classDotMember) const {
  int count = 0;
  for (const Call& call : calls_) {
    std::string key = call.className + "." + call.member;
    // A leading dot compares by suffix: ".f" counts "A.f" and "B.f", while "A.f" must match the
    // whole key.
    bool anyClass = !classDotMember.empty() && classDotMember.front() == '.';
    if (anyClass ? std::string_view(key).ends_with(classDotMember) : key == classDotMember) ++count;
  }
  return count;
}

std::string RecordingBridge::Record(std::string_view c, std::string_view member, std::span<const BridgeArg> args) {
  std::string key = std::string(c) + "." + std::string(member);
  if (missing_.contains(c)) throw BridgeError("java.lang.ClassNotFoundException: " + std::string(c));
  // Noted after the missing-class check but before the error check, so a call that raises its set
  // error still counts and one on a missing class does not.
  calls_.push_back({std::string(c), std::string(member), {args.begin(), args.end()}});
  if (auto error = errors_.find(key); error != errors_.end()) throw BridgeError(error->second);
  if (responder_) {
    Responder responder = responder_;  // it may replace itself
    responder(calls_.back());
  }
  return key;
}

bool RecordingBridge::HasClass(std::string_view className) { return !missing_.contains(className); }

void RecordingBridge::CallStatic(std::string_view c, std::string_view m, std::span<const BridgeArg> args) {
  Record(c, m, args);
}

bool RecordingBridge::CallStaticBool(std::string_view c, std::string_view m, std::span<const BridgeArg> args) {
  return Answer(bools_, Record(c, m, args), false);
}

int RecordingBridge::CallStaticInt(std::string_view c, std::string_view m, std::span<const BridgeArg> args) {
  return Answer(ints_, Record(c, m, args), 0);
}

std::string RecordingBridge::CallStaticString(std::string_view c, std::string_view m, std::span<const BridgeArg> args) {
  return Answer(texts_, Record(c, m, args), std::string());
}

int RecordingBridge::GetStaticInt(std::string_view c, std::string_view field) {
  return Answer(ints_, Record(c, field, {}), 0);
}

std::string RecordingBridge::GetStaticString(std::string_view c, std::string_view field) {
  return Answer(texts_, Record(c, field, {}), std::string());
}

bool RecordingBridge::HasStaticObject(std::string_view c, std::string_view field) {
  return Answer(objects_, Record(c, field, {}), true);
}

void RecordingBridge::CallOnStaticObject(std::string_view c, std::string_view field, std::string_view method,
                                         std::span<const BridgeArg> args) {
  std::string key = std::string(c) + "." + std::string(field);
  if (!Answer(objects_, key, true)) throw BridgeError("the static field " + key + " holds no object");
  // The field becomes part of the class name: method "m" on "P.activity" is counted, and given its
  // error, under "P.activity.m".
  Record(key, method, args);
}

}  // namespace Engine
