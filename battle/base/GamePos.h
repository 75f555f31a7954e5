#pragma once
// An integer point in logic units: x grows to the right along the stage, y upwards, the floor is
// y = 0. Arithmetic is 32-bit with wrap; division truncates and a division by 0 gives 0.
#include "battle/base/IntMath.h"

namespace Game {

struct GamePos {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr GamePos() = default;
  constexpr GamePos(int nx, int ny, int nz) : x(nx), y(ny), z(nz) {}

  static const GamePos zero;

  constexpr void setPoint(int nx, int ny, int nz) {
    x = nx;
    y = ny;
    z = nz;
  }
  constexpr int GetHashCode() const { return x + y + z; }
  constexpr bool Equals(const GamePos& other) const { return *this == other; }
  int getLength() const;
  int getDistance(const GamePos& other) const;

  friend constexpr bool operator==(const GamePos&, const GamePos&) = default;
  friend constexpr GamePos operator+(GamePos a, GamePos b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr GamePos operator-(GamePos a, GamePos b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr GamePos operator*(GamePos a, int k) { return {a.x * k, a.y * k, a.z * k}; }
  friend constexpr GamePos operator*(int k, GamePos a) { return a * k; }
  friend constexpr GamePos operator/(GamePos a, int k) { return {IntDiv(a.x, k), IntDiv(a.y, k), IntDiv(a.z, k)}; }
};

inline constexpr GamePos GamePos::zero{};

}  // namespace Game
