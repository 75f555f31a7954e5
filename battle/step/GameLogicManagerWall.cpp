// Body push, wall reversal, the wall boxes and grab resolution: the steps of a logic frame that
// keep bodies apart and inside the stage and turn grab candidates into held grabs.
#include "battle/step/CreateInitMoveTypeFactory.h"
#include "battle/base/Fps.h"
#include "battle/step/GameData.h"
#include "battle/step/GameLogicManager.h"
#include "battle/step/HitLogic.h"
#include "battle/step/StateLogic.h"
#include "battle/base/IntMath.h"

namespace Game {
void GameLogicManager::BodyPush(GameObjData& o, GameObjList& list) {
  // The targets go into pushTargets_ rather than lsGameObj, so a list obtained from GetEnemys
  // isn't disturbed by this pass.
  CollectEnemies(o.gameObjPropery.roleType, list, RoleSubType::RoleSubTypeAll, pushTargets_);
  BodyPushAmong(o, pushTargets_);
}

void GameLogicManager::BodyPushAmong(GameObjData& o, const std::vector<GameObjData*>& enemies) {
  GameObjPropery& op = o.gameObjPropery;
  // The pass moves only the push offsets (_bodyPushX), so the object's own box stays as it is.
  const GameRect box = o.BodyPushBodyRect();
  for (GameObjData* enemy : enemies) {
    GameObjData& e = *enemy;
    GameObjPropery& ep = e.gameObjPropery;
    if (StateLogic::IsThrough(o, e)) continue;
    if (!box.intersectsRect(e.BodyPushBodyRect())) continue;
    int n = op.pos.x + o.FaceTo() * op._frameMoveX;
    // The differences are taken in 64 bits so that far-apart positions can't overflow the
    // subtraction.
    std::int64_t toEnemy = std::int64_t(ep.pos.x) - op.pos.x;
    std::int64_t afterMove = std::int64_t(ep.pos.x) - n;
    // Standing still counts as closer because of the <=, so overlapping idle bodies still
    // separate. With the enemy 60 ahead, a step back of 5 gives 65 and no push. With the enemy 10
    // ahead, a step of 40 gives -30, which isn't closer but passes, so the push still applies.
    bool closer = (afterMove < 0 ? -afterMove : afterMove) <= (toEnemy < 0 ? -toEnemy : toEnemy);
    bool passes = (toEnemy < 0 && afterMove > 0) || (toEnemy > 0 && afterMove < 0);
    if (!closer && !passes) continue;
    int p = -BodyDistance(o, e);
    int m = Abs(op._frameMoveX);
    int s = BesideTo(o, e);
    bool oAir = o.InAir();
    if (IsNearWall(e) && !oAir) {
      // An enemy at the wall has no room to give, so its offset stays untouched and this object
      // takes the whole push: m = 20 and p = 50 give 25.
      op._bodyPushX -= s * (m + p / 10);
      continue;
    }
    bool eAir = e.InAir();
    if (oAir && !eAir) {
      op._bodyPushX -= s * (m / 4 + p / 4);
      ep._bodyPushX += s * (p / 4 + m / 4);
    } else if (eAir && !oAir) {
      // Integer division drops small shares: with m = 20 and p = 60 the overlap term is 0 and both
      // bodies get 6.
      op._bodyPushX -= s * (3 * m / 10 + p / 100);
      ep._bodyPushX += s * (3 * m / 10);
    } else if (oAir && eAir) {
      op._bodyPushX -= s * (p / 4 + 3 * m / 10);
      ep._bodyPushX += s * (3 * m / 10);
    } else {
      // On the ground the step is split 7 to 3 and this object also takes half the overlap: m = 20
      // and p = 30 give 14 + 15 = 29 here and 6 for the enemy.
      op._bodyPushX -= s * (7 * m / 10 + p / 2);
      ep._bodyPushX += s * (3 * m / 10);
    }
  }
}

void GameLogicManager::EnemyWallReverse(GameObjData& v, GameObjList& list) {
  GameObjPropery& vp = v.gameObjPropery;
  if (!vp.bWallReverse) return;
  bool grabbed = vp.sActName == "utk";
  if (Abs(vp._frameMoveX) <= 3 && !grabbed) {
    vp.bWallReverse = false;
    return;
  }
  GameObjData* e = GetEnemy(vp.roleType, list);
  if (!e) return;
  ReverseWallState wr = e->gameObjFrameData.wallReverse;
  // A grabbed object skips the hit-state and ground checks as long as the enemy's frame allows any
  // wall reversal.
  if (!(grabbed && wr != ReverseWallState::No)) {
    if (StateLogic::HitBackState(int(v.gameObjFrameData.state)) <= 0) return;
    bool reverses = (!v.InAir() && wr == ReverseWallState::Ground) || wr == ReverseWallState::AirAndGround;
    if (!reverses) return;
  }
  GameRect body = v.GetWorldBodyRect();
  // The box is tested at the next position, so the reversal is known before the body is actually
  // moved into the wall.
  GameRect test(GamePos(v.NextPosX() - v.szBody().width / 2, v.NextPosY(), 0), body.size);
  int x = test.origin.x;
  int width = test.size.width;
  for (const GameRect& box : lsGameBox) {
    if (!test.intersectsRect(box)) continue;
    if (x < Fps::VIEW_WALLLBLOCK) {
      // The depth into the wall goes to the enemy, not to the body that touches it. NextPosX adds
      // it unmirrored, so it is a stage direction: 12 units too deep gives 12 at the left wall and
      // -12 at the right.
      e->gameObjPropery._reversevX = Fps::VIEW_WALLLBLOCK - x;
    } else if (x + width > Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK) {
      e->gameObjPropery._reversevX = (Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK) - (x + width);
    }
  }
}

void GameLogicManager::BoxCollide(GameData&, GameObjData& o, GameObjList& list) {
  GameObjPropery& op = o.gameObjPropery;
  const GameObjData* e = GetEnemy(op.roleType, list);
  const int enemyHalf = e ? e->szBody().width / 2 : 0;
  GameRect body = o.GetWorldBodyRect();
  for (std::size_t i = 0; i < lsGameBox.size(); ++i) {
    GameRect b = lsGameBox[i];
    // Box 1 is treated as the right wall and box 0 as the left. The wall behind the enemy is
    // brought in by half the enemy's width, 40 for a width of 80, which leaves the enemy room
    // there. b is a copy, so lsGameBox keeps its place.
    if (i == 1 && !op.isRightSideByEnemy) b.origin.x -= enemyHalf;
    if (i == 0 && op.isRightSideByEnemy) b.origin.x += enemyHalf;
    if (!body.intersectsRect(b)) continue;
    if (op.bInScreen) {
      int half = o.szBody().width / 2;
      op.pos.x = b.getMidX() < op.pos.x ? b.getMaxX() + half : b.getMinX() - half;
      // The next box must be tested against the corrected position.
      body = o.GetWorldBodyRect();
    }
    KnockWall(o);
  }
  if (op.roleSubType == RoleSubType::RoleSubTypeThrow &&
      (op.pos.x < -Fps::THROW_MAX_LENGTH || op.pos.x > Fps::MAX_LENGTH + Fps::THROW_MAX_LENGTH)) {
    // This stays the last step, since o may no longer be in the list afterwards.
    RemoveRoleByUniqueID(op.uniqueID);
  }
}

void GameLogicManager::KnockWall(GameObjData& o) {
  GameObjPropery& p = o.gameObjPropery;
  std::string_view being = o.gameObjFrameData.sBeing;
  if (being == "hit_fly_hard") {
    CreateInitMoveTypeFactory::InitMoveYTypeAndFun("fy_a", p, 0, p._fY);
    o.Go("knock_wall", 0);
  } else if (being == "fall_drag") {
    // With no speed left, BeAttackRecover can move the slide on to fall_drag_re.
    p._vX = 0;
  }
}

void GameLogicManager::Utk(GameObjList& list, const std::vector<std::uint32_t>& pairs) {
  const int F = Fps::FLASCALL;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    GameObjData* grabber = GetRoleByID(pairs[i], list);
    GameObjData* victim = GetRoleByID(pairs[i + 1], list);
    if (!grabber || !victim) continue;
    GameObjData& R = *grabber;
    GameObjData& V = *victim;
    GameObjPropery& rp = R.gameObjPropery;
    GameObjPropery& vp = V.gameObjPropery;
    const GameObjFrameData& rr = R.gameObjFrameData;
    // The grab holds if the grabber has nothing queued or if the queued name occurs somewhere in
    // sHitGo. This is a substring test, not a comparison of whole names.
    bool holds = rp.sNextActName.empty() || rr.sHitGo.find(rp.sNextActName) != std::string_view::npos;
    if (holds) {
      rp.utkAtkRoleID = int(vp.uniqueID);
      vp.utkBeAtkRoleID = int(rp.uniqueID);
      vp._vX = vp._vY = vp._fX = vp._fY = 0;
      // Without utkFlipX the victim gets the opposite facing to the grabber; with utkFlipX == 1 it
      // gets the same one.
      vp.isflipX = (rr.utkFlipX == 1) != !rp.isflipX;
      const GamePos& o = GameObjData::UtkPoint(V, rr.utkIndex, rr.utkPosState);
      GamePos a;
      // An active grab pulls the victim to the grabber's point. Otherwise the victim's point stays
      // and the grabber moves: with both FlipX() at 1, a victim at 500 with offset 10 gives a.x =
      // 510, and a ptUtk.x of 60 puts the grabber at 450.
      if (rr.utkActive == TrueFalseState::True) {
        a = GamePos(rp.pos.x + R.FlipX() * rr.ptUtk.x, rp.pos.y + rr.ptUtk.y, rp.pos.z + rr.ptUtk.z);
      } else {
        a = GamePos(vp.pos.x + V.FlipX() * o.x, vp.pos.y + o.y, vp.pos.z + o.z);
        rp.pos.x = a.x - rr.ptUtk.x * R.FlipX();
        rp.pos.y = a.y - rr.ptUtk.y;
      }
      GameObjFrameData& vr = V.gameObjFrameData;
      vr.utkIndex = rr.utkIndex;
      vr.utkRotationZ = rr.utkRotationZ;
      vr.utkRotationY = rr.utkRotationY;
      vr.utkScale = rr.utkScale;
      vp.utkPos = a;
      // Taking the victim's own offset off the meeting point gives where its origin belongs; when
      // the grabber was the one moved, that is the victim's present position.
      vp.utkBottomPos = GamePos(a.x - V.FlipX() * o.x, a.y - o.y, a.z - o.z);
      V.Go("utk", 0);
    } else if (V.IsDead() && V.Go("hit_fly1", 0)) {
      V.SetExMove("hit_fly1", "fy_a", 15 * F, F, "fx_a", F * (-10) * HitLogic::HitDirection(V, R), 0, 0);
    }
  }
}

}  // namespace Game
