/*
 * Turns one request into its answer text. Answer takes a name from RecordPath, lets Check read and
 * replay that record, and turns a std::exception from Check into a code 1 text. Check writes
 * battle-wide state, so two calls must not overlap.
 */
#include "net/check/BattleCheck.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <exception>

#include "battle/base/Fps.h"
#include "battle/driver/GameManager.h"
#include "engine/files/ConfinedPath.h"
#include "engine/files/Files.h"
#include "json/Json.h"

namespace Networks {

namespace {

// The writer escapes quotes in why, so a message that quotes a path still gives valid JSON.
std::string CodeOne(std::string_view why) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> out(text);
  out.StartObject();
  out.Key("code");
  out.Int(1);
  out.Key("errMsg");
  out.String(why.data(), static_cast<rapidjson::SizeType>(why.size()));
  out.EndObject();
  return text.GetString();
}

}  // namespace

std::optional<std::string> BattleCheck::RecordPath(const CheckRequest& request) {
  std::optional<std::string> path;
  if (request.method == "POST") {
    try {
      Json::Document body = Json::Parse(request.body, "request body");
      if (body.IsObject()) {
        if (auto text = Json::Node(body, "request body").StringIf("filePath")) path.emplace(*text);
      }
    } catch (const Json::Error&) {
      // a body that is not JSON names no file
    }
  } else if (request.method == "GET") {
    path = request.queryPath;
  }
  // An empty name counts as none, so {"filePath": ""} ends like a body without the member.
  if (path && path->empty()) path.reset();
  return path;
}

std::string BattleCheck::Check(std::string_view path) const {
  std::filesystem::path file = Engine::ConfinePath(records_, path);
  std::string record = Engine::Files::ReadText(file, kMaxRecordBytes);
  // Reached only once the file was read: a refused or oversized path leaves the former record in
  // place.
  Game::Fps::recordData = record;
  Game::GameManager manager;
  manager.Init();
  std::string result = manager.RunGameLogic(record, -1, false);
  // Answer pastes this text in unescaped, so it has to parse; a result that is no object becomes
  // {}.
  Json::Document parsed = Json::Parse(result, "replay result");
  if (!parsed.IsObject()) return "{}";
  return result;
}

std::string BattleCheck::Answer(const CheckRequest& request) const {
  std::optional<std::string> path = RecordPath(request);
  if (!path) return CodeOne("Param filePath is null");
  try {
    return "{\"code\":0,\"checkResult\":" + Check(*path) + "}";
  } catch (const std::exception& e) {
    return CodeOne(e.what());
  }
}

}  // namespace Networks
