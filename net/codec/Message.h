#pragma once
// A message of the game-server protocol, carried in the body of a PKG_DATA package.
#include "json/Json.h"

#include <cstdint>
#include <string>

namespace Networks {

enum class MessageType : std::uint8_t { MSG_REQUEST = 0, MSG_NOTIFY = 1, MSG_RESPONSE = 2, MSG_PUSH = 3 };

struct Message {
  MessageType type{};
  std::string route;
  std::uint32_t id = 0;  // 0 when the message carries none
  Json::Document data;   // an object; members keep their order
};

}  // namespace Networks
