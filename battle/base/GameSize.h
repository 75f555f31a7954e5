/*
 * Holds a width and height pair whose operators treat the two fields separately and return a new
 * value, leaving their operands unchanged.
 */
#pragma once
// An integer size in logic units (32-bit with wrap; division truncates, by 0 gives 0).
#include "battle/base/IntMath.h"

namespace Game {

struct GameSize {
  int width = 0;
  int height = 0;

  constexpr GameSize() = default;
  constexpr GameSize(int w, int h) : width(w), height(h) {}

  // Only declared here, because the type is still incomplete inside its own body; the constexpr
  // definition follows the struct.
  static const GameSize zero;

  constexpr void setSize(int w, int h) {
    width = w;
    height = h;
  }
  // Equal sizes hash alike, but so do others: 3 by 5 and 5 by 3 both give 8.
  constexpr int GetHashCode() const { return width + height; }
  constexpr bool Equals(const GameSize& other) const { return *this == other; }

  friend constexpr bool operator==(const GameSize&, const GameSize&) = default;
  friend constexpr GameSize operator+(GameSize a, GameSize b) { return {a.width + b.width, a.height + b.height}; }
  // Negative results are kept: {3,5} - {4,1} is {-1,4}.
  friend constexpr GameSize operator-(GameSize a, GameSize b) { return {a.width - b.width, a.height - b.height}; }
  friend constexpr GameSize operator*(GameSize a, int k) { return {a.width * k, a.height * k}; }
  friend constexpr GameSize operator*(int k, GameSize a) { return a * k; }
  friend constexpr GameSize operator/(GameSize a, int k) { return {IntDiv(a.width, k), IntDiv(a.height, k)}; }
};

inline constexpr GameSize GameSize::zero{};

}  // namespace Game
