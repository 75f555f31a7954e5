// The battle driver: the two key doors, the frame counter and the result rule.
#include "battle/base/BattleError.h"
#include "battle/base/Fps.h"
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace Game {
namespace {

using namespace testing;

FrameRolesKeyData KeyFrame(std::uint32_t index, std::vector<std::uint32_t> triples = {}) {
  return FrameRolesKeyData{index, std::move(triples)};
}

TEST(Driver, KeyFramesRunInOrderAndWaitForTheMissingOne) {
  SampleBattle b;
  std::vector<std::uint32_t> seenAt;  // the frame counter when red's key state changed
  b.manager.framelogicEx.Add([&] {
    if (b.Red().keyStateInfo.GetKeyState(kJ, false) != 0 && seenAt.empty()) seenAt.push_back(b.manager.curFrameCount);
  });
  b.manager.GameKeyFrameData(KeyFrame(1, {1, 2, Press(kJ)}));
  EXPECT_EQ(b.manager.curFrameCount, 3u);  // frames 1 and 2 ran
  ASSERT_EQ(seenAt.size(), 1u);
  EXPECT_EQ(seenAt[0], 3u);  // the keys were applied before frame 2, not before frame 1

  SampleBattle late;
  late.manager.GameKeyFrameData(KeyFrame(2));
  late.manager.GameKeyFrameData(KeyFrame(3));
  EXPECT_EQ(late.manager.curFrameCount, 1u);  // waits for key frame 1
  late.manager.GameKeyFrameData(KeyFrame(1));
  EXPECT_EQ(late.manager.curFrameCount, 7u);  // frames 1 to 6
  late.manager.GameKeyFrameData(KeyFrame(3, {1, 6, Press(kJ)}));  // its turn has passed: stored, never applied
  EXPECT_EQ(late.manager.curFrameCount, 7u);
  EXPECT_EQ(late.Red().keyStateInfo.GetKeyState(kJ, false), 0);
}

TEST(Driver, AKeyFrameAfterTheResultIsNotStored) {
  SampleBattle b(10000, 0);
  b.manager.GameKeyFrameData(KeyFrame(1));
  EXPECT_EQ(b.Data().resultState, GameResultState::LeftWin);  // blue started at 0 life
  EXPECT_EQ(b.manager.curFrameCount, 2u);                      // the battle ended on frame 1
  b.manager.GameKeyFrameData(KeyFrame(2));
  EXPECT_FALSE(b.Data().dicData.Contains(2));
  b.Step();  // RealLogicUpdate does nothing either
  EXPECT_EQ(b.manager.curFrameCount, 2u);
}

TEST(Driver, ResultRule) {
  struct Case {
    int redLife, redMax, blueLife, blueMax;
    std::uint32_t frame;  // curFrameCount when judged (already past the frame just run)
    int result;
  };
  const Case cases[] = {
      {0, 10000, 0, 11000, 100, GameResultState::Drawgame},
      {-5, 10000, 1, 11000, 100, GameResultState::RightWin},
      {1, 10000, 0, 11000, 100, GameResultState::LeftWin},
      {1, 10000, 1, 11000, 4199, GameResultState::GAMEING},
      {500, 1000, 1000, 2000, 4200, GameResultState::Drawgame},  // 50% each
      {0, 1000, 100, 2000, 4200, GameResultState::RightWin},      // a knock-out at time-up is judged by percentages
      {0, 1000, 19, 2000, 4200, GameResultState::Drawgame},       // ... and 19/2000 is 0% too
      {999, 1000, 1999, 2000, 4200, GameResultState::Drawgame},  // 99% each (integer percentages)
      {10, 0, 0, 2000, 4200, GameResultState::Drawgame},          // a maximum life of 0 counts as 0%
  };
  for (const Case& c : cases) {
    SampleBattle b;
    b.Red().gameObjPropery.life = c.redLife;
    b.Red().gameObjPropery.maxlife = c.redMax;
    b.Blue().gameObjPropery.life = c.blueLife;
    b.Blue().gameObjPropery.maxlife = c.blueMax;
    b.manager.curFrameCount = c.frame;
    b.manager.JudgeGameResult();
    EXPECT_EQ(b.Data().resultState, c.result) << c.redLife << "/" << c.redMax << " vs " << c.blueLife << "/" << c.blueMax;
  }
}

TEST(Driver, TimeUpFollowsLogicAndDuration) {
  int saved = Fps::LOGIC;
  Fps::LOGIC = 30;  // the time limit halves to 2100 frames
  SampleBattle b;
  while (b.Data().resultState == GameResultState::GAMEING) b.Step();
  Fps::LOGIC = saved;
  EXPECT_EQ(b.manager.curFrameCount, 2100u);
}

TEST(Driver, ADeadRoleGetsNoKeyProcessing) {
  SampleBattle b;
  b.Red().gameObjPropery.life = 0;
  b.Keys({{1, Press(kJ)}, {2, Press(kJ)}});
  EXPECT_EQ(b.Red().keyStateInfo.GetKeyState(kJ, false), 0);
  EXPECT_EQ(b.Blue().keyStateInfo.GetKeyState(kJ, false), 3);
  EXPECT_EQ(b.manager.dicKey.at(1).size(), 2u);  // stored all the same
}

TEST(Driver, KeysForUnknownIdsAreStoredAndUnused) {
  SampleBattle b;
  b.manager.GameKeyBoard(std::vector<std::uint32_t>{7, 1, Press(kJ)});
  EXPECT_EQ(b.manager.dicKey.at(7), (std::vector<std::uint32_t>{1, Press(kJ)}));
  EXPECT_NE(ErrorOf([&] { b.manager.GameKeyBoard(std::vector<std::uint32_t>{1, 2}); }).find("whole"), std::string::npos);
}

TEST(Driver, EveryHistoryLengthBeforeTheLatestBatchIsKept) {
  SampleBattle b;
  auto counts = [&] { return b.manager.dicLastCmdCount; };
  using Counts = std::map<std::uint32_t, std::size_t>;
  b.manager.GameKeyBoard(std::vector<std::uint32_t>{7, 1, Held(kW), 1, 1, Held(kW), 7, 1, Held(kW)});
  EXPECT_EQ(counts(), Counts{});  // no history existed before the first batch
  b.manager.GameKeyBoard(std::vector<std::uint32_t>{2, 1, Held(kW)});
  EXPECT_EQ(counts(), (Counts{{1, 2}, {7, 4}}));  // red's pair was not expired; id 7 is never trimmed
  b.manager.GameKeyBoard(std::vector<std::uint32_t>{});
  EXPECT_EQ(counts(), (Counts{{1, 2}, {2, 2}, {7, 4}}));
  b.manager.ClearKeyBoard(7);
  b.manager.ClearKeyBoard(1);
  b.manager.GameKeyBoard(std::vector<std::uint32_t>{7, 2, Held(kW)});
  EXPECT_EQ(counts(), (Counts{{1, 0}, {2, 2}, {7, 0}}));
  b.manager.GameKeyBoard(std::vector<std::uint32_t>{});
  EXPECT_EQ(counts(), (Counts{{1, 0}, {2, 2}, {7, 2}}));
  b.manager.Gamestart(b.manager.lsRoleInfo);
  b.manager.GameKeyBoard(std::vector<std::uint32_t>{});
  EXPECT_EQ(counts(), (Counts{{1, 0}, {2, 0}, {7, 0}}));
}

TEST(Driver, AFrameHandlerCannotFeedOrStepTheSameBattle) {
  using Feed = std::function<void(GameManager&)>;
  const Feed feeds[] = {
      [](GameManager& m) { m.RealLogicUpdate(); },
      [](GameManager& m) { m.GameKeyFrameData(KeyFrame(2)); },
      [](GameManager& m) { m.GameKeyBoard(std::vector<std::uint32_t>{1, 2, Press(kJ)}); },
      [](GameManager& m) { m.Gamestart(m.lsRoleInfo); },
  };
  for (const Feed& feed : feeds) {
    SampleBattle b;
    b.manager.framelogicEx.Add([&] { feed(b.manager); });
    EXPECT_NE(ErrorOf([&] { b.manager.GameKeyFrameData(KeyFrame(1)); }).find("inside a logic frame"), std::string::npos);
    EXPECT_EQ(b.manager.curFrameCount, 2u);  // the frame ran once and nothing nested
  }
  // A handler that only reads is fine, and the driver is usable afterwards.
  SampleBattle b;
  int frames = 0;
  b.manager.framelogicEx.Add([&] { ++frames; });
  b.manager.GameKeyFrameData(KeyFrame(1));
  EXPECT_EQ(frames, 2);
}

TEST(Driver, MisuseIsReported) {
  GameManager m;
  EXPECT_NE(ErrorOf([&] { m.RealLogicUpdate(); }).find("before Init"), std::string::npos);
  LoadServerBattleData(SampleData());
  m.Init();
  EXPECT_NE(ErrorOf([&] { m.Gamestart({PlayerInfo{1, "1001", 1, 0, 0, 0}, PlayerInfo{2, "777", 1, 0, 0, 0}}); })
                .find("777"),
            std::string::npos);
}

}  // namespace
}  // namespace Game
