#pragma once
// Single-finger swipes that start in the centred zone of 40 % of the screen's width and height
// become unit steps: the first 50 pixels lock the swipe to the vertical (a first movement between
// 45 and 135 degrees from the x axis) or the horizontal axis, then every movement of more than 10
// pixels sends one step of -1 or +1 along the locked axis. Nothing while the touch is a UI touch
// (ARUtils::IsTouchUI) or when not exactly one finger is down. The zone follows the screen's size.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/ui/UnsharedEvent.h"

namespace Game {

struct StepInt2 {
  std::int32_t x = 0, y = 0;
  bool operator==(const StepInt2&) const = default;
};

class ARTouchMove : public Engine::Component {
 public:
  enum class MoveDirection : std::int32_t { Horizotal = 1, Vertical = 2 };

  static constexpr float PI14 = 0.7853982f, PI34 = 2.3561945f, WidthScale = 0.4f, HeightScale = 0.4f;

  Engine::Vector2 touchBeganPos, moveBeganPos, secondTouchBeganPos;
  bool isMove = false, isStart = false;
  Engine::UI::UnsharedEvent<StepInt2> onMoveCallback;
  MoveDirection direction = MoveDirection::Horizotal;
  StepInt2 moveVector;
  Engine::Vector2 min, max;
  std::int32_t i = 0;

  void OnCreate() override;
  void OnFrame() override;

 private:
  void ComputeZone();
  int zoneWidth_ = -1, zoneHeight_ = -1;
};

}  // namespace Game
