/*
 * Loads the route table in the constructor and answers lookups from it, falling back to the name
 * itself.
 */
#include "net/client/NetConfig.h"

#include "battle/base/Fps.h"
#include "net/transport/NetLog.h"

namespace Networks {

NetConfig::NetConfig() : table(rapidjson::kObjectType) {
  std::string text = Game::Fps::LoadJsonStr(Path);
  if (text.empty()) return;
  try {
    Json::Document parsed = Json::Parse(text, Path);
    // A text that parses to an array or a number leaves the empty object in place, since
    // FindMember needs an object.
    if (parsed.IsObject()) table = std::move(parsed);
  } catch (const std::exception& e) {
    NetLog::Error(e.what());
  }
}

std::string NetConfig::GetInterface(std::string_view key) const {
  auto it = table.FindMember(rapidjson::StringRef(key.data(), key.size()));
  if (it == table.MemberEnd() || !it->value.IsString()) return std::string(key);
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

}  // namespace Networks
