// The hit rules (guard test, reactions, vectors and stun counts), the state tables and the
// collision helpers.
#include "battle/base/CollideUtil.h"
#include "battle/base/Fps.h"
#include "battle/step/HitLogic.h"
#include "battle/step/StateLogic.h"
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace testing;

// HitDefence reads the attacker's range and sub type and the target's state, body state and
// facing, so each row writes just those fields by hand and no real attack has to be played.
TEST(HitRules, TheGuardTest) {
  struct Case {
    const char* what;
    RoleState state;
    BodyState body;
    AtkRangeState range;
    int hitLevel;
    bool attackerIsThrow, targetFacesAttacker, sameX;
    bool guarded;
  };
  // Defence holds with the back turned and even against a throw. Block2 asks for more: the target
  // must face the attacker, level 2 is still held but level 3 is not, and the two may not share
  // one x. The body state must fit the range as well: Mid does not stop Down, Down does not stop
  // Up, and a range of All gets through even a body state of All.
  const Case cases[] = {
      {"full guard, back turned, a throw", RoleState::Defence, BodyState::Mid, AtkRangeState::Mid, 1, true, false, false, true},
      {"full guard, back turned", RoleState::Defence, BodyState::Mid, AtkRangeState::Mid, 1, false, false, false, true},
      {"Block2 facing, level 2", RoleState::Block2, BodyState::Mid, AtkRangeState::Mid, 2, false, true, false, true},
      {"Block2 back turned", RoleState::Block2, BodyState::Mid, AtkRangeState::Mid, 2, false, false, false, false},
      {"Block2, level 3", RoleState::Block2, BodyState::Mid, AtkRangeState::Mid, 3, false, true, false, false},
      {"Block2 at the same x", RoleState::Block2, BodyState::Mid, AtkRangeState::Mid, 1, false, true, true, false},
      {"range All", RoleState::Defence, BodyState::All, AtkRangeState::All, 1, false, true, false, false},
      {"standing guard, low attack", RoleState::Defence, BodyState::Mid, AtkRangeState::Down, 1, false, true, false, false},
      {"crouching guard, high attack", RoleState::Defence, BodyState::Down, AtkRangeState::Up, 1, false, true, false, false},
      {"not guarding", RoleState::Normal, BodyState::Mid, AtkRangeState::Mid, 0, false, true, false, true},
  };
  for (const Case& c : cases) {
    // A new battle for each row keeps the fields written here from leaking into the next row.
    SampleBattle b;
    b.Step();
    GameObjData& a = b.Red();
    GameObjData& t = b.Blue();
    a.gameObjFrameData.atkRangeState = c.range;
    a.gameObjPropery.roleSubType = c.attackerIsThrow ? RoleSubType::RoleSubTypeThrow : RoleSubType::RoleSubTypeRole;
    t.gameObjFrameData.state = c.state;
    t.gameObjFrameData.bodyState = c.body;
    // A flipped object faces left, so with blue on the right the flip turns it towards red, and
    // without it blue shows its back.
    t.gameObjPropery.isflipX = c.targetFacesAttacker;  // blue stands right of red
    // This row also faces the attacker, at level 1, so the equal x is what makes Block2 fail.
    if (c.sameX) t.gameObjPropery.pos.x = a.gameObjPropery.pos.x;
    EXPECT_EQ(HitLogic::HitDefence(a, t, c.hitLevel), c.guarded) << c.what;
  }
}

