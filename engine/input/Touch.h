#pragma once
// One finger on the screen during a frame.
#include <cstdint>

#include "engine/Vector2.h"

namespace Engine {

enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType : std::int32_t { Direct = 0, Indirect = 1, Stylus = 2 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels
  Vector2 deltaPosition;  // moved during this frame
  TouchPhase phase = TouchPhase::Began;
  TouchType type = TouchType::Direct;
};

}  // namespace Engine
