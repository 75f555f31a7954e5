#pragma once
// A headless battle of computer opponents. Before every logic frame the key pairs that the
// opponents queued at their last decision go through the driver's immediate key door; then each
// opponent decides on that state, so it sees the acts those keys have just requested (its enemy's
// as well as its own, the way it sees a player's keys that arrive between frames); then the frame
// runs. A decision thus takes effect one logic frame later, on both sides alike. The tools, the
// tests and the benchmarks share it. The battle data must be loaded first (LoadServerBattleData).
#include "battle/driver/GameManager.h"
#include "battle/ai/RoleAI.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct AIBattleSetup {
  std::string p1 = "1001";  // hero ids of the left and the right role
  std::string p2 = "1002";
  std::string ai1 = "50";   // their opponents (AIBattle::MakeOpponent)
  std::string ai2 = "50";
  std::uint64_t seed = 1;   // of the shared random generator
};

class AIBattle {
 public:
  // The opponent a spec names: a level from 1 to 100, the name of an AI data file of
  // "jsondata/aidata/", "train", "defence", "stand", or "none" (null: the role gets no keys and
  // stands). An unknown spec raises BattleError; a broken data file raises Json::Error.
  static std::unique_ptr<RoleAI> MakeOpponent(std::string_view spec, std::uint32_t uniqueID);
  // Whether a spec names an opponent without an AI data file: a whole number (a level, checked
  // by MakeOpponent) or one of the names.
  static bool IsBuiltInOpponent(std::string_view spec);

  // Seeds the shared generator, makes the opponents and starts the battle.
  explicit AIBattle(const AIBattleSetup& setup);

  // One logic frame; false once the battle is decided.
  bool Step();
  // Steps to the end; the result code (GameResultState).
  int Run();

  bool InProgress() const;
  int Result() const { return manager.gameData->resultState; }
  std::uint32_t EndFrame() const { return manager.curFrameCount; }

  GameManager manager;
  std::array<std::unique_ptr<RoleAI>, 2> ai;
  std::vector<std::uint32_t> lastKeys;  // the triples fed before the last frame (decided a frame earlier)

 private:
  std::vector<std::uint32_t> keys_;
};

}  // namespace Game
