#pragma once
// The small sums that scroll views share: the rubber band past an edge and a critically damped
// spring.
#include <algorithm>
#include <cmath>

#include "engine/Vector2.h"

namespace Pax {

// How far content pulled `overStretching` past an edge of a view of `viewSize` shows.
inline float RubberDelta(float overStretching, float viewSize) {
  if (!(viewSize > 0)) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Moves `current` towards `target` like a critically damped spring taking about `smoothTime`,
// updating `velocity`.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (!(dt > 0)) return current;
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

inline float& AxisOf(Engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float AxisOf(const Engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace Pax
