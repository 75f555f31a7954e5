#pragma once
// Questions about the first touch on the screen, for the scripts and the touch components.
// Phases as numbers: began 0, moved 1, stationary 2, ended 3, canceled 4.
#include <cstdint>

#include "engine/Vector2.h"

namespace Game {

class ARUtils {
 public:
  // The current touch began on a UI element (over one, with a selected object); it stays set until
  // that touch ends, and reads false in the frame in which it ends.
  static inline bool isTouchUI = false;

  static std::int32_t GetTouchCount();
  // The first touch's phase; stationary (2) when no finger is on the screen.
  static std::int32_t GetTouchPhase();
  // The first touch's position in pixels; (0, 0) when none.
  static Engine::Vector2 GetTouchPosition();
  static bool IsTouchUI();
};

}  // namespace Game
