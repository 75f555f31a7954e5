/*
 * Numbers the connection states and gives two compile-time helpers, one that tells whether a state
 * ends the connection and one that names it for logs.
 */
#pragma once
// The connection states of a game-server client, as the scripts see them. States 3 to 7 are final.
#include <string_view>

namespace Networks {

enum class NetWorkState : int {
  CLOSED = 0,
  CONNECTING = 1,
  CONNECTED = 2,
  DISCONNECTED = 3,
  TIMEOUT = 4,
  ERROR = 5,
  DISCONNECTED_BYSELF = 6,
  DISCONNECTED_BY_KICK = 7,
};

// Depends on the numbering: CONNECTED (2) gives false, TIMEOUT (4) true. A new state that does not
// end the connection must stay outside 3 to 7.
constexpr bool IsFinal(NetWorkState state) { return int(state) >= 3 && int(state) <= 7; }

constexpr std::string_view NetWorkStateName(NetWorkState state) {
  switch (state) {
    case NetWorkState::CLOSED: return "CLOSED";
    case NetWorkState::CONNECTING: return "CONNECTING";
    case NetWorkState::CONNECTED: return "CONNECTED";
    case NetWorkState::DISCONNECTED: return "DISCONNECTED";
    case NetWorkState::TIMEOUT: return "TIMEOUT";
    case NetWorkState::ERROR: return "ERROR";
    case NetWorkState::DISCONNECTED_BYSELF: return "DISCONNECTED_BYSELF";
    case NetWorkState::DISCONNECTED_BY_KICK: return "DISCONNECTED_BY_KICK";
  }
  // Reached by a number cast to the enum that matches no state, such as 9.
  return "UNKNOWN";
}

}  // namespace Networks
