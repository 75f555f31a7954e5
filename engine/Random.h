#pragma once
// The shared random generator: the core's one xoshiro128** (rng/Xoshiro128.h), seeded alike and
// drawing alike with the battle's random source, so the computer opponent draws the same numbers
// from either.
//
// The app seeds it from the clock; tests seed it and get the same sequence on every machine.
#include <cstdint>

#include "rng/Xoshiro128.h"

namespace Engine {

class Random {
 public:
  explicit Random(std::uint64_t seed) : generator_(seed) {}
  void Seed(std::uint64_t seed) { generator_.Seed(seed); }

  // An int in [min, max), without bias; min when max <= min (which still consumes one draw).
  int Range(int min, int max) { return generator_.Range(min, max); }
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // A float in [0, 1], both ends included.
  float Value();
  std::uint32_t Next() { return generator_.Next(); }

 private:
  Rng::Xoshiro128 generator_;
};

}  // namespace Engine
