// The look-ahead of the computer opponent on acts made to show one rule each.
#include "battle/ai/tests/AIFixture.h"

#include "battle/base/Fps.h"

#include <gtest/gtest.h>

namespace Game::testing {
namespace {

class LookAhead : public MiniBattle {
 protected:
  // Loads the acts, runs one logic frame (both roles stand, facing each other 48000 apart) and
  // attaches a driver to the left role.
  void Ready(const std::string& acts, const std::string& rows = "", const std::string& attackActs = "") {
    Load(Basics() + (acts.empty() ? "" : "," + acts), rows, attackActs);
    manager.RealLogicUpdate();
    Attach(ai, 0);
  }
  int Hit(const std::string& act) { return ai.FutureAIRoleHit(game(), Role(0), Role(0).Ani(act), false); }

  RoleAI ai;
};

TEST_F(LookAhead, HitPredictionCoversThreeQuartersOfALongWindow) {
  // Windows 4..20 are searched over frames 0 to 15, 4..8 over 0 to 7; an act whose attack ends
  // at frame 0 is never predicted.
  Ready(Attack("reach15", 20, R"("15":{"vx":30000})") + "," + Attack("reach16", 20, R"("16":{"vx":30000})") + "," +
            Attack("short7", 8, R"("7":{"vx":30000})") + "," + Attack("short8", 8, R"("8":{"vx":30000})") + "," +
            Act("instant", 6, R"("1":{"hitVec":{"type":0}})", 0,
                R"(,"hitRect":"0,0,90000,10000","hitVec":{"type":2,"hitPos":3})"),
        "", "reach15,reach16,short7,short8,instant");
  EXPECT_EQ(Role(0).Ani("reach15").atkEndIndex, 20);
  EXPECT_EQ(Hit("reach15"), 15);
  EXPECT_EQ(Hit("reach16"), -1);
  EXPECT_EQ(Hit("short7"), 7);
  EXPECT_EQ(Hit("short8"), -1);
  EXPECT_EQ(Role(0).Ani("instant").atkEndIndex, 0);
  EXPECT_EQ(Hit("instant"), -1);
}

TEST_F(LookAhead, HitPredictionCountsFromTheStopTimeAndStopsBelowTheFloor) {
  Ready(Attack("stopper", 20, R"("1":{"cbk":{"fun":"StopTime","args":"2"}},"6":{"vx":30000})") + "," +
            Attack("level", 20, R"("10":{"vx":30000})") + "," + Attack("sink", 20, R"("5":{"vy":-100},"10":{"vx":30000})"),
        "", "stopper,level,sink");
  EXPECT_EQ(Hit("stopper"), 4);
  EXPECT_EQ(Hit("level"), 10);
  EXPECT_EQ(Hit("sink"), -1);  // below the floor on an active frame, although frame 10 would hit

  // With the record flag the predicted boxes are kept for the scripts.
  ai.FutureAIRoleHit(game(), Role(0), Role(0).Ani("level"), true);
  EXPECT_EQ(ai._rcAtk, GameRect(131000, 0, 20000, 10000));
  EXPECT_EQ(ai._rcBeAtk, Role(1).GetWorldBeHitBodyRect());
}

TEST_F(LookAhead, PathPredictionFollowsTheActAndItsFall) {
  Ready(Act("hop", 10, "", 0, R"(,"fall":"land","mY":{"fun":"fy_a","args":"900,100"})") + "," + Act("land", 5) + "," +
        Attack("swing", 6));
  std::vector<AIGameRect> path;
  int first = 7;
  ai.getRoleNextPosLs(game(), path, Role(1), 9000, "idle10", -1, first);
  EXPECT_EQ(path.size(), 10u);  // no vertical motion: the act's own frames
  EXPECT_EQ(first, -1);
  EXPECT_EQ(path[3].rc, GameRect(144500, 0, 9000, 22000));
  EXPECT_EQ(path[3].roleState, RoleState::Normal);

  // Rising at the act's end: on over empty frames until it lands (frame 17), then the landing act.
  ai.getRoleNextPosLs(game(), path, Role(1), 9000, "hop", -1, first);
  ASSERT_EQ(path.size(), 18u + 5u);
  EXPECT_EQ(path[0].rc.origin.y, 800);
  EXPECT_EQ(path[12].rc.origin.y, 900 * 13 - 50 * 13 * 14);
  EXPECT_EQ(path[17].rc.origin.y, 0);  // the landing frame is placed on the floor
  EXPECT_EQ(path.back().rc.origin.y, 0);

  ai.getRoleNextPosLs(game(), path, Role(1), 9000, "swing", -1, first);
  EXPECT_EQ(first, 4);  // the first entry whose merged frame strikes
}

TEST_F(LookAhead, PlayedFramesKeepTheirOwnBoxes) {
  Ready("");
  std::vector<AIGameRect> path;
  int first = 0;
  // Mid-act at frame index 2: frames 0 to 2 are played (boxes in the object's own coordinates).
  ai.getRoleNextPosLs(game(), path, Role(1), 9000, "idle10", 2, first);
  ASSERT_EQ(path.size(), 10u);
  EXPECT_EQ(path[2].rc, GameRect(-4500, 0, 9000, 22000));
  EXPECT_EQ(path[3].rc, GameRect(144500, 0, 9000, 22000));
}

TEST(LookAheadRules, WallBlockKeepsARoleOffTheWallBehindTheOther) {
  const int left = Fps::VIEW_WALLLBLOCK, end = Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK;
  struct Case {
    int x;
    bool right;
    int expected;
  } cases[] = {
      {left + 9000, true, left + 9000 + 4500},  // right side at the wall plus the other's width
      {100000, true, 100000},
      {end, true, end - 4500},
      {end - 9000, false, end - 9000 - 4500},
      {left, false, left + 4500},
      {100000, false, 100000},
  };
  for (const Case& c : cases) {
    GamePos p = RoleAI::WallBlockPos(GamePos(c.x, 7, 3), c.right, 9000, 9000);
    EXPECT_EQ(p, GamePos(c.expected, 7, 3)) << c.x << (c.right ? " right" : " left");
  }
}

TEST(LookAheadRules, FutureEnemyBody) {
  RoleAI ai;
  ai.rcEnemyBody = AIGameRect(GameRect(1, 2, 3, 4), RoleState::Normal);
  EXPECT_EQ(ai.FutureEnemyBodyRect(0).rc, GameRect(1, 2, 3, 4));  // no path yet
  ai.lsEnemyGameRect = {AIGameRect(GameRect(10, 0, 1, 1), RoleState::Normal),
                        AIGameRect(GameRect(20, 0, 1, 1), RoleState::HitBack)};
  EXPECT_EQ(ai.FutureEnemyBodyRect(-1).rc, GameRect(1, 2, 3, 4));
  EXPECT_EQ(ai.FutureEnemyBodyRect(1).roleState, RoleState::HitBack);
  EXPECT_EQ(ai.FutureEnemyBodyRect(9).rc, GameRect(20, 0, 1, 1));
}

TEST_F(LookAhead, HardTimeCountsTheFramesOfTheSameCancelClass) {
  Ready(Act("hard", 6, R"("2":{"gn":2},"3":{"gn":102},"4":{"gn":5})", 2));
  GameObjData& e = Role(1);
  e.gameObjPropery.sActName = "hard";
  e.gameObjPropery.nextIndex = 1;
  e.gameObjFrameData.goon = 2;
  EXPECT_EQ(RoleAI::HardTime(e), 3);  // frames 1 (unset), 2 (2) and 3 (102), not 4 (5)
  e.gameObjPropery.nextIndex = 5;
  EXPECT_EQ(RoleAI::HardTime(e), 1);
}

TEST_F(LookAhead, ACounterFitsBeforeTheEnemyCanActAgain) {
  // The enemy can start only "r1", which never bounds the counter: the bound is the adventure
  // frames minus one, or the rest of its stand (29 frames of cancel level 1) without them.
  Ready(Attack("r1", 10), R"({"fun":"Action","act":"r1","gn":1,"isair":0,"key":"k"})", "r1");
  Role(1).gameObjPropery.power = 100;  // one full bar
  const MeChineStateItem& row = Role(0).roleJsonData->lsMechine[0];
  const AniInfo& stand = Role(1).Ani("stand");
  struct Case {
    int adventure, delay;
    bool fits;
  } cases[] = {{3, 1, true}, {3, 2, false}, {0, 28, true}, {0, 29, false}};
  for (const Case& c : cases) {
    ai.adventureFrame = c.adventure;
    ai.lsInRectAtkMechineItem = {&row};
    ai.lsAtkInRectIndex = {c.delay};
    ai.isNewActCounter = true;
    EXPECT_EQ(ai.CanCounter(game(), Role(0), stand), c.fits) << c.adventure << "/" << c.delay;
    EXPECT_EQ(ai.lsEnemyAtkMechineItem.size(), 1u);
    EXPECT_EQ(ai.isNewActCounter, !c.fits);
  }
  ai.lsInRectAtkMechineItem.clear();
  EXPECT_FALSE(ai.CanCounter(game(), Role(0), stand));
}

TEST_F(LookAhead, TheEnemysQuickestAttackBoundsTheCounterWhateverTheRowOrder) {
  // The enemy can start "a1" (start-up 4) and "toss", an attack without a hit window of its own
  // (start-up -1, like a projectile throw). The smallest start-up is then -1, so the bound is the
  // rest of the enemy's stand (29 frames), in whichever order the rows are listed.
  const std::string a1 = R"({"fun":"Action","act":"a1","gn":1,"isair":0,"key":"j"})";
  const std::string toss = R"({"fun":"Action","act":"toss","gn":1,"isair":0,"key":"k"})";
  for (const std::string& rows : {a1 + "," + toss, toss + "," + a1}) {
    Ready(Attack("a1", 8) + "," + Act("toss", 10), rows, "a1,toss");
    ASSERT_EQ(Role(1).Ani("toss").atkStartIndex, -1);
    ai.lsInRectAtkMechineItem = {&Role(0).roleJsonData->lsMechine[0]};
    ai.lsAtkInRectIndex = {10};
    ai.isNewActCounter = true;
    EXPECT_TRUE(ai.CanCounter(game(), Role(0), Role(1).Ani("stand"))) << rows;
    EXPECT_EQ(ai.lsEnemyAtkMechineItem.size(), 2u);
  }
}

TEST_F(LookAhead, RoutesThatCannotBeFollowedAreDroppedWhenLoaded) {
  data.files["jsondata/basedata/combo.json"] =
      R"({"77701":{"id":77701,"keyact":"a1,5,idle10"},"77702":{"id":77702,"keyact":"a1,x,idle10"},)"
      R"("77703":{"id":77703,"keyact":"a1,5,zz"},"77704":{"id":77704,"keyact":"a1,5"},)"
      R"("77705":{"id":77705,"keyact":"a1,5,idle10,"},"77706":{"id":77706,"keyact":""},)"
      R"("77707":{"id":77707,"keyact":"idle10,2,a1,a1,3,stand"}})";
  Ready(Attack("a1", 8), "", "a1");
  data.errors.clear();
  ai.LoadCombo(Role(0));
  EXPECT_EQ(ai.lsCombo, (std::vector<std::vector<std::string>>{{"a1", "5", "idle10"},
                                                               {"idle10", "2", "a1", "a1", "3", "stand"}}));
  ASSERT_EQ(data.errors.size(), 4u);
  EXPECT_NE(data.errors[0].find("77702"), std::string::npos) << data.errors[0];
  EXPECT_NE(data.errors[0].find("\"x\" is not a frame index"), std::string::npos) << data.errors[0];
  EXPECT_NE(data.errors[1].find("no act \"zz\""), std::string::npos) << data.errors[1];
  EXPECT_NE(data.errors[2].find("77704"), std::string::npos) << data.errors[2];
  EXPECT_NE(data.errors[3].find("77705"), std::string::npos) << data.errors[3];
}

}  // namespace
}  // namespace Game::testing
