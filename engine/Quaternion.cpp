/*
 * Converts between quaternions and angles in degrees, with Euler built from three AngleAxis turns
 * and EulerAngles undoing it.
 */
#include "engine/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  float length = axis.Length();
  if (length == 0) return Identity();
  float half = degrees * std::numbers::pi_v<float> / 360.0f;
  // Dividing by the length here normalises the axis.
  float s = std::sin(half) / length;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

Vector3 Quaternion::EulerAngles() const {
  constexpr float deg = 180.0f / std::numbers::pi_v<float>;
  // Rounding can push the sine just past 1, where asin would give NaN.
  float sx = std::clamp(2 * (w * x - y * z), -1.0f, 1.0f);
  float ax = std::asin(sx) * deg;
  float ay, az;
  // With x at 90, only y - z can be recovered: y 30 and z 10 come back as 20 and 0.
  if (std::fabs(sx) > 0.9999f) {  // looking straight up or down: the roll folds into the yaw
    ay = std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z)) * deg;
    az = 0;
  } else {
    ay = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * deg;
    az = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * deg;
  }
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    return a >= 360 ? 0 : a;
  };
  return {wrap(ax), wrap(ay), wrap(az)};
}

}  // namespace Engine
