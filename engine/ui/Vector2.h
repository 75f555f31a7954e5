#pragma once
// A point or direction on the screen or in a rect's plane.
#include <cmath>

#include "engine/Vector3.h"

namespace Engine::UI {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr explicit Vector2(Vector3 v) : x(v.x), y(v.y) {}
  constexpr Vector3 To3(float z = 0) const { return {x, y, z}; }

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
  constexpr bool operator==(const Vector2&) const = default;

  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SqrMagnitude()); }
  // Of length 1; a vector too short to normalise (length up to 1e-5) gives (0, 0).
  Vector2 Normalized() const {
    float length = Length();
    return length > 1e-5f ? *this / length : Vector2{};
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
};

// A rectangle by its lower-left corner and size (y grows upwards).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // Edges included.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// A colour, channels 0 to 1. Colours compare equal within 1e-10 per channel.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  bool operator==(const Color& o) const {
    auto near = [](float p, float q) { return std::fabs(static_cast<double>(p) - q) <= 1e-10; };
    return near(r, o.r) && near(g, o.g) && near(b, o.b) && near(a, o.a);
  }
};

// A finite value, or `fallback` for NaN and the infinities: what keeps a bad number out of a rect.
inline float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

}  // namespace Engine::UI
