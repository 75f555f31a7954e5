#pragma once
// A colour with channels from 0 to 1.
namespace App {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace App
