#pragma once
// A lockstep battle of two game-server clients over KCP through the test game server in relay
// mode, optionally each through its own lossy UDP relay. Each client plays one side: a computer
// opponent decides that side's keys of the next key frame, the client sends them (the notify
// "frameKeys"), and every key frame the server relays ("onFrameRolesKeyData") goes through the
// client's lockstep key door. The opponent decides on a battle of its own (fed the same key
// frames), since it writes into the battle it watches; the battle that counts gets only the
// relayed key frames. Shared by the client tests and the network benchmarks.
#include "battle/driver/GameManager.h"
#include "net/tests/support/TestGameServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NetTest {

struct RelayBattleOptions {
  double drop = 0;       // of each lossy relay (none when drop and reorder are 0)
  double reorder = 0;
  std::uint32_t seed = 1;  // of the relays and of the opponents' random draws
  std::string p1 = "1001", p2 = "1002";
  std::string ai1 = "50", ai2 = "50";
  int timeoutMs = 60000;
};

struct RelayBattleResult {
  bool finished = false;           // both battles ended within the time-out
  std::string result[2];           // each client's result text
  std::string trace[2];            // each client's battle trace
  std::string replayResult, replayTrace;  // the headless replay of the relayed key frames
  std::vector<TestGameServer::RelayedFrame> relayed;
  std::vector<double> delayMs;     // per client and key frame: its send to its relayed arrival
  double seconds = 0;              // from the first send to both ends
  std::uint32_t endFrame = 0;      // logic frames of the first client's battle
};

// The battle data must be loaded (Game::LoadServerBattleData).
RelayBattleResult RunRelayBattle(const RelayBattleOptions& options);

// The battle record of the relayed key frames, as the headless replay reads it.
std::string RelayRecord(const RelayBattleOptions& options, const std::vector<TestGameServer::RelayedFrame>& frames);

}  // namespace NetTest
