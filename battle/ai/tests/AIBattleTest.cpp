// Whole headless battles of computer opponents on the sample data.
#include "battle/ai/AIBattle.h"

#include "battle/data/BattleDataSetup.h"
#include "battle/base/BattleError.h"
#include "battle/driver/BattleTrace.h"
#include "battle/base/GameResultState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace Game {
namespace {

// Complete battles are played from the sample data and judged by their trace, their result or the
// state after each step. The fixture loads the data before each test, so an AIBattle can be built
// from a setup naming two opponents and a seed. Tests that need only the outcome call Run; those
// that watch acts and keys call Step until it returns false and read the objects in between, index
// 0 being the left role.
class AIBattles : public ::testing::Test {
 protected:
  AIBattles() { LoadServerBattleData(FIGHTCORE_SOURCE_DIR "/data/sample"); }

  static std::string Trace(AIBattleSetup setup) {
    AIBattle battle(setup);
    std::string lines;
    // Tracing is attached before the run so that no step is missed, and the result text is added
    // so that two equal traces also agree on the outcome.
    TraceInto(battle.manager, lines);
    battle.Run();
    return lines + battle.manager.ResultText();
  }
};

TEST_F(AIBattles, TheSameSeedGivesTheSameTrace) {
  AIBattleSetup setup;
  setup.ai1 = "normal";
  setup.ai2 = "hard";
  setup.seed = 5;
  std::string first = Trace(setup);
  EXPECT_EQ(first, Trace(setup));
  setup.seed = 6;
  // A different seed must change the trace, or the equality above would also hold for battles that
  // ignore their seed.
  EXPECT_NE(first, Trace(setup));
}

TEST_F(AIBattles, Level100BeatsLevel1) {
  int wins = 0, battles = 100;
  long frames = 0;
  for (int seed = 1; seed <= battles; ++seed) {
    AIBattleSetup setup;
    setup.seed = std::uint64_t(seed);
    // Odd seeds put level 100 on the left, even ones on the right, 50 battles each. An advantage
    // that came only from the side would therefore give 50 wins and miss the bar of more than 60.
    const bool left = seed % 2 == 1;  // half the battles on each side
    setup.ai1 = left ? "100" : "1";
    setup.ai2 = left ? "1" : "100";
    AIBattle battle(setup);
    int result = battle.Run();
    // The comparison adds 1 or 0, so any result other than a win for level 100's side counts
    // against it.
    wins += result == (left ? GameResultState::LeftWin : GameResultState::RightWin);
    frames += battle.EndFrame();
  }
  std::printf("level 100 won %d of %d battles against level 1 (average end frame %ld)\n", wins, battles,
              frames / battles);
  EXPECT_GT(wins, 60);
}

TEST_F(AIBattles, TheStandingPresetNeverAttacks) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    AIBattleSetup setup;
    setup.ai1 = "stand";
    setup.ai2 = "100";
    setup.seed = seed;
    AIBattle battle(setup);
    int frames = 0;
    bool hit = false;
    while (battle.Step()) {
      const GameObjData& role = *battle.manager.gameData->lsGameObj[0];
      ASSERT_FALSE(role.IsAttackAct(role.gameObjPropery.sActName)) << "frame " << frames;
      // lastKeys is read as flat triples. Those whose first number is 1 must carry the key word 0
      // in their third, meaning that no key is pressed at all.
      for (std::size_t i = 0; i + 2 < battle.lastKeys.size(); i += 3) {
        if (battle.lastKeys[i] == 1) {
          ASSERT_EQ(battle.lastKeys[i + 2], 0u) << "frame " << frames;
        }
      }
      // comboCount is kept on the role that is struck, so a value above 0 means the standing role
      // was hit. Without this the test would pass even if nobody ever attacked it.
      hit = hit || role.gameObjPropery.comboCount > 0;
      ++frames;
    }
    EXPECT_TRUE(hit);  // it was attacked, and answered nothing
    EXPECT_EQ(battle.Result(), GameResultState::RightWin) << seed;
  }
}

TEST_F(AIBattles, AScriptedOpponentPlaysItsActsInOrderAndTheTrainerWalksInOnItsTaunt) {
  AIBattleSetup setup;
  setup.ai1 = "train";
  setup.ai2 = "script";  // provoke, a1, hard_attack, over and over
  AIBattle battle(setup);
  std::string acts;
  bool walkedInOnTaunt = false;
  for (int frame = 0; frame < 1200 && battle.Step(); ++frame) {
    const GameObjPropery& trainer = battle.manager.gameData->lsGameObj[0]->gameObjPropery;
    const GameObjPropery& script = battle.manager.gameData->lsGameObj[1]->gameObjPropery;
    // Only frame 0 of an act is noted, so an act that lasts many steps adds its name once and the
    // string shows the order of starts.
    if (script.actIndex == 0 && (script.sActName == "provoke" || script.sActName == "a1" || script.sActName == "hard_attack"))
      acts += script.sActName + " ";
    walkedInOnTaunt = walkedInOnTaunt || (script.sActName == "provoke" && trainer.sActName == "move_forward");
    // The walk may also be seen while the script stands, but not during its attacks.
    if (trainer.sActName == "move_forward") {
      ASSERT_TRUE(script.sActName == "provoke" || script.sActName == "stand");
    }
  }
  // Only the first two rounds are compared, because the 1200-step limit may cut a later one short.
  EXPECT_TRUE(acts.starts_with("provoke a1 hard_attack provoke a1 hard_attack")) << acts;
  EXPECT_TRUE(walkedInOnTaunt);
}

TEST_F(AIBattles, TheGuardPresetBlocks) {
  AIBattleSetup setup;
  setup.ai1 = "defence";
  setup.ai2 = "100";
  AIBattle battle(setup);
  int blocked = 0;
  while (battle.Step()) {
    const std::string& act = battle.manager.gameData->lsGameObj[0]->gameObjPropery.sActName;
    // This counts steps spent in a block reaction, not separate blocks; one such step is enough to
    // pass.
    blocked += act == "sd_hit" || act == "cd_hit";
  }
  EXPECT_GT(blocked, 0);
}

TEST_F(AIBattles, OpponentSpecs) {
  // "none" is a valid spec that yields no opponent, whereas an unknown name or a level outside 1
  // to 100 is an error.
  EXPECT_EQ(AIBattle::MakeOpponent("none", 1), nullptr);
  for (const char* spec : {"train", "defence", "stand", "1", "100", "normal", "hard", "script"})
    EXPECT_NE(AIBattle::MakeOpponent(spec, 1), nullptr) << spec;
  for (const char* spec : {"0", "101", "nobody", ""}) EXPECT_THROW(AIBattle::MakeOpponent(spec, 1), BattleError) << spec;
  // Only the refusal is checked here, not the type of the exception.
  EXPECT_ANY_THROW(AIBattle::MakeOpponent("../basedata/hero", 1));  // outside the AI data folder
}

TEST_F(AIBattles, ARoleMustBeAHero) {
  struct Case {
    AIBattleSetup setup;
    // The whole message is compared, so the table's list of heroes is part of what is checked.
    // Each case sets one side only and leaves the other at its default.
    const char* error;
  } cases[] = {{{.p1 = "101_fireball"}, "hero id \"101_fireball\" is a thrown object, not a hero"},
               {{.p2 = "9999"}, "no hero \"9999\" in the hero table (heroes: 1001, 1002)"}};
  for (const Case& c : cases) {
    try {
      // The constructor itself must refuse the role; the battle is never run.
      AIBattle battle(c.setup);
      ADD_FAILURE() << c.error;
    } catch (const BattleError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace Game
