#pragma once
// The two questions the hit pass asks when an attack overlaps an object: does the target withstand
// it (HitDefence), and which reaction act and motion does it take (HitType). The rules read the
// attacker's running frame record (hit state, hit position, knock-back and stun extras) and the
// target's posture and state, request the reaction act on the target, arm or start its motion
// and set its stun count. In every pair hitObjData is the attacker and enemyObjData the target.
#include "battle/base/BattleEnums.h"
#include "battle/base/GamePos.h"

#include <string>
#include <string_view>

namespace Game {

class GameObjData;

class HitLogic {
 public:
  static bool HitDefence(const GameObjData& hitObjData, const GameObjData& enemyObjData, int hitlv);
  static void HitType(bool block, GameObjData& hitObjData, GameObjData& enemyObjData);

  static void Blocking(GameObjData& hitObjData, GameObjData& enemyObjData);
  static void HitBlockGround(GameObjData& hitObjData, GameObjData& enemyObjData, std::string_view act);
  static void HitBlockAir(GameObjData& hitObjData, GameObjData& enemyObjData, std::string_view act);
  static void HitAir(GameObjData& hitObjData, GameObjData& enemyObjData, std::string_view act, bool bLimit);
  static void HitGround(GameObjData& hitObjData, GameObjData& enemyObjData, std::string_view act);
  static void HitFallHard(GameObjData& hitObjData, GameObjData& enemyObjData);
  static void ForceToMirror(const GameObjData& hitObjData, GameObjData& enemyObjData);
  static std::string_view GoHitBack(const GameObjData& hitObjData, const GameObjData& enemyObjData);
  static std::string_view GoHitBackHard(const GameObjData& hitObjData, const GameObjData& enemyObjData);

  // +1 when the two face opposite ways, -1 when they face the same way.
  static int HitDirection(const GameObjData& objData, const GameObjData& enemyObjData);
  // +1 when the first stands left of the second, -1 right of it, its facing when level.
  static int BesideTo(const GameObjData& objData, const GameObjData& enemyObjData);
  // Does a target in posture EnemyBodyState cover an attack of that range?
  static bool BodyStateAtkRangeState(AtkRangeState hitRoleAtkRangeState, BodyState EnemyBodyState);

  static GamePos HitGroundVector(int hitX, int direction);
  static GamePos HitAirVector(int hitY, int hitX, int direction, bool bLimit, int atkPosY, int enemyPosY,
                              bool& isGround);
  static GamePos hitVector(HitState hitType, bool isEnemyInAir, int hitY, int hitX, int direction, int atkPosY,
                           int enemyPosY);
  static int HitHardSpeedCount(HitState hitType, HitPosState hitPosState, bool isEnemyInAir, int hitY, int hitX,
                               int direction, int atkPosY, int enemyPosY, int exHard);
  static int HitHardCount(HitState hitType, HitPosState hitPosState, bool isEnemyInAir, int hitY, int hitX,
                          int direction, int atkPosY, int enemyPosY, int exHard);
  static int RecoverHit(HitState hitType, HitPosState hitPosState, bool isEnemyInAir);
  static int HitDis(int hitX, int frameCount);
};

}  // namespace Game
