// Two clients play one lockstep battle over KCP through the test game server's relay: both end
// with the same result and trace, and so does the headless replay of the relayed key frames;
// once on a clean link, once through lossy relays that drop and reorder datagrams.
#include "net/client/tests/RelayBattle.h"

#include "battle/base/Fps.h"
#include "battle/data/BattleDataSetup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using NetTest::RelayBattleOptions;
using NetTest::RelayBattleResult;

class RelayBattleTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { Game::LoadServerBattleData(FIGHTCORE_SOURCE_DIR "/data/sample"); }
  void SetUp() override { duration = Game::Fps::FIGHTDURATION; }
  void TearDown() override { Game::Fps::FIGHTDURATION = duration; }

  static void ExpectOneBattle(const RelayBattleResult& r) {
    ASSERT_TRUE(r.finished) << "the battle did not end in time";
    EXPECT_EQ(r.result[0], r.result[1]);
    EXPECT_EQ(r.result[0], r.replayResult);
    EXPECT_NE(r.result[0].find("\"grs\":"), std::string::npos);
    EXPECT_TRUE(r.trace[0] == r.trace[1]) << "the two clients' traces differ";
    EXPECT_TRUE(r.trace[0] == r.replayTrace) << "the replay's trace differs";
    EXPECT_GT(r.relayed.size(), 100u);
    EXPECT_GT(r.trace[0].size(), 1000u);
    // Both sides played: keys of both roles were relayed.
    bool side[2] = {false, false};
    for (const auto& frame : r.relayed)
      for (std::size_t i = 0; i + 2 < frame.ls.size(); i += 3)
        if (frame.ls[i] == 1 || frame.ls[i] == 2) side[frame.ls[i] - 1] = true;
    EXPECT_TRUE(side[0] && side[1]);
  }
  int duration = 0;
};

TEST_F(RelayBattleTest, TwoClientsAndTheReplayAgreeOnACleanLink) {
  RelayBattleOptions options;
  options.ai1 = "80";
  options.ai2 = "60";
  RelayBattleResult r = NetTest::RunRelayBattle(options);
  ExpectOneBattle(r);
  std::printf("clean link: %zu key frames, %u logic frames in %.2f s: %s\n", r.relayed.size(), r.endFrame, r.seconds,
              r.result[0].c_str());
}

TEST_F(RelayBattleTest, TwoClientsAndTheReplayAgreeThroughLossAndReordering) {
  RelayBattleOptions options;
  options.drop = 0.05;
  options.reorder = 0.05;
  options.seed = 3;
  options.ai1 = "70";
  options.ai2 = "90";
  Game::Fps::FIGHTDURATION = 30;  // bounds the battle's length
  RelayBattleResult r = NetTest::RunRelayBattle(options);
  ExpectOneBattle(r);
  std::printf("5 %% loss: %zu key frames, %u logic frames in %.2f s: %s\n", r.relayed.size(), r.endFrame, r.seconds,
              r.result[0].c_str());
}

}  // namespace
