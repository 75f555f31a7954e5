/*
 * Steps the speeds of a battle object frame by frame. Init reads start speed and acceleration from
 * text arguments into the object, and each moveY or moveX call then updates the speed and returns
 * it. DmoveX differs: it computes a displacement from both bodies and may move the enemy too.
 */
#include "battle/step/MotionCurves.h"

#include "battle/data/BattleArgs.h"
#include "battle/step/CreateInitMoveTypeFactory.h"
#include "battle/base/Fps.h"
#include "battle/step/GameData.h"
#include "battle/step/GameObjQuery.h"
#include "battle/step/GameObjData.h"

namespace Game {

int BaseMoveY::moveY(GameObjPropery&) { return 0; }

void BaseMoveY::Init(GameObjPropery& o, std::span<const std::string_view> args) {
  RequireArgs("motion curve", o.sMoveYType, args, 2);
  o._vY = CreateInitMoveTypeFactory::SpeedYValue(o, args[0]);
  o._fY = CreateInitMoveTypeFactory::AccYValue(o, args[1]);
}

int AmoveY::moveY(GameObjPropery& o) {
  // The speed drops before it is returned, so a start of 300 with _fY 100 moves 200 in the first
  // step.
  o._vY -= o._fY;
  return o._vY;
}

int BmoveY::moveY(GameObjPropery& o) {
  o._vY -= o._vY >= 1 ? Fps::GRAVITY : o._fY;
  return o._vY;
}

int CmoveY::moveY(GameObjPropery& o) {
  o._vY -= o._fY;
  return o._vY;
}

void CmoveY::Init(GameObjPropery& o, std::span<const std::string_view> args) {
  // The choice between the two argument pairs is made once, from the speed held before this curve
  // overwrites it.
  if (o.isActHit && o._vY > -10 * Fps::FLASCALL) {
    BaseMoveY::Init(o, args);
    return;
  }
  RequireArgs("motion curve", "fy_c", args, 4);
  o._vY = CreateInitMoveTypeFactory::SpeedYValue(o, args[2]);
  o._fY = CreateInitMoveTypeFactory::AccYValue(o, args[3]);
}

int DmoveY::moveY(GameObjPropery& o) {
  // With a duration of 2, two calls use the first pair and the third switches and already applies
  // new_fy. The counter runs on below 0, so the switch does not repeat.
  int d = durationFrame;
  durationFrame = d - 1;
  if (d == 0) {
    o._vY = new_vy;
    o._fY = new_fy;
  }
  o._vY -= o._fY;
  return o._vY;
}

void DmoveY::Init(GameObjPropery& o, std::span<const std::string_view> args) {
  RequireArgs("motion curve", "fy_d", args, 5);
  BaseMoveY::Init(o, args);
  durationFrame = RequireInt("motion curve fy_d duration", args[2]);
  new_vy = CreateInitMoveTypeFactory::SpeedYValue(o, args[3]);
  new_fy = CreateInitMoveTypeFactory::AccYValue(o, args[4]);
}

int AmoveX::moveX(GameObjPropery& o) {
  int v = o._vX;
  if (v == 0) return 0;
  if (v > 0) {
    v -= o._fX;
    // Clamping at 0 keeps friction from reversing the motion.
    if (v < 1) v = 0;
  } else {
    v += o._fX;
    if (v >= 0) v = 0;
  }
  o._vX = v;
  return v;
}

int CmoveX::moveX(GameObjPropery& o) {
  o._vX = moveX(o._vX, o._fX);
  return o._vX;
}

// fX is the percentage of speed kept, so 200 at 85 becomes 170. HitLogic predicts stun and slide
// distance with this function, so a change here alters both.
int CmoveX::moveX(int vX, int fX) {
  if ((vX < 0 ? -vX : vX) <= 50) return 0;
  return IntDiv(vX * fX, 100);
}

int DmoveX::moveX(const GameData* gameData, GameObjPropery& o) {
  if (!gameData) return 0;
  const GameObjList& list = gameData->lsGameObj;
  GameObjData* e = GameObjQuery::GetEnemy(o.roleType, list);
  GameObjData* s = GameObjQuery::GetRoleByID(o.uniqueID, list);
  if (!e || !s) return 0;
  int ew = e->szBody().width;
  int sw = s->szBody().width;
  int f = o.FaceTo();
  int x = o.pos.x;
  int ex = e->gameObjPropery.pos.x;
  // Aims for the far side of the enemy, half of both widths past it, less _vX. With x 0, ex 100,
  // widths of 40 and _vX 0, an unflipped object gets 140.
  int d = (ew / 2 + sw / 2 - o._vX) * f + ex - x;
  int limit;
  bool beyond;
  if (o.isflipX) {
    limit = Fps::VIEW_WALLLBLOCK + ew / 2 + sw / 2;
    beyond = limit - x > d;
  } else {
    limit = Fps::MAX_LENGTH - Fps::VIEW_WALLLBLOCK - ew / 2 - sw / 2;
    beyond = limit - x < d;
  }
  if (!beyond) return f * d;
  // The wall cuts the move short, so the enemy is shifted back by the overshoot: a limit of 120
  // against a d of 140 moves it by -20 and keeps the spacing.
  e->gameObjPropery._frameMoveX = e->gameObjPropery.FaceTo() * (limit - d - x);
  return f * (limit - x);
}

}  // namespace Game
