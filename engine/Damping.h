#pragma once
// Critically damped following: a value (or an angle) moved towards its target like a spring that
// settles in about `smoothTime` seconds, without overshoot. `velocity` carries from call to call.
#include <algorithm>
#include <cmath>

namespace Engine {

// Never past the target; a frame of no time changes nothing.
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

// The same for angles in degrees, the short way round.
inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  float delta = std::fmod(target - current, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return SmoothDamp(current, current + delta, velocity, smoothTime, dt);
}

}  // namespace Engine
