#include "engine/Quaternion.h"

#include <numbers>

namespace Engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  float length = axis.Length();
  if (length == 0) return Identity();
  float half = degrees * std::numbers::pi_v<float> / 360.0f;
  float s = std::sin(half) / length;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

}  // namespace Engine
