#pragma once
// One object that a frame spawns, or one link point of a linked thrown object.
#include "battle/base/GamePos.h"

#include <string_view>

namespace Game {

struct ThrowData {
  GamePos pos;            // x and y from the data, z 0; local to the spawner (x forwards)
  std::string_view name;  // the thrown object's role id; owned by the role's data
  bool isBottom = false;  // pos is the object's foot point, not its centre
  bool isInside = false;  // kept inside the camera's view when spawned
  bool isInScreen = false;

  ThrowData() = default;
  ThrowData(int x, int y, std::string_view n, bool bottom, bool inside, bool inScreen)
      : pos(x, y, 0), name(n), isBottom(bottom), isInside(inside), isInScreen(inScreen) {}
};

}  // namespace Game
