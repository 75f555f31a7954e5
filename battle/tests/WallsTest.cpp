// Body push, wall reversal, the wall boxes and grab resolution.
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace testing;

// Each test gets its own battle, already one step in. Red() and Blue() hand out references into
// the live role data, so a value a test sets is the one the logic reads. The tests then call a
// single pass of the logic instead of stepping.
class Walls : public ::testing::Test {
 protected:
  Walls() { b.Step(); }
  GameObjPropery& Red() { return b.Red().gameObjPropery; }
  GameObjPropery& Blue() { return b.Blue().gameObjPropery; }
  SampleBattle b;
};

// A body reaches 4500 to each side of its position, so two bodies touch at a distance of 9000.
// Here the distance is 8800, which gives p = 200 beside a move of m = 600.
TEST_F(Walls, AMovingBodyShovesAnOverlappingOne) {
  Red().pos.x = 130000;
  Blue().pos.x = 138800;  // 200 of overlap
  Red()._frameMoveX = 600;
  b.Logic().BodyPush(b.Red(), b.Objects());
  EXPECT_EQ(Red()._bodyPushX, -(420 + 100));  // 7m/10 + p/2
  EXPECT_EQ(Blue()._bodyPushX, 180);          // 3m/10
}

TEST_F(Walls, BodiesOnlyPushWhenTheyMoveTowardsEachOther) {
  Red().pos.x = 130000;
  Blue().pos.x = 138800;
  Red()._frameMoveX = -600;  // moving away
  b.Logic().BodyPush(b.Red(), b.Objects());
  EXPECT_EQ(Red()._bodyPushX, 0);
  Blue().pos.x = 139000;  // touching edges still count
  // At exactly 9000 apart p is 0, so only the movement share is left: 7 * 100 / 10 = 70.
  Red()._frameMoveX = 100;
  b.Logic().BodyPush(b.Red(), b.Objects());
  EXPECT_EQ(Red()._bodyPushX, -70);
  b.Blue().gameObjFrameData.state = RoleState::Through;  // a body that lets others pass
  // Clears the -70 of the call before, so the zero expected below can only come from this call.
  Red()._bodyPushX = 0;
  b.Logic().BodyPush(b.Red(), b.Objects());
  EXPECT_EQ(Red()._bodyPushX, 0);
}

// Blue at 10000 is below 10500 and counts as standing at the wall. It takes no share of the push,
// so Red bears its whole move of 600 plus a tenth of the overlap of 200.
TEST_F(Walls, AnOpponentAtTheWallIsNotPushed) {
  Blue().pos.x = 10000;  // within 6000 + 4500 of the left end
  Red().pos.x = 18800;
  Red()._frameMoveX = -600;
  b.Red().gameObjPropery.isflipX = false;
  Red()._frameMoveX = 600;
  Red().isflipX = true;  // red faces blue (to its left) and walks at it
  b.Logic().BodyPush(b.Red(), b.Objects());
  EXPECT_EQ(Red()._bodyPushX, 600 + 200 / 10);  // pushed back by m + p/10
  EXPECT_EQ(Blue()._bodyPushX, 0);
}

// The push equals the depth past the stage's left end: the victim's edge would reach 4000, the end
// is at 6000, so the attacker gets 2000.
TEST_F(Walls, AVictimDrivenIntoTheWallPushesItsAttackerBack) {
  Blue().bWallReverse = true;
  Blue().pos.x = 9500;
  Blue()._frameMoveX = 1000;  // facing -x: next x is 8500, its left edge 4000
  b.Blue().gameObjFrameData.state = RoleState::HitBack;
  b.Red().gameObjFrameData.wallReverse = ReverseWallState::Ground;
  b.Logic().EnemyWallReverse(b.Blue(), b.Objects());
  EXPECT_EQ(Red()._reversevX, 2000);
  // A slow victim stops reversing.
  Red()._reversevX = 0;
  // The edge would still be past the wall (9500 - 3 - 4500 = 4997), so it is the low speed that
  // ends the reversal here.
  Blue()._frameMoveX = 3;
  b.Logic().EnemyWallReverse(b.Blue(), b.Objects());
  EXPECT_FALSE(Blue().bWallReverse);
  EXPECT_EQ(Red()._reversevX, 0);
}

