#pragma once
// The route table of the game server: logical name -> route text, read once (on first use) from
// "jsondata/interface/protocol.json" through the battle's JSON loader hook. A missing or broken
// table reads as empty, so every name is its own route.
#include "battle/base/Singleton.h"
#include "json/Json.h"

#include <string>
#include <string_view>

namespace Networks {

class NetConfig : public Game::Singleton<NetConfig> {
 public:
  static constexpr const char* Path = "jsondata/interface/protocol.json";

  NetConfig();
  // The route stored under key, or key itself when the table lacks it (or it is not text).
  std::string GetInterface(std::string_view key) const;

 private:
  Json::Document table;
};

}  // namespace Networks
