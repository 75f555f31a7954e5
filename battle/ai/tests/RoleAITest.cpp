// The per-frame sequence of the computer opponent: the early returns, the priority lock, the move
// lists and the judges that keep state.
#include "battle/ai/tests/AIFixture.h"

#include "battle/base/Fps.h"
#include "battle/keys/KeyState.h"

#include <gtest/gtest.h>

namespace Game::testing {
namespace {

AITree OneResult(int kind, int arg = 0) {
  AITree tree;
  tree.Add(1, std::make_unique<AILeafResult>(kind, arg, 1));
  return tree;
}

TEST_F(SampleBattle, AFreshDriverActsOnItsFirstCall) {
  auto ai = RoleAI::StandAI(1);
  EXPECT_TRUE(ai->getNetData().empty());
  EXPECT_EQ(ai->AIActionType, -1);
  ai->InputFixUpdate(game(), 1);
  // The initial window (end 0) is over at once: the lock is free and tree 0 stands.
  EXPECT_EQ(ai->AIActionType, 0);
  EXPECT_EQ(Pairs(*ai), (std::vector<std::uint32_t>{1, 0}));
  EXPECT_GE(ai->comandEndFrame, 20);
  EXPECT_LT(ai->comandEndFrame, 40);
  EXPECT_EQ(ai->lsTrees[0].lastFrameTime, 1u);
}

TEST_F(SampleBattle, EarlyReturns) {
  auto decided = RoleAI::StandAI(1);
  game().resultState = GameResultState::LeftWin;
  decided->InputFixUpdate(game(), 7);
  EXPECT_EQ(decided->currentFrame, 7u);
  EXPECT_TRUE(decided->keyPack.empty());
  EXPECT_EQ(decided->AIActionType, -1);
  EXPECT_EQ(decided->addFrame, 0);

  game().resultState = GameResultState::GAMEING;
  auto stopped = RoleAI::StandAI(1);
  Role(0).gameObjPropery._stopFrame = 3;  // in hit-stop: no tree runs, the counters keep their values
  stopped->InputFixUpdate(game(), 10);
  EXPECT_TRUE(stopped->keyPack.empty());
  EXPECT_EQ(stopped->reactionFrame, -1);
  EXPECT_EQ(stopped->addFrame, 2);
  Role(0).gameObjPropery._stopFrame = 0;
  stopped->InputFixUpdate(game(), 11);
  EXPECT_EQ(stopped->addFrame, 1);
  EXPECT_EQ(stopped->reactionFrame, -2);
  EXPECT_FALSE(stopped->keyPack.empty());
}

TEST_F(SampleBattle, CalledBeforeItKnowsItsEnemyTheDriverDoesNothingHarmful) {
  RoleAI ai(1, AIArgs());  // the scripts may call its operations before its first frame
  manager.RealLogicUpdate();
  const MeChineStateItem& a1 = Role(0).roleJsonData->lsMechine[0];
  ASSERT_EQ(a1.sAct, "a1");
  ai.DoCommand(a1, Role(0), game(), false);
  EXPECT_EQ(Pairs(ai), (std::vector<std::uint32_t>{0, 0x3000}));
  EXPECT_FALSE(ai.AICondition(AIJudge(5, "", "", 99999), game(), Role(0)));
  EXPECT_TRUE(ai.DoAct("sding", Role(0), game()));
  EXPECT_FALSE(ai.AIDoAction(AILeafResult(3, 0, 1), game(), Role(0)));
}

TEST_F(SampleBattle, PriorityLock) {
  RoleAI ai;
  ai.uniqueID = 1;
  AITree whenComboed;  // acts (a one-frame wait) only while our role is being comboed
  whenComboed.Add(1, std::make_unique<AIJudge>(17, "2,100", "3,100"));
  whenComboed.Add(2, std::make_unique<AILeafResult>(12, 0, 1));
  whenComboed.Add(3, std::make_unique<AILeafResult>(0, 0, 1));
  ai.lsTrees.push_back(OneResult(0));
  ai.lsTrees.push_back(std::move(whenComboed));
  ai.lsTrees.push_back(OneResult(0));
  ai.lsTrees.push_back(OneResult(13, 20));  // holds forward for 20 frames
  ai.lsTrees.push_back(OneResult(0));
  ai.lsTrees.push_back(OneResult(12));

  ai.InputFixUpdate(game(), 1);
  EXPECT_EQ(ai.AIActionType, 3);  // tree 3 acted; tree 5, due as well, did not
  EXPECT_EQ(ai.comandEndFrame, 20);
  EXPECT_EQ(Pairs(ai), (std::vector<std::uint32_t>{1, 0x1}));  // forward (key 0) held
  EXPECT_EQ(ai.lsTrees[5].lastFrameTime, 0u);

  ai.InputFixUpdate(game(), 2);  // the window runs: only trees before 3 are offered
  EXPECT_EQ(ai.AIActionType, 3);
  EXPECT_EQ(ai.lsTrees[5].lastFrameTime, 0u);

  Role(0).gameObjPropery.comboCount = 1;
  ai.InputFixUpdate(game(), 3);  // a higher tree interrupts and takes the lock
  EXPECT_EQ(ai.AIActionType, 1);
  EXPECT_EQ(ai.lsTrees[1].lastFrameTime, 3u);
  EXPECT_EQ(ai.lsTrees[1].treeStartIndex, 1);
}

TEST_F(SampleBattle, ATreeIsOfferedEveryIntervalFromItsLastAct) {
  RoleAI ai;
  ai.uniqueID = 1;
  ai.lsTrees.push_back(OneResult(12));
  ai.lsTrees[0].interval = 3;
  std::vector<std::uint32_t> acted;
  for (std::uint32_t f = 1; f <= 10; ++f) {
    ai.InputFixUpdate(game(), f);
    if (ai.lsTrees[0].lastFrameTime == f) acted.push_back(f);
    ai.comandEndFrame = 0;  // no window in the way
  }
  EXPECT_EQ(acted, (std::vector<std::uint32_t>{3, 6, 9}));  // frames at a multiple of 3 from frame 0
}

TEST_F(SampleBattle, InitOfAScriptBuildsOnlyTheScriptTree) {
  AIArgs args;
  args.defineAni = "a1";
  args.canBigSkill = true;
  RoleAI ai(1, args);
  ASSERT_EQ(ai.lsTrees.size(), 1u);
  EXPECT_EQ(ai.configMinDis, 0);
  EXPECT_FALSE(ai.canBig);
  EXPECT_EQ(ai.counterPre, 50);
  EXPECT_EQ(ai.lsFirstAtk, (std::vector<std::string>{"a1", "a2", "air_a", "air_b"}));

  RoleAI full(2, AIArgs());
  EXPECT_EQ(full.lsTrees.size(), 7u);
  EXPECT_EQ(full.configMinDis, 1000);
  EXPECT_EQ(full.counterPre, 0);  // from canCounter
  EXPECT_EQ(full.lsTrees[6].interval, 5);  // the spacing tree comes last
}

// Judges that read or keep the driver's state.
class Judges : public SampleBattle {
 protected:
  Judges() {
    manager.RealLogicUpdate();
    Attach(ai, 0);
  }
  bool Judge(int kind, std::string_view sArg = "", int iArg = 0) {
    AIJudge j(kind, "", "", sArg);
    j.iArg = iArg;
    return ai.AICondition(j, game(), Role(0));
  }
  RoleAI ai;
};

TEST_F(Judges, NearAWall) {
  GameObjPropery& o = Role(0).gameObjPropery;
  const int half = Role(0).szBody().width / 2;
  struct Case {
    int x;
    bool near;
  } cases[] = {{Fps::VIEW_WALLLBLOCK + half + 5000, true},
               {Fps::VIEW_WALLLBLOCK + half + 5001, false},
               {Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK - half - 5000, true},
               {Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK - half - 5001, false},
               {Fps::MAX_LENGTH / 2, false}};
  for (const Case& c : cases) {
    o.pos.x = c.x;
    EXPECT_EQ(Judge(14), c.near) << c.x;
  }
}

TEST_F(Judges, ComboRunningStartsTheRouteLengthOnce) {
  GameObjPropery& e = Role(1).gameObjPropery;
  e.comboCount = 1;
  EXPECT_TRUE(Judge(4));
  EXPECT_EQ(ai.randomComboTime, 100);
  EXPECT_TRUE(ai.isNewCombo);
  ai.randomComboTime = 7;
  e.comboCount = 3;
  EXPECT_TRUE(Judge(4));
  EXPECT_EQ(ai.randomComboTime, 7);
  e.comboCount = 0;
  EXPECT_FALSE(Judge(4));
  EXPECT_FALSE(ai.isNewCombo);
}

TEST_F(Judges, StandAndGuardNeedNoRowOnTheGround) {
  ASSERT_EQ(Role(0).gameObjFrameData.goon, 1);
  EXPECT_TRUE(Judge(6, "stand"));
  EXPECT_TRUE(Judge(6, "sding"));
  EXPECT_FALSE(Judge(6, "crouch"));  // no row of it listed
  Role(0).gameObjPropery.pos.y = 5000;
  EXPECT_FALSE(Judge(6, "stand"));
}

TEST_F(Judges, CounterChanceDrawsOncePerComboChange) {
  static MeChineStateItem counter;
  counter.sAct = "counter";
  ai.lsNormalMechineItem = {&counter};
  ai.counterPre = 25;
  GameObjPropery& o = Role(0).gameObjPropery;
  o.maxlife = 0;  // counts as life 0 %: a chance of 25 + (2 * 25 * 75) / 100 = 62
  o.comboCount = 2;
  SeededRandom twin(77);
  RandomSource::Shared().Seed(77);
  EXPECT_EQ(Judge(19), twin.Range(0, 100) < 62);
  EXPECT_FALSE(Judge(19));  // no change of the combo count: no draw
  EXPECT_FALSE(Judge(19));
  o.comboCount = 3;
  EXPECT_EQ(Judge(19), twin.Range(0, 100) < 62);
  EXPECT_EQ(RandomSource::Shared().Range(0, 1 << 30), twin.Range(0, 1 << 30));  // two draws in all
  ai.lsNormalMechineItem.clear();
  o.comboCount = 4;
  EXPECT_FALSE(Judge(19));
}

TEST_F(Judges, AttackIntervalIsDrawnOnceAndStaysDue) {
  ai.configMinAtkInterval = 5;
  ai.configMaxAtkInterval = 6;
  GameObjPropery& o = Role(0).gameObjPropery;
  EXPECT_FALSE(Judge(18));
  EXPECT_EQ(ai.nextAtkInterval, int(o.curFrameCount) + 5);
  o.curFrameCount += 5;
  EXPECT_TRUE(Judge(18));
  o.curFrameCount += 50;
  EXPECT_TRUE(Judge(18));
}

TEST_F(SampleBattle, AttackerNearestByX) {
  manager.RealLogicUpdate();
  RoleAI ai;
  GameObjPropery& own = Role(0).gameObjPropery;
  GameObjPropery& other = Role(1).gameObjPropery;
  EXPECT_EQ(ai.GetAtkEnemy(Role(0), game()), nullptr);
  own.sNextActName = "a1";
  EXPECT_EQ(ai.GetAtkEnemy(Role(0), game()), &Role(0));  // our own role counts
  other.sNextActName = "a1";
  other.pos.x = own.pos.x;
  EXPECT_EQ(ai.GetAtkEnemy(Role(0), game()), &Role(0));  // a tie: the earlier object
  own.sNextActName.clear();
  EXPECT_EQ(ai.GetAtkEnemy(Role(0), game()), &Role(1));
}

class Lists : public MiniBattle {};

TEST_F(Lists, OnlyTheLastStartableRowOfAKeyIsListed) {
  Load(Basics() + "," + Attack("a1", 8),
       R"({"fun":"Action","act":"a1","gn":1,"isair":0,"key":"j"},)"
       R"({"fun":"Action","act":"idle10","gn":1,"isair":0,"key":"j"},)"
       R"({"fun":"Action","act":"a1","gn":1,"isair":0,"key":"u"},)"
       R"({"fun":"Action","act":"a1","gn":9,"isair":1,"key":"i"})",
       "a1");
  manager.RealLogicUpdate();
  RoleAI ai;
  RoleAI::RowList normal, attack;
  ai.ChangeActList(Role(0), game(), normal, attack);
  ASSERT_EQ(normal.size(), 1u);
  EXPECT_EQ(normal[0]->index, 1);  // the later "j" row; the earlier one is not listed
  ASSERT_EQ(attack.size(), 1u);
  EXPECT_EQ(attack[0]->index, 2);
  EXPECT_EQ(ai.lsCommand, (std::vector<std::string_view>{"u", "j"}));  // in reverse table order
}

}  // namespace
}  // namespace Game::testing
