#pragma once
// The questions the step, the move matcher, the motion curves and the AI ask about battle objects
// and the object list: who the enemy is, who has an id, distances, walls, thrown objects, power,
// the previous act and whether a state can be hit. They read and change nothing; the stepper
// (GameLogicManager) keeps the same names as forwards. The three list walks that every logic frame
// runs for every object are inline.
#include "battle/base/BattleEnums.h"
#include "battle/step/GameObjData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct GameObjQuery {
  // The first role of another side, or null; null too when the list has fewer than two objects.
  static GameObjData* GetEnemy(RoleType type, const GameObjList& gameObjList) {
    if (gameObjList.size() < 2) return nullptr;
    for (const auto& obj : gameObjList) {
      const GameObjPropery& p = obj->gameObjPropery;
      if (p.roleType != type && HasKind(p.roleSubType, RoleSubType::RoleSubTypeRole)) return obj.get();
    }
    return nullptr;
  }
  // The objects of another side whose kind has a bit in kind, in list order, into out (cleared
  // first). Empty when the list has fewer than two objects.
  static void CollectEnemies(RoleType type, const GameObjList& gameObjList, RoleSubType kind,
                             std::vector<GameObjData*>& out) {
    out.clear();
    if (gameObjList.size() < 2) return;
    for (const auto& obj : gameObjList) {
      const GameObjPropery& p = obj->gameObjPropery;
      if (p.roleType != type && HasKind(p.roleSubType, kind)) out.push_back(obj.get());
    }
  }
  static GameObjData* GetRoleByID(std::uint32_t uniqueID, const GameObjList& gameObjList) {
    for (const auto& obj : gameObjList) {
      if (obj->gameObjPropery.uniqueID == uniqueID) return obj.get();
    }
    return nullptr;
  }
  // 1 when the enemy is to the right (+x), -1 to the left, the facing sign when level.
  static int BesideTo(const GameObjData& objData, const GameObjData& enemyObjData);
  // The gap between the two bodies' pushing boxes along x (negative when they overlap).
  static int BodyDistance(const GameObjData& objData, const GameObjData& enemyData);
  // Whether the wall behind the object is nearer than wallDistance hundred logic units.
  static bool WallDistance(const GameObjData& objData, int wallDistance);
  static bool NearThrow(const GameObjData& objData, const GameObjList& gameObjList, int nearDis);
  static bool OnlyNearThrow(const GameObjData& objData, const GameObjList& gameObjList, int nearDis);
  static bool IsEnemyAtk(const GameObjData& objData, const GameObjList& gameObjList);
  // Whether the object has power percent of its maximum power.
  static bool EnoughPower(const GameObjData& objData, int power);
  static bool HasThrow(const GameObjList& gameObjList, std::uint32_t uniqueID, const std::vector<std::string>& strThrow);
  // Whether the act before the current one was sAniName.
  static bool Was(const GameObjData& objData, std::string_view sAniName);
  static bool CanBeHit(int beHitInvincible, RoleState beHitState, AtkRangeState hitRoleAtkRangeState,
                       HitState hitState, TrueFalseState atkFlr);

 private:
  static bool HasKind(RoleSubType kind, RoleSubType wanted) { return (int(kind) & int(wanted)) != 0; }
};

}  // namespace Game
