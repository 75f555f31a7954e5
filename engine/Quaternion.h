#pragma once
// A rotation, as a unit quaternion.
#include "engine/Vector3.h"

namespace Engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {}; }
  // A rotation of `degrees` around `axis` (need not be of unit length).
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotations around z, then x, then y, in degrees.
  static Quaternion Euler(float x, float y, float z);
  // The angles Euler would take to make this rotation, each in [0, 360).
  Vector3 EulerAngles() const;

  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  constexpr Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace Engine