// HitType does not return the reaction. It leaves the act's name in the target's sNextActName,
// which is what the rows compare.
TEST(HitRules, ReactionActs) {
  struct Case {
    HitState hit;
    HitPosState pos;
    BodyState body;
    bool targetInAir;
    const char* act;
  };
  // For a target on the ground the hit position picks the up or mid stem, but a body state of Down
  // overrides it: HitPunch at Up gives hit_up3 on a Mid body and hit_down3 on a Down one. The
  // HitFlylit, HitFlyHard and HitInclined rows each get an act of their own, and HitNothing
  // requests none.
  const Case cases[] = {
      {HitState::HitToGround, HitPosState::Up, BodyState::Mid, false, "hit_up2"},
      {HitState::HitToGround, HitPosState::MidUp, BodyState::Down, false, "hit_down1"},
      {HitState::HitToGround, HitPosState::Down, BodyState::Mid, false, "hit_mid2"},
      {HitState::HitBackHard, HitPosState::MidDown, BodyState::Mid, false, "hit_mid1"},
      {HitState::HitBackHard, HitPosState::MidDown, BodyState::Mid, true, "hit_fly2"},  // HitFlyName of a new attacker
      {HitState::HitPunch, HitPosState::Up, BodyState::Mid, false, "hit_up3"},
      {HitState::HitPunch, HitPosState::Up, BodyState::Down, false, "hit_down3"},
      {HitState::HitFlylit, HitPosState::Up, BodyState::Mid, false, "hit_fly_light"},
      {HitState::HitFlyHard, HitPosState::Up, BodyState::Mid, false, "hit_fly_hard"},
      {HitState::HitInclined, HitPosState::Up, BodyState::Mid, false, "hit_inclined"},
      {HitState::HitNothing, HitPosState::Up, BodyState::Mid, false, ""},
  };
  for (const Case& c : cases) {
    SampleBattle b;
    // A new battle starts with a request for "stand" pending. The step uses it up, so the name
    // read below can only come from the hit; the grab battle further down skips the step and still
    // finds it.
    b.Step();
    GameObjData& a = b.Red();
    GameObjData& t = b.Blue();
    a.gameObjFrameData.hitState = c.hit;
    a.gameObjFrameData.hitPosState = c.pos;
    a.gameObjFrameData.hitX = 6000;
    t.gameObjFrameData.bodyState = c.body;
    // Height alone changes the result here: the same HitBackHard at MidDown gives hit_mid1 on the
    // ground and hit_fly2 at y 5000.
    if (c.targetInAir) t.gameObjPropery.pos.y = 5000;
    HitLogic::HitType(false, a, t);
    EXPECT_EQ(t.gameObjPropery.sNextActName, c.act) << int(c.hit);
  }
  // A target in a grab gets no reaction.
  SampleBattle grab;
  // A role id in this field marks blue as held, here by red, whose id is 1. The hit set up next
  // would name an act for a free target, as the first row of the table shows.
  grab.Blue().gameObjPropery.utkBeAtkRoleID = 1;
  grab.Red().gameObjFrameData.hitState = HitState::HitToGround;
  grab.Red().gameObjFrameData.hitPosState = HitPosState::Up;
  HitLogic::HitType(false, grab.Red(), grab.Blue());
  EXPECT_EQ(grab.Blue().gameObjPropery.sNextActName, "stand");  // still the first request of the battle
}

TEST(HitRules, AGroundReactionSlidesAndStuns) {
  SampleBattle b;
  b.Step();
  GameObjData& a = b.Red();
  GameObjData& t = b.Blue();
  a.gameObjFrameData.hitState = HitState::HitToGround;
  a.gameObjFrameData.hitPosState = HitPosState::MidDown;
  a.gameObjFrameData.hitX = 10000;
  a.gameObjFrameData.exHitHard = 3;
  HitLogic::HitType(false, a, t);
  EXPECT_EQ(t.gameObjPropery.sMoveXType, "fx_c");
  EXPECT_EQ(t.gameObjPropery._vX, 1500);  // the two face each other: towards the attacker
  // The 7 equals what HitHardSpeedCount gives for a force of 10000 in VectorsAndCounts, and the
  // frame's exHitHard of 3 is added on top.
  EXPECT_EQ(t.gameObjPropery._defHitFrame, 7 + 3);
  // A finishing hit on the ground launches.
  t.gameObjPropery.life = 0;
  // The first hit left its own act name here. Clearing it makes sure the next check sees what the
  // second call requested.
  t.gameObjPropery.sNextActName.clear();
  HitLogic::HitType(false, a, t);
  EXPECT_EQ(t.gameObjPropery.sNextActName, "hit_fly1");
  // The launch is stored twice: as the pending act and, together with its speed, in the
  // sExActName, _exVX and _exVY group.
  EXPECT_EQ(t.gameObjPropery.sExActName, "hit_fly1");
  EXPECT_EQ(t.gameObjPropery._exVY, 1500);
  EXPECT_EQ(t.gameObjPropery._exVX, -1000);
}

