#pragma once
// Small shared pieces of the computer opponent's rules (private to battle/ai).
#include "battle/base/BattleEnums.h"
#include "battle/step/GameObjData.h"

#include <cstdint>
#include <string_view>

namespace Game::ai {

// The gap between two bodies: |x1 - x2| - w1/2 - w2/2.
inline int Gap(const GameObjData& a, const GameObjData& b) {
  int d = a.gameObjPropery.pos.x - b.gameObjPropery.pos.x;
  if (d < 0) d = -d;
  return d - a.szBody().width / 2 - b.szBody().width / 2;
}

// A key word in which key k holds state s and every other key is up.
inline std::uint32_t Word(int key, int state) { return std::uint32_t(state) << (2 * key); }

// The physical keys towards and away from the enemy.
inline int ForwardKey(const GameObjData& o) { return o.gameObjPropery.isRightSideByEnemy ? 1 : 0; }
inline int BackKey(const GameObjData& o) { return o.gameObjPropery.isRightSideByEnemy ? 0 : 1; }

// A hit state that strikes: neither unset nor "none".
inline bool Strikes(HitState s) { return s != HitState::UnDefine && s != HitState::HitNone; }

// The act an object is about to play or plays: its pending act when it has one.
inline const std::string& ActOf(const GameObjData& o) {
  const GameObjPropery& p = o.gameObjPropery;
  return p.sNextActName.empty() ? p.sActName : p.sNextActName;
}

}  // namespace Game::ai
