/*
 * Works out which resource version the client has and whether the server's answer calls for a
 * resource update or a new game download. SettleLocalVersion picks the client's version from two
 * texts; DecideVersion parses the JSON answer and applies its keys in order, so that later ones
 * can override what earlier ones decided. Neither fails on an unreadable version: a fallback takes
 * its place, and corrupt collects bad local texts or answer keys.
 */
#include "launch/VersionDecision.h"

#include <charconv>
#include <cstdint>

#include "json/Json.h"

namespace Launch {
namespace {

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// The text of an answer key, when the key counts: present, and its value's text not empty.
std::optional<std::string> Text(const Json::Value& object, const char* key) {
  const auto it = object.FindMember(key);
  if (it == object.MemberEnd()) return std::nullopt;
  const auto& v = it->value;
  std::string text;
  if (v.IsString()) text.assign(v.GetString(), v.GetStringLength());
  else if (v.IsBool()) text = v.GetBool() ? "true" : "false";
  else if (v.IsNumber()) text = Json::Write(v);
  // Null, objects and arrays leave the text empty, so they count as absent, just like "".
  if (text.empty()) return std::nullopt;
  return text;
}

// Among strings, "true" and non-zero integers such as "2" count as true; "yes", "0" and "" do not.
bool Truth(const Json::Value& object, const char* key) {
  const auto it = object.FindMember(key);
  if (it == object.MemberEnd()) return false;
  const auto& v = it->value;
  if (v.IsBool()) return v.GetBool();
  if (v.IsNumber()) return v.GetDouble() != 0;
  if (v.IsString()) {
    const std::string_view s(v.GetString(), v.GetStringLength());
    if (s == "true") return true;
    const auto n = ParseVersion(s);
    return n && *n != 0;
  }
  return false;
}

}  // namespace

std::optional<int> ParseVersion(std::string_view text) {
  text = Trim(text);
  // from_chars accepts no plus sign, so " +12 " has to reach it as "12".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops at the "a" and gives nullopt, as does a number
  // that does not fit 32 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

LocalVersion SettleLocalVersion(std::string_view builtIn, std::string_view persistent) {
  LocalVersion out;
  auto b = ParseVersion(builtIn);
  if (!b) {
    if (!Trim(builtIn).empty()) out.corrupt.emplace_back(builtIn);
    b = 1;
  }
  auto p = ParseVersion(persistent);
  if (!p && !Trim(persistent).empty()) out.corrupt.emplace_back(persistent);
  // Built-in "5" with persistent "7" gives "7", and with "3" gives "5". An unreadable built-in
  // version counts as 1, and blank texts are not listed as corrupt.
  out.version = std::to_string(p && *p > *b ? *p : *b);
  return out;
}

VersionDecision DecideVersion(std::string_view answer, const VersionQueryState& local) {
  VersionDecision d;
  // Set first, so the early returns below report the client's own version as the server's.
  d.serverResVersion = local.clientResVersion;
  if (answer == "0") return d;
  Json::Document doc;
  try {
    doc = Json::Parse(answer, "gameUpdate");
  } catch (const Json::Error&) {
    return d;
  }
  if (!doc.IsObject()) return d;
  d.answered = true;
  const Json::Value& a = doc;
  // A version text of the answer as an integer; one that is not counts as "1" and is recorded.
  const auto number = [&d](const char* key, const std::string& text) {
    if (const auto n = ParseVersion(text)) return *n;
    d.corrupt.emplace_back(key);
    return 1;
  };
  const int client = ParseVersion(local.clientResVersion).value_or(1);

  if (const auto res = Text(a, "resVersion")) {
    d.serverResVersion = *res;
    // Client 10 against "12" asks for an update; "abc" counts as 1 and asks for none.
    if (client < number("resVersion", *res)) d.needUpdateGame = true;
  }
  if (const auto game = Text(a, "gameVersion")) {
    d.serverClientVersion = *game;
    if (local.appVersion < number("gameVersion", *game)) d.needDownloadGame = true;
  }
  if (Text(a, "isGM") && Truth(a, "isGM")) {
    d.isGM = true;
    d.needUpdateGame = true;
    if (const auto white = Text(a, "whiteListGameVersion")) {
      d.serverClientVersion = *white;
      if (local.appVersion < number("whiteListGameVersion", *white)) d.needDownloadGame = true;
    }
  } else if (a.HasMember("errMsg")) {
    // The key's presence is enough, even with an empty text; an answer accepted as GM does not
    // reach this branch.
    d.isIpLimit = true;
    d.errMsg = Text(a, "errMsg").value_or("");
    // A refused device neither updates nor downloads, whatever else the answer said.
    d.needDownloadGame = d.needUpdateGame = false;
    return d;
  }
  if (const auto url = Text(a, "gameDownloadUrl")) d.appAddr = *url;
  if (const auto res = Text(a, "resUrl")) {
    // With resUrl "R", package "p" and version "12" this is "R/p/12/"; a GM gets "R/p/GM/"
    // instead, or "G/" when gmResUrl is "G".
    d.resourceAddr = *res + "/" + local.packageName + "/" + d.serverResVersion + "/";
    if (d.isGM) {
      d.resourceAddr = *res + "/" + local.packageName + "/GM/";
      if (const auto gm = Text(a, "gmResUrl")) d.resourceAddr = *gm + "/";
    }
  }
  if (const auto enter = Text(a, "enterGameVersion")) {
    const int e = number("enterGameVersion", *enter);
    const int g = d.serverClientVersion.empty() ? 0 : ParseVersion(d.serverClientVersion).value_or(1);
    const int app = local.appVersion;
    // With e 5, g 4 and app 3 both flags are cleared. With e 5, g 6 and app 4 the next line clears
    // the update alone, and a download stays.
    if (e > g && g >= app) d.needDownloadGame = d.needUpdateGame = false;
    if (e > app) d.needUpdateGame = false;
  }
  // A download takes precedence, so this return does not carry both flags.
  if (d.needDownloadGame) d.needUpdateGame = false;
  return d;
}

}  // namespace Launch
