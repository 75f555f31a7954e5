#pragma once
// The one random generator of the core: xoshiro128** seeded through splitmix64, a fixed algorithm,
// so a seed gives the same draws on every build and machine. The battle's random source and the
// engine's shared generator both draw from it: seeded alike, the two give the same numbers, so the
// computer opponent draws the same whichever of them the process installs.
//
// Seeding: each of the four state words takes bits 16 to 47 of one splitmix64 output (the seeding
// that recorded AI battles were played with). Range consumes exactly one draw for an empty range,
// and one or more (rejecting the biased tail) otherwise: exactly uniform.
#include <cstdint>

namespace Rng {

class Xoshiro128 {
 public:
  explicit Xoshiro128(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed) {
    for (std::uint32_t& word : s_) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = std::uint32_t((z ^ (z >> 31)) >> 16);
    }
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the one state the generator cannot leave
  }

  std::uint32_t Next() {
    std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
  }

  // Uniform in [0, bound) for bound > 0 (multiply and reject the biased tail).
  std::uint32_t Below(std::uint32_t bound) {
    std::uint64_t m = std::uint64_t(Next()) * bound;
    if (std::uint32_t(m) < bound) {
      std::uint32_t threshold = (0u - bound) % bound;
      while (std::uint32_t(m) < threshold) m = std::uint64_t(Next()) * bound;
    }
    return std::uint32_t(m >> 32);
  }

  // An int uniform in [min, max); min when max <= min, which still consumes one draw.
  int Range(int min, int max) {
    if (max <= min) {
      Next();
      return min;
    }
    return int(std::uint32_t(min) + Below(std::uint32_t(max) - std::uint32_t(min)));
  }

 private:
  static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  std::uint32_t s_[4];
};

}  // namespace Rng