TEST(HitRules, VectorsAndCounts) {
  EXPECT_EQ(HitLogic::HitGroundVector(1000, 1), GamePos::zero);  // not above 10 x FLASCALL
  // The ground speed is 15 percent of the force and keeps its sign: -2000 becomes -300, just as
  // 10000 became 1500 in the test above.
  EXPECT_EQ(HitLogic::HitGroundVector(-2000, 1), GamePos(-300, 0, 0));
  EXPECT_EQ(HitLogic::HitHardSpeedCount(HitState::HitToGround, HitPosState::Up, false, 0, 10000, 1, 0, 0, 0), 7);
  // Passed by reference as an output. It starts as true so that the check after the call proves
  // that HitAirVector cleared it.
  bool ground = true;
  EXPECT_EQ(HitLogic::HitAirVector(2000, 4000, 1, false, 0, 0, ground), GamePos(316, 632, 0));
  EXPECT_FALSE(ground);
  EXPECT_EQ(HitLogic::HitAirVector(0, 4000, -1, false, 0, 0, ground), GamePos(-100, 1000, 0));
  // A negative first argument sends the target down: y is -300 although the second argument is
  // still 4000.
  EXPECT_EQ(HitLogic::HitAirVector(-3000, 4000, 1, false, 0, 0, ground), GamePos(400, -300, 0));
  // With the limit a target already higher than the attacker is launched less high.
  EXPECT_EQ(HitLogic::HitAirVector(2000, 4000, 1, true, 0, 1000, ground).y, 447 + (632 - 447) / 10);
  // Integer division matters in both limited results: 447 + 185 / 10 is 465 at a height of 1000,
  // and 632 / 10 is 63 at 3000.
  EXPECT_EQ(HitLogic::HitAirVector(2000, 4000, 1, true, 0, 3000, ground).y, 632 / 10);
  // The 7 is the slide count from HitHardSpeedCount for the same force; HitHardCount adds 12 to it
  // for this hit at MidUp.
  EXPECT_EQ(HitLogic::HitHardCount(HitState::HitToGround, HitPosState::MidUp, false, 0, 10000, 1, 0, 0, 0), 7 + 12);
  EXPECT_EQ(HitLogic::RecoverHit(HitState::HitBackHard, HitPosState::Up, true), 10);
  EXPECT_EQ(HitLogic::RecoverHit(HitState::HitPunch, HitPosState::Up, false), 30);
  EXPECT_EQ(HitLogic::RecoverHit(HitState::HitToGround, HitPosState::Down, false), 18);
  // The speed starts at 1500 and keeps 85 percent per frame, so two frames cover 1275 and then
  // 1083, cut from 1083.75. The starting speed itself is not part of the sum.
  EXPECT_EQ(HitLogic::HitDis(10000, 2), 1275 + 1083);
  EXPECT_EQ(HitLogic::HitDis(10000, 0), 0);
  EXPECT_EQ(HitLogic::hitVector(HitState::HitFly, true, 2000, 4000, 1, 0, 3000).y, 63);
  // A threshold the decayed speed never falls under still ends the count.
  int saved = Fps::HITRECOVERSPEED;
  Fps::HITRECOVERSPEED = -1;
  EXPECT_EQ(HitLogic::HitHardSpeedCount(HitState::HitToGround, HitPosState::Up, false, 0, 10000, 1, 0, 0, 0), 22);
  Fps::HITRECOVERSPEED = saved;
}

TEST(HitRules, StateTablesReportBadStates) {
  std::vector<std::string> errors;
  // The callback holds a reference to the local errors vector but is stored in a shared instance.
  // It has to be removed before this test returns, or a later report would write to a destroyed
  // vector.
  Fps::instance().ErrorLogDele = [&](std::string_view m) { errors.emplace_back(m); };
  // A bad state still returns a usable number. 0 is also a regular result, as UnDefine shows
  // further down, so only the error list tells the two apart.
  EXPECT_EQ(StateLogic::BeHitLVState(int(RoleState::None)), 0);
  EXPECT_EQ(StateLogic::HitBackState(99), 1);
  EXPECT_EQ(StateLogic::CanBeHitState(-2), 1);
  EXPECT_EQ(errors, (std::vector<std::string>{"状态出错", "状态出错", "状态出错"}));
  EXPECT_EQ(StateLogic::BodyThroughState(int(RoleState::JumpThrough)), 2);
  EXPECT_EQ(StateLogic::CanBeHitState(int(RoleState::DOGEThroughMid)), 6);
  EXPECT_EQ(StateLogic::DmgState(int(RoleState::HardAttack3)), 1);
  EXPECT_EQ(StateLogic::BeHitLVState(int(RoleState::Block3)), 3);
  EXPECT_EQ(StateLogic::HitBackState(int(RoleState::HitFly)), 3);
  EXPECT_EQ(StateLogic::CanBeHitState(int(RoleState::UnDefine)), 0);
  // Still three: none of the lookups since the last check, UnDefine included, reported an error.
  EXPECT_EQ(errors.size(), 3u);
  Fps::instance().ErrorLogDele = nullptr;
}

