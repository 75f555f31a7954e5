/*
 * Judges whether a target withstands an attack and turns the attacker's running frame record into
 * a reaction act, a motion and a stun count. HitType picks the route: HitAir for launches,
 * HitGround for pushes along the floor, Blocking for a guarded hit. Each route sets its motion
 * only after Go has accepted the act, so a refused act leaves speed and stun as they were. The
 * vector, count and distance functions change no object; the last two replay the decay of CmoveX
 * and depend on that curve.
 */
#include "battle/step/HitLogic.h"

#include "battle/step/CreateInitMoveTypeFactory.h"
#include "battle/base/Fps.h"
#include "battle/base/GameMath.h"
#include "battle/step/GameObjData.h"
#include "battle/step/MotionCurves.h"
#include "battle/step/StateLogic.h"
#include "battle/base/IntMath.h"

#include <algorithm>

namespace Game {
namespace {

int Face(const GameObjData& o) { return o.gameObjPropery.isflipX ? -1 : 1; }

}  // namespace

// The product is the same whichever object comes first, so callers may pass target and attacker in
// either order. Flipping just one of the two reverses every speed built from it.
int HitLogic::HitDirection(const GameObjData& x, const GameObjData& y) { return -Face(x) * Face(y); }

int HitLogic::BesideTo(const GameObjData& x, const GameObjData& y) {
  int xx = x.gameObjPropery.pos.x;
  int yx = y.gameObjPropery.pos.x;
  if (xx < yx) return 1;
  if (xx > yx) return -1;
  return Face(x);
}

// Turns the target, never the attacker. Afterwards the two face opposite ways, so HitDirection
// gives 1.
void HitLogic::ForceToMirror(const GameObjData& a, GameObjData& t) {
  if (a.gameObjPropery.isflipX == t.gameObjPropery.isflipX) t.gameObjPropery.isflipX = !t.gameObjPropery.isflipX;
}

// Range All is refused before the posture is looked at, so not even BodyState::All covers it.
// Otherwise Up, Mid and Down each leave one range open: Mid, for example, covers Up but not Down.
bool HitLogic::BodyStateAtkRangeState(AtkRangeState range, BodyState body) {
  if (range == AtkRangeState::All) return false;
  switch (body) {
    case BodyState::All: return true;
    case BodyState::Up: return range != AtkRangeState::MidUp;
    case BodyState::Mid: return range != AtkRangeState::Down;
    case BodyState::Down: return range != AtkRangeState::Up;
    case BodyState::OnlyMid: return range == AtkRangeState::Mid;
    case BodyState::OnlyUp: return range == AtkRangeState::Up;
    case BodyState::OnlyDown: return range == AtkRangeState::Down;
    default: return false;
  }
}

// The tests run in a fixed order: posture, then the state's level against hitlv, then the side.
// Level 4 and hits from thrown objects are accepted before the side test, so for them it does not
// matter which way the target faces.
bool HitLogic::HitDefence(const GameObjData& a, const GameObjData& t, int hitlv) {
  const GameObjFrameData& rt = t.gameObjFrameData;
  if (!BodyStateAtkRangeState(a.gameObjFrameData.atkRangeState, rt.bodyState)) return false;
  int lv = StateLogic::BeHitLVState(int(rt.state));
  if (lv < hitlv) return false;
  if (lv == 4) return true;
  if (a.gameObjPropery.roleSubType == RoleSubType::RoleSubTypeThrow) return true;
  int ax = a.gameObjPropery.pos.x;
  int tx = t.gameObjPropery.pos.x;
  bool tFlipped = t.gameObjPropery.isflipX;
  // The target must face the attacker: with the attacker at x 100 and the target at 300, only a
  // flipped target holds. At equal x neither half is true and the hit gets through.
  return (ax < tx && tFlipped) || (ax > tx && !tFlipped);
}

void HitLogic::HitType(bool block, GameObjData& a, GameObjData& t) {
  // A target with either of these ids set takes no reaction here, blocked or not; -1 means unset.
  if (t.gameObjPropery.utkAtkRoleID != -1 || t.gameObjPropery.utkBeAtkRoleID != -1) return;
  if (block) {
    Blocking(a, t);
    return;
  }
  switch (a.gameObjFrameData.hitState) {
    case HitState::HitFlylit:
      // The turn has to come before HitAir, which takes the direction of the push from both
      // facings.
      ForceToMirror(a, t);
      HitAir(a, t, "hit_fly_light", false);
      break;
    case HitState::HitToGround:
      HitGround(a, t, GoHitBack(a, t));
      break;
    case HitState::HitBackHard:
      if (t.InAir()) {
        HitAir(a, t, a.HitFlyName(), false);
      } else {
        HitGround(a, t, GoHitBack(a, t));
      }
      break;
    case HitState::HitFly:
      HitAir(a, t, a.HitFlyName(), false);
      break;
    case HitState::HitFall:
      HitAir(a, t, "hit_fall", false);
      break;
    case HitState::HitRotate:
      ForceToMirror(a, t);
      HitAir(a, t, "hit_rotate", false);
      break;
    case HitState::HitFlyHard:
      ForceToMirror(a, t);
      HitAir(a, t, "hit_fly_hard", false);
      break;
    case HitState::HitFallHard:
      HitAir(a, t, "hit_fall_hard", false);
      break;
    case HitState::HitInclined:
      HitAir(a, t, "hit_inclined", false);
      break;
    case HitState::HitPunch:
      if (t.InAir()) {
        HitAir(a, t, a.HitFlyName(), false);
      } else {
        HitGround(a, t, GoHitBackHard(a, t));
      }
      break;
    case HitState::HitFlyLimit:
      HitAir(a, t, a.HitFlyName(), true);
      break;
    default:
      break;
  }
}

// Only a Down posture selects the crouching acts; every other posture shares the standing ones. An
// unknown hit position is logged and still yields an act, so the target does react.
std::string_view HitLogic::GoHitBack(const GameObjData& a, const GameObjData& t) {
  bool down = t.gameObjFrameData.bodyState == BodyState::Down;
  switch (a.gameObjFrameData.hitPosState) {
    case HitPosState::Up: return down ? "hit_down2" : "hit_up2";
    case HitPosState::MidUp: return down ? "hit_down1" : "hit_up1";
    case HitPosState::MidDown: return down ? "hit_down1" : "hit_mid1";
    case HitPosState::Down: return down ? "hit_down2" : "hit_mid2";
    default:
      Fps::ErrorLog("hitstate undefine");
      return "hit_up2";
  }
}

std::string_view HitLogic::GoHitBackHard(const GameObjData& a, const GameObjData& t) {
  switch (t.gameObjFrameData.bodyState) {
    case BodyState::Mid: return a.gameObjFrameData.hitPosState == HitPosState::Up ? "hit_up3" : "hit_mid3";
    case BodyState::Down: return "hit_down3";
    default: return "hit_mid3";
  }
}

void HitLogic::HitAir(GameObjData& a, GameObjData& t, std::string_view act, bool bLimit) {
  const GameObjFrameData& ra = a.gameObjFrameData;
  bool isGround = false;
  // The vector takes hitY before hitX, the reverse of most argument pairs. isGround is filled but
  // not used afterwards.
  GamePos v = HitAirVector(ra.hitY, ra.hitX, HitDirection(t, a), bLimit, a.gameObjPropery.pos.y,
                           t.gameObjPropery.pos.y, isGround);
  if (t.Go(act, 0)) t.SetExMove(act, "fy_a", v.y, Fps::FLASCALL, "fx_a", v.x, 0, 100);
}

void HitLogic::HitFallHard(GameObjData& a, GameObjData& t) { HitAir(a, t, "hit_fall_hard", false); }

void HitLogic::HitGround(GameObjData& a, GameObjData& t, std::string_view act) {
  const int F = Fps::FLASCALL;
  const GameObjFrameData& ra = a.gameObjFrameData;
  int direction = HitDirection(t, a);
  // A target without life left drops the requested act and is launched with fixed speeds, whatever
  // hitX and hitY say. No stun count is set on this path.
  if (t.gameObjPropery.life <= 0) {
    if (t.Go("hit_fly1", 0)) t.SetExMove("hit_fly1", "fy_a", 15 * F, F, "fx_a", -10 * F * direction, 0, 0);
    return;
  }
  if (!t.Go(act, 0)) return;
  GameObjPropery& tp = t.gameObjPropery;
  int v = HitGroundVector(ra.hitX, direction).x;
  // Height and vertical speed are cleared so that a target caught in the air slides along the
  // floor instead of continuing its flight.
  tp._vY = 0;
  tp._fY = 0;
  tp.pos.y = 0;
  // DFT_INT_VALUE1 marks a field that was not given; it counts as no extra frames rather than
  // being added as a number.
  int exHitHard = ra.exHitHard == Fps::DFT_INT_VALUE1 ? 0 : ra.exHitHard;
  tp._defHitFrame = HitHardSpeedCount(ra.hitState, ra.hitPosState, t.InAir(), ra.hitY, ra.hitX, direction,
                                      a.gameObjPropery.pos.y, tp.pos.y, ra.exHard) +
                    exHitHard;
  CreateInitMoveTypeFactory::InitMoveXTypeAndFun("fx_c", tp, v, IntDiv(F * 85, 100), 100);
}

void HitLogic::Blocking(GameObjData& a, GameObjData& t) {
  const GameObjFrameData& rt = t.gameObjFrameData;
  // Only level 4 has block acts. A target that withstands at another level keeps its current act
  // and motion, because HitType returns right after this call.
  if (StateLogic::BeHitLVState(int(rt.state)) != 4) return;
  switch (rt.bodyState) {
    case BodyState::Mid: HitBlockGround(a, t, "sd_hit"); break;
    case BodyState::Down: HitBlockGround(a, t, "cd_hit"); break;
    case BodyState::Up: HitBlockAir(a, t, "ad_hit"); break;
    default: break;
  }
}

void HitLogic::HitBlockGround(GameObjData& a, GameObjData& t, std::string_view act) {
  if (!t.Go(act, 0)) return;
  const GameObjFrameData& ra = a.gameObjFrameData;
  int direction = HitDirection(t, a);
  // defHit is a percentage of the normal push: hitX 2000, direction 1 and defHit 50 give 300, then
  // 150. The stun count below starts from the unscaled push, so defHit shortens the slide but not
  // the stun.
  int speed = IntDiv((ra.hitX * 15 / 100) * direction * ra.defHit, 100);
  GameObjPropery& tp = t.gameObjPropery;
  CreateInitMoveTypeFactory::InitMoveXTypeAndFun("fx_c", tp, speed, 85, 100);
  bool inAir = t.InAir();
  tp._defHitFrame = HitHardSpeedCount(ra.hitState, ra.hitPosState, inAir, ra.hitY, ra.hitX, direction,
                                      a.gameObjPropery.pos.y, tp.pos.y, ra.exHard) +
                    RecoverHit(ra.hitState, ra.hitPosState, inAir);
}

void HitLogic::HitBlockAir(GameObjData& a, GameObjData& t, std::string_view act) {
  const int F = Fps::FLASCALL;
  const GameObjFrameData& ra = a.gameObjFrameData;
  int s = ra.hitY >= 1 ? 1 : -1;
  int h = Abs(2 * ra.hitY / 3);
  // u is the positive root of u*u + F*u = 2*F*h, the start speed whose steps, each smaller by F,
  // add up to h. If F were 100, hitY 450 would give h 300 and u = 250 - 50 = 200; the launch then
  // uses half of it.
  int u = (GameMath::Sqrt(F * F / 4 + 2 * F * h) - F / 2) * s;
  // A hitY of 0 makes u 0, and the guard keeps that from becoming a division by zero.
  int vx = u == 0 ? 0 : (IntDiv(F * ra.hitX, Abs(u)) / 3 * HitDirection(t, a)) / 2;
  if (t.Go(act, 0)) t.SetExMove(act, "fy_a", u / 2, F, "fx_a", vx, 0, 100);
}

// A hitX of at most ten FLASCALL, in either direction, gives no slide at all, and so adds no slide
// frames to the stun either.
GamePos HitLogic::HitGroundVector(int hitX, int direction) {
  if (Abs(hitX) > 10 * Fps::FLASCALL) return GamePos(direction * (hitX * 15 / 100), 0, 0);
  return GamePos::zero;
}

GamePos HitLogic::HitAirVector(int hitY, int hitX, int direction, bool bLimit, int atkPosY, int enemyPosY,
                               bool& isGround) {
  const int F = Fps::FLASCALL;
  isGround = false;
  int vx;
  int vy;
  if (hitY == 0) {
    vx = ((F * hitX / 2000) * direction) / 2;
    vy = 1000;
  } else if (hitY < 0) {
    vx = (hitX / 10) * direction;
    vy = hitY / 10;
  } else {
    // S is the speed that rises by hitY under a deceleration of F, and 2 * S / F is the time up
    // and down, over which vx covers hitX. If F were 100, hitY 200 and hitX 800 would give S 200,
    // four frames and vx 200.
    int S = GameMath::Sqrt(2 * hitY * F);
    vy = S;
    vx = S == 0 ? 0 : IntDiv(F * hitX, 2 * S) * direction;
  }
  if (bLimit) {
    // Height the target already has above the attacker is taken off the rise, so repeated launches
    // gain less and less; vx keeps its value. If F were 100, hitY 200 with the target 150 higher
    // would leave 50, so s1 is 100, s2 is 200 and vy is 110. With nothing left, vy is a tenth of
    // s2, here 20.
    int rest = hitY - std::max(enemyPosY - atkPosY, 0);
    int s1 = GameMath::Sqrt(2 * Abs(rest) * F);
    int s2 = GameMath::Sqrt(2 * Abs(hitY) * F);
    vy = rest >= 1 && hitY != 0 ? s1 + (s2 - s1) / 10 : s2 / 10;
  }
  return GamePos(vx, vy, 0);
}

// Zero comes back for an unknown hit state and also for a ground push under the threshold, so a
// caller cannot tell the two apart.
GamePos HitLogic::hitVector(HitState hitType, bool isEnemyInAir, int hitY, int hitX, int direction, int atkPosY,
                            int enemyPosY) {
  bool isGround = false;
  switch (hitType) {
    case HitState::HitToGround: return HitGroundVector(hitX, direction);
    case HitState::HitBackHard:
    case HitState::HitPunch:
      if (!isEnemyInAir) return HitGroundVector(hitX, direction);
      return HitAirVector(hitY, hitX, direction, false, atkPosY, enemyPosY, isGround);
    case HitState::HitFlylit:
    case HitState::HitFall:
    case HitState::HitRotate:
    case HitState::HitFlyHard:
    case HitState::HitFallHard:
    case HitState::HitInclined:
      return HitAirVector(hitY, hitX, direction, false, atkPosY, enemyPosY, isGround);
    case HitState::HitFly:
    case HitState::HitFlyLimit:
      return HitAirVector(hitY, hitX, direction, true, atkPosY, enemyPosY, isGround);
    default:
      return GamePos::zero;
  }
}

// Only hitX, direction and exHard take part. The count grows by one for each frame the slide stays
// above the recovery speed: from 400 with a threshold of 300, the speed goes to 340 and 289, which
// adds 2 to exHard.
int HitLogic::HitHardSpeedCount(HitState, HitPosState, bool, int, int hitX, int direction, int, int, int exHard) {
  int v = HitGroundVector(hitX, direction).x;
  int n = exHard;
  int recover = Fps::HITRECOVERSPEED * Fps::FLASCALL;
  while (v != 0 && Abs(v) > recover) {  // a decayed speed of 0 stays 0, whatever the threshold
    v = CmoveX::moveX(v, 85);
    ++n;
  }
  return n;
}

int HitLogic::HitHardCount(HitState hitType, HitPosState hitPosState, bool isEnemyInAir, int hitY, int hitX,
                           int direction, int atkPosY, int enemyPosY, int exHard) {
  return HitHardSpeedCount(hitType, hitPosState, isEnemyInAir, hitY, hitX, direction, atkPosY, enemyPosY, exHard) +
         RecoverHit(hitType, hitPosState, isEnemyInAir);
}

int HitLogic::RecoverHit(HitState hitType, HitPosState hitPosState, bool isEnemyInAir) {
  // HitToGround counts as a ground hit even for a target in the air, matching HitGround, which
  // puts the target on the floor.
  bool hitBack = hitType == HitState::HitToGround || (hitType == HitState::HitBackHard && !isEnemyInAir);
  if (hitBack) {
    switch (hitPosState) {
      case HitPosState::Up:
      case HitPosState::Down: return Fps::HITRECOVER2;
      case HitPosState::MidUp:
      case HitPosState::MidDown: return Fps::HITRECOVER1;
      default: return Fps::HITRECOVERAIR;
    }
  }
  if (hitType == HitState::HitPunch && !isEnemyInAir) return Fps::HITRECOVER3;
  return Fps::HITRECOVERAIR;
}

int HitLogic::HitDis(int hitX, int frameCount) {
  int v = HitGroundVector(hitX, 1).x;
  int sum = 0;
  for (int i = 0; i < frameCount; ++i) {
    // The decay comes before the sum, so the starting speed itself is never counted: 400 over two
    // frames gives 340 + 289 = 629. A frameCount of 0 or less gives 0.
    v = CmoveX::moveX(v, 85);
    sum += v;
  }
  return sum;
}

}  // namespace Game
