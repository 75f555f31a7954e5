#pragma once
// Calls onTouchBegan on every frame in which the first touch on the screen has just begun.
#include <functional>

#include "engine/Component.h"

namespace Game {

class KTouch : public Engine::Component {
 public:
  std::function<void()> onTouchBegan;
  void OnFrame() override;
};

}  // namespace Game
