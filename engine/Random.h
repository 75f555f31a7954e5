#pragma once
// The shared random generator (xoshiro128**, seeded through splitmix64).
//
// The app seeds it from the clock; tests seed it and get the same sequence on every machine.
#include <cstdint>

namespace Engine {

class Random {
 public:
  explicit Random(std::uint64_t seed) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // An int in [min, max), without bias; min when max <= min.
  int Range(int min, int max);
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // A float in [0, 1], both ends included.
  float Value();
  std::uint32_t Next();

 private:
  std::uint32_t Below(std::uint32_t bound);  // [0, bound), bound > 0
  std::uint32_t state_[4];
};

}  // namespace Engine
