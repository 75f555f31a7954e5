#pragma once
// One effect of a role's effect file: which effect plays at a frame of an act, and how.
#include "battle/base/BattleEnums.h"

#include <optional>
#include <string>

namespace Game {

struct EffectData {
  float x = 0;                      // "efx": offset
  float y = 0;                      // "efy"
  std::optional<std::string> name;  // "ef": the effect's asset path; none without "ef"
  bool isRoleEff = true;            // "efr" != 0
  int isBlock = 1;                  // "efb"
  bool isFloor = false;             // "eff" == 1
  EffectState effectState = EffectState::Follow;  // "efs"
};

}  // namespace Game
