#pragma once
// A predicted body of a battle object: its box and its role state on one frame.
#include "battle/base/BattleEnums.h"
#include "battle/base/GameRect.h"

namespace Game {

struct AIGameRect {
  GameRect rc;
  RoleState roleState = RoleState(0);

  constexpr AIGameRect() = default;
  constexpr AIGameRect(const GameRect& rect, RoleState state) : rc(rect), roleState(state) {}
  constexpr AIGameRect(const GameRect& rect, const GameRect&, RoleState state) : rc(rect), roleState(state) {}
};

}  // namespace Game