TEST(HitRules, BodiesPassThrough) {
  SampleBattle b;
  b.Step();
  GameObjData& x = b.Red();
  GameObjData& y = b.Blue();
  y.gameObjFrameData.state = RoleState::JumpThrough;
  x.gameObjPropery._frameMoveY = 300;
  EXPECT_TRUE(StateLogic::IsThrough(x, y));  // rising from the ground
  // Only the sign of the vertical move changes, so the jump-through state lets a rising body pass
  // and stops a falling one.
  x.gameObjPropery._frameMoveY = -300;
  EXPECT_FALSE(StateLogic::IsThrough(x, y));
  y.gameObjFrameData.state = RoleState::Down;
  x.gameObjFrameData.state = RoleState::ThroughNihility;
  EXPECT_TRUE(StateLogic::IsThrough(x, y));
  // The arguments are swapped for this check: the dodging object is now the second one, while y is
  // still Down.
  x.gameObjFrameData.state = RoleState::DOGE;
  EXPECT_TRUE(StateLogic::IsThrough(y, x));
}

TEST(HitRules, CollisionHelpers) {
  // Starts as a non-zero rectangle so that the next check proves a miss resets the output.
  GameRect inter(1, 1, 1, 1);
  EXPECT_FALSE(CollideUtil::IntersectsRect({}, GameRect(0, 0, 5, 5), inter));
  EXPECT_EQ(inter, GameRect::zero);
  // Against the probe, which spans x 10 to 15, the first rectangle starts too far right at 20. The
  // second spans 5 to 15 and covers it, giving the expected overlap. The third merely touches it
  // at x 10, so a search that took the last match would report a different rectangle.
  std::vector<GameRect> rects{GameRect(20, 0, 5, 5), GameRect(5, 0, 10, 10), GameRect(0, 0, 10, 10)};
  EXPECT_TRUE(CollideUtil::IntersectsRect(rects, GameRect(10, 0, 5, 5), inter));
  EXPECT_EQ(inter, GameRect(10, 0, 5, 5));  // the first that meets it, touching edges included
  EXPECT_EQ(CollideUtil::Ground(-9999), 0);
  EXPECT_EQ(CollideUtil::Ground(-3000), 3000);
}

TEST(HitRules, CanBeHitByClass) {
  struct Case {
    RoleState state;
    AtkRangeState range;
    HitState hit;
    TrueFalseState floor;
    bool hittable;
  };
  // Neighbouring rows mostly differ in one field, which shows what decides. HitDoge reaches DOGE
  // and DOGEDown but not DOGEMid, DOGEUp avoids range Up but not Mid, and Down needs a floor flag
  // of True, since UnDefine does not count as set.
  const Case cases[] = {
      {RoleState::Normal, AtkRangeState::Mid, HitState::HitToGround, TrueFalseState::False, true},
      {RoleState::Nihility, AtkRangeState::Mid, HitState::HitToGround, TrueFalseState::False, false},
      {RoleState::DOGE, AtkRangeState::Mid, HitState::HitToGround, TrueFalseState::False, false},
      {RoleState::DOGE, AtkRangeState::Mid, HitState::HitDoge, TrueFalseState::False, true},
      {RoleState::Down, AtkRangeState::Mid, HitState::HitToGround, TrueFalseState::True, true},
      {RoleState::Down, AtkRangeState::Mid, HitState::HitToGround, TrueFalseState::UnDefine, false},
      {RoleState::DOGEUp, AtkRangeState::Up, HitState::HitToGround, TrueFalseState::False, false},
      {RoleState::DOGEUp, AtkRangeState::Mid, HitState::HitToGround, TrueFalseState::False, true},
      {RoleState::DOGEDown, AtkRangeState::Down, HitState::HitDoge, TrueFalseState::False, true},
      {RoleState::DOGEMid, AtkRangeState::Mid, HitState::HitDoge, TrueFalseState::False, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameLogicManager::CanBeHit(0, c.state, c.range, c.hit, c.floor), c.hittable) << int(c.state);
  }
  // The same input as the first row of the table except for the first argument: 1 instead of 0 is
  // enough to refuse the hit.
  EXPECT_FALSE(GameLogicManager::CanBeHit(1, RoleState::Normal, AtkRangeState::Mid, HitState::HitToGround,
                                          TrueFalseState::False));
}

}  // namespace
}  // namespace Game
