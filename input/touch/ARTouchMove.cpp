/*
 * Turns the polled first touch into axis-locked steps. A touch that begins inside the zone sets
 * isStart, enough travel sets isMove and the direction, and later movement raises onMoveCallback;
 * an end or cancel clears both flags.
 */
#include "input/touch/ARTouchMove.h"

#include <cmath>

#include "engine/Runtime.h"
#include "input/touch/ARUtils.h"

namespace Game {

void ARTouchMove::ComputeZone() {
  zoneWidth_ = runtime().screen().Width();
  zoneHeight_ = runtime().screen().Height();
  auto w = static_cast<float>(zoneWidth_), h = static_cast<float>(zoneHeight_);
  // On a 1280x720 screen the zone runs from (384, 216) to (896, 504).
  min = {(w - WidthScale * w) / 2, (h - HeightScale * h) / 2};
  max = min + Engine::Vector2{WidthScale * w, HeightScale * h};
}

void ARTouchMove::OnCreate() { ComputeZone(); }

void ARTouchMove::OnFrame() {
  if (runtime().screen().Width() != zoneWidth_ || runtime().screen().Height() != zoneHeight_) ComputeZone();
  // IsTouchUI comes first because it also updates its own flag; after the count test it would be
  // skipped in frames without exactly one finger.
  if (ARUtils::IsTouchUI() || ARUtils::GetTouchCount() != 1) return;
  auto phase = static_cast<Engine::TouchPhase>(ARUtils::GetTouchPhase());
  Engine::Vector2 p = ARUtils::GetTouchPosition();
  switch (phase) {
    case Engine::TouchPhase::Ended:
    case Engine::TouchPhase::Canceled:
      isMove = false;
      isStart = false;
      return;
    case Engine::TouchPhase::Began:
      if (p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y) {
        touchBeganPos = p;
        isMove = false;
        isStart = true;
        moveBeganPos = p;
      }
      return;
    case Engine::TouchPhase::Moved:
      break;
    case Engine::TouchPhase::Stationary:
      return;
  }
  if (!isStart) return;
  if (!isMove) {
    if (Engine::Vector2::Distance(p, touchBeganPos) <= 50) return;
    Engine::Vector2 d = p - moveBeganPos;
    isMove = true;
    // The length is above 50 here, so the division is sound. For d = (30, 60) the angle is about
    // 1.11, which locks to vertical.
    float angle = std::acos(d.x / d.Length());
    direction = angle >= PI14 && angle <= PI34 ? MoveDirection::Vertical : MoveDirection::Horizotal;
    return;
  }
  if (Engine::Vector2::Distance(p, moveBeganPos) <= 10) return;
  Engine::Vector2 d = p - moveBeganPos;
  StepInt2 step;
  if (direction == MoveDirection::Vertical) {
    step.y = d.y < 0 ? -1 : 1;
  } else {
    step.x = d.x < 0 ? -1 : 1;
  }
  moveVector = step;
  onMoveCallback.Raise(step);
  // Measuring restarts here, so a jump of 35 pixels in one frame sends one step, not three.
  moveBeganPos = p;
}

}  // namespace Game
