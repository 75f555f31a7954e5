#pragma once
// A point or direction on the screen or in a plane.
#include <cmath>

#include "engine/Vector3.h"

namespace Engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // The x and y of a point in space.
  constexpr explicit Vector2(Vector3 v) : x(v.x), y(v.y) {}
  constexpr Vector3 To3(float z = 0) const { return {x, y, z}; }

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr bool operator==(const Vector2&) const = default;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // Component by component.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
  constexpr float SqrMagnitude() const { return Dot(*this, *this); }
  float Length() const { return std::sqrt(Dot(*this, *this)); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  // Of length 1; a vector too short to normalise (length up to 1e-5) gives (0, 0).
  Vector2 Normalized() const {
    float length = Length();
    return length > 1e-5f ? *this / length : Vector2{};
  }
};

}  // namespace Engine
