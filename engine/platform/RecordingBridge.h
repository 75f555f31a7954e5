#pragma once
// The bridge where no Java VM is wanted (headless runs of the app, most tests): it calls nothing.
// Every call is recorded; answers are canned per "Class.member" (the default: false, 0, the empty
// text); a canned error makes that member raise BridgeError; a responder may post messages back
// (BridgeMessages) the way the Android side would. Classes exist unless marked missing.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace Engine {

class RecordingBridge final : public AndroidBridge {
 public:
  struct Call {
    std::string className, member;  // a method or a field
    std::vector<BridgeArg> args;
  };
  using Responder = std::function<void(const Call&)>;

  const std::vector<Call>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // How many recorded calls were of "Class.member" (or of a member of any class with ".member").
  int CountOf(std::string_view classDotMember) const;

  void SetAnswer(const std::string& classDotMember, bool answer) { bools_[classDotMember] = answer; }
  void SetAnswer(const std::string& classDotMember, int answer) { ints_[classDotMember] = answer; }
  void SetAnswer(const std::string& classDotMember, std::string answer) { texts_[classDotMember] = std::move(answer); }
  void SetAnswer(const std::string& classDotMember, const char* answer) { texts_[classDotMember] = answer; }
  void SetError(const std::string& classDotMember, std::string text) { errors_[classDotMember] = std::move(text); }
  void ClearError(const std::string& classDotMember) { errors_.erase(classDotMember); }
  void SetMissingClass(const std::string& className) { missing_.insert(className); }
  void SetStaticObject(const std::string& classDotField, bool present) { objects_[classDotField] = present; }
  void SetResponder(Responder responder) { responder_ = std::move(responder); }

  bool HasClass(std::string_view className) override;
  void CallStatic(std::string_view c, std::string_view m, std::span<const BridgeArg> args) override;
  bool CallStaticBool(std::string_view c, std::string_view m, std::span<const BridgeArg> args) override;
  int CallStaticInt(std::string_view c, std::string_view m, std::span<const BridgeArg> args) override;
  std::string CallStaticString(std::string_view c, std::string_view m, std::span<const BridgeArg> args) override;
  int GetStaticInt(std::string_view c, std::string_view field) override;
  std::string GetStaticString(std::string_view c, std::string_view field) override;
  bool HasStaticObject(std::string_view c, std::string_view field) override;
  void CallOnStaticObject(std::string_view c, std::string_view field, std::string_view method,
                          std::span<const BridgeArg> args) override;

  using AndroidBridge::CallStatic;
  using AndroidBridge::CallStaticBool;
  using AndroidBridge::CallStaticInt;
  using AndroidBridge::CallStaticString;
  using AndroidBridge::CallOnStaticObject;

 private:
  std::string Record(std::string_view c, std::string_view member, std::span<const BridgeArg> args);

  std::vector<Call> calls_;
  std::map<std::string, bool, std::less<>> bools_, objects_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> texts_, errors_;
  std::set<std::string, std::less<>> missing_;
  Responder responder_;
};

}  // namespace Engine
