#pragma once
// What one battle object should look like in one snapshot of the battle view.
#include <cstdint>
#include <string>

#include "battle/base/GamePos.h"
#include "engine/Vector3.h"

namespace GameView {

struct RoleViewProperty {
  std::uint32_t curFrame = 0;  // the object's own frame counter
  std::string sActName;
  int actIndex = 0;
  int depth = 0;  // render layer
  bool isFlipX = false;
  int rotationY = 0;  // degrees, held pose
  int rotationZ = 0;  // hundredths of a degree, held pose
  Engine::Vector3 vecRotation;  // local Euler angles, degrees
  bool isShake = false;
  int scale = 100;  // percent
  Game::GamePos pos;
  int BaoAddFrame = 0;  // flash frames (set by the scripts only)
};

}  // namespace GameView