TEST_F(Walls, TheStageAndCameraWallsStopBodies) {
  Red().pos.x = 3000;
  Blue().pos.x = 40000;
  b.Logic().UpdateCamera(b.Data(), b.Objects());  // the camera at its left end, 45000
  b.Logic().BoxCollide(b.Data(), b.Red(), b.Objects());
  EXPECT_EQ(Red().pos.x, 6000 + 4500);
  // The camera walls keep both in view: with the camera at 125000 the right one stands at 170000.
  Red().pos.x = 101000;
  Blue().pos.x = 149000;
  b.Logic().UpdateCamera(b.Data(), b.Objects());
  // Blue moves only after the camera has been placed midway between the two, at 125000. Its right
  // edge at 172500 is then past the camera wall; a camera update after this line could shift that
  // wall.
  Blue().pos.x = 168000;
  b.Logic().BoxCollide(b.Data(), b.Blue(), b.Objects());
  EXPECT_EQ(Blue().pos.x, 170000 - 4500);
}

TEST_F(Walls, ThrownObjectsFarOutsideTheStageAreRemoved) {
  for (int x : {-30001, -30000}) {
    b.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(x, 0, 0), false, false, true,
                       false, false);
  }
  b.Step();
  // The positions are set again after the step, so the pass sees the exact limit values.
  b.Objects()[2]->gameObjPropery.pos.x = -30001;
  b.Objects()[3]->gameObjPropery.pos.x = -30000;
  b.Logic().BoxCollide(b.Data(), *b.Objects()[2], b.Objects());
  b.Logic().BoxCollide(b.Data(), *b.Objects()[3], b.Objects());
  // The limit itself is still inside: -30001 goes and -30000 stays. The fighters hold ids 1 and 2,
  // so the first thrown object is 3.
  EXPECT_EQ(b.Logic().lsRemoveRole, std::vector<std::uint32_t>{3});
}

TEST_F(Walls, AHardFlightIntoAWallKnocks) {
  b.Red().gameObjFrameData.sBeing = "hit_fly_hard";
  Red()._vY = 900;
  // Emptied first, so the name expected below must have been written by KnockWall.
  Red().sNextActName.clear();
  GameLogicManager::KnockWall(b.Red());
  EXPECT_EQ(Red().sMoveYType, "fy_a");
  EXPECT_EQ(Red()._vY, 0);
  EXPECT_EQ(Red().sNextActName, "knock_wall");
  b.Red().gameObjFrameData.sBeing = "fall_drag";
  Red()._vX = 700;
  GameLogicManager::KnockWall(b.Red());
  EXPECT_EQ(Red()._vX, 0);
}

TEST_F(Walls, AGrabTakesHoldUnlessTheGrabberMovesOn) {
  struct Case {
    const char* pending;
    const char* hitGo;
    bool holds;
  };
  // A grab holds when no action is pending or when the pending one is named in sHitGo. "a1" is not
  // in "grab_throw,nothing", so that grabber moves on and nobody is held.
  const Case cases[] = {
      {"", "", true},
      {"grab_throw", "grab_throw,nothing", true},
      {"a1", "grab_throw,nothing", false},
  };
  for (const Case& c : cases) {
    // A new battle for each case keeps a hold from one case out of the next.
    SampleBattle s;
    s.Step();
    GameObjData& red = s.Red();
    red.gameObjPropery.pos.x = 130000;
    s.Blue().gameObjPropery.pos.x = 137000;
    GameObjFrameData& r = red.gameObjFrameData;
    r.sHitGo = c.hitGo;
    r.utkPosState = UTKPosState::UTKPosMid;
    // The hold point is an offset from the grabber: 130000 + 6000 gives the 136000 expected below,
    // not the victim's own 137000.
    r.ptUtk = GamePos(6000, 11000, 0);
    r.utkActive = TrueFalseState::True;
    r.utkIndex = 0;
    r.utkFlipX = 0;
    red.gameObjPropery.sNextActName = c.pending;
    s.Blue().gameObjPropery.sNextActName.clear();
    s.Logic().Utk(s.Objects(), {1, 2});
    EXPECT_EQ(red.gameObjPropery.utkAtkRoleID == 2, c.holds) << c.pending;
    EXPECT_EQ(s.Blue().gameObjPropery.sNextActName == "utk", c.holds) << c.pending;
    if (c.holds) {
      EXPECT_EQ(s.Blue().gameObjPropery.utkPos, GamePos(136000, 11000, 0));
      EXPECT_EQ(s.Blue().gameObjPropery.utkBottomPos, GamePos(136000, 0, 0));
      EXPECT_TRUE(s.Blue().gameObjPropery.isflipX);  // facing the grabber
    }
  }
  // A dead victim that is not held is launched.
  Red().sNextActName = "a1";
  b.Red().gameObjFrameData.sHitGo = "";
  Blue().life = 0;
  Blue().sNextActName.clear();
  b.Logic().Utk(b.Objects(), {1, 2});
  EXPECT_EQ(Blue().sNextActName, "hit_fly1");
  EXPECT_EQ(Blue()._exVX, -1000);
}

}  // namespace
}  // namespace Game
