#pragma once
// Rectangles and colours of the UI, and the engine's 2D vector.
#include <cmath>

#include "engine/Vector2.h"

namespace Engine::UI {

using Vector2 = Engine::Vector2;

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
