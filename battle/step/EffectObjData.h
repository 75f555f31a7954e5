#pragma once
// The view's record of one effect request: the arguments of the battle's effect event.
#include "battle/base/BattleEnums.h"
#include "battle/base/GamePos.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

struct EffectObjData {
  std::uint32_t curRoleIndex = 0;
  GamePos pos;
  float efX = 0;
  float efY = 0;
  int layerIndex = 0;
  std::string sActName;  // the owner's act
  std::string sName;     // the effect
  bool isFlipx = false;
  bool isRoleEff = false;
  int isBlock = 0;
  EffectState effectState = EffectState::Follow;
  std::uint32_t uniqueID = 0;  // the owner
  int rotation = 0;

  void Init(std::string_view name, std::uint32_t owner, std::uint32_t roleIndex, bool flipx, GamePos position,
            float x, float y, int layer, std::string_view actName, bool roleEff, EffectState state, int rot,
            int block) {
    sName = name;
    uniqueID = owner;
    curRoleIndex = roleIndex;
    isFlipx = flipx;
    pos = position;
    efX = x;
    efY = y;
    layerIndex = layer;
    sActName = actName;
    isRoleEff = roleEff;
    effectState = state;
    rotation = rot;
    isBlock = block;
  }
};

}  // namespace Game
