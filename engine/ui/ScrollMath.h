#pragma once
// The sums that scroll views share: the rubber band past an edge and one frame of released
// content on one axis (with the engine's damped spring).
#include <algorithm>
#include <cmath>

#include "engine/Damping.h"

namespace Engine::UI {

// How far content pulled `overStretching` past an edge of a view of `viewSize` shows.
inline float RubberDelta(float overStretching, float viewSize) {
  if (!(viewSize > 0)) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// One frame of released content on one axis: pulled back by `offset` (the correction into the
// view) with the spring when elastic, else gliding on by inertia (the velocity times
// decelerationRate every second, stopping below 1 unit a second), else stopped.
inline float ReleasedStep(float position, float offset, float& velocity, bool elastic, bool inertia,
                          float decelerationRate, float smoothTime, float dt) {
  if (elastic && offset != 0) {
    float speed = velocity;
    position = SmoothDamp(position, position + offset, speed, smoothTime, dt);
    velocity = std::fabs(speed) < 1 ? 0 : speed;
  } else if (inertia) {
    float v = velocity * std::pow(decelerationRate, dt);
    velocity = std::fabs(v) < 1 ? 0 : v;
    position += velocity * dt;
  } else {
    velocity = 0;
  }
  return position;
}

}  // namespace Engine::UI
