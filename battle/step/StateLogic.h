#pragma once
// The fixed classes of a role state (RoleState, -1 to 23): whether bodies pass through each other,
// which attacks can reach it, whether it is knocked back, its guard level and whether a withstood
// hit still deals full damage. A state outside the tables is reported ("状态出错") and answered
// with a fallback; nothing here throws.
#include <array>
#include <cstddef>

namespace Game {

class GameObjData;

class StateLogic {
 public:
  // 0 lets bodies pass, 1 solid, 2 passable from below.
  static int BodyThroughState(int state) { return Row(state).bodyThrough; }
  // 0 never hit, 1 always, 2..6 dodge and lying classes.
  static int CanBeHitState(int state) { return Row(state).canBeHit; }
  // 1 guarding, 2 knocked back, 3 knocked flying.
  static int HitBackState(int state) { return Row(state).hitBack; }
  // 4 full guard, 1..3 withstands up to that hit level.
  static int BeHitLVState(int state) { return Row(state).beHitLV; }
  // 1 armoured: a withstood hit deals normal damage.
  static int DmgState(int state) { return Row(state).dmg; }

  // True when the two bodies do not push each other in their current states.
  static bool IsThrough(const GameObjData& objData, const GameObjData& enemyData);

 private:
  struct StateRow {
    int bodyThrough, canBeHit, hitBack, beHitLV, dmg;
  };
  static const std::array<StateRow, 25> kStates;  // indexed by state + 1
  static const StateRow& Row(int state) {
    if (state == 0 || state < -1 || state > 23) return BadState();
    return kStates[std::size_t(state + 1)];
  }
  static const StateRow& BadState();  // reports the state and gives the fallback row
};

}  // namespace Game
