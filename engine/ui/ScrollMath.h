#pragma once
// The sums that scroll views share: the rubber band past an edge, a critically damped spring, and
// one frame of released content on one axis.
#include <algorithm>
#include <cmath>

namespace Engine::UI {

// How far content pulled `overStretching` past an edge of a view of `viewSize` shows.
inline float RubberDelta(float overStretching, float viewSize) {
  if (!(viewSize > 0)) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Moves `current` towards `target` like a critically damped spring taking about `smoothTime`,
// updating `velocity`; never past the target.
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
