#pragma once
// The randomness the battle side draws from: integers uniform in [min, max) from one seedable
// generator shared by the process. The simulation itself draws nothing; the computer opponent
// draws every choice from RandomSource::Shared(). The app installs the engine's generator (seeded
// from the clock, never by the battle); tools and tests seed the built-in one, so an AI battle is
// reproduced by its seed. Main thread only, like the battle.
#include "rng/Xoshiro128.h"

#include <cstdint>

namespace Game {

class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // An integer uniform in [min, max); min when max <= min. Every call consumes one draw.
  virtual int Range(int min, int max) = 0;
  virtual void Seed(std::uint64_t seed) = 0;

  // The process-wide generator: the built-in SeededRandom until another is installed.
  static RandomSource& Shared();
  // Installs the generator that Shared() returns (not owned: it must outlive its use);
  // null puts the built-in one back.
  static void SetShared(RandomSource* source) { installed_ = source; }

 private:
  static inline RandomSource* installed_ = nullptr;
};

// The built-in generator: the core's one xoshiro128** (rng/Xoshiro128.h), so a seed gives the same
// draws on every build, and the same as the engine's generator seeded alike.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed = 1) : generator_(seed) {}

  void Seed(std::uint64_t seed) override { generator_.Seed(seed); }
  int Range(int min, int max) override { return generator_.Range(min, max); }
  std::uint32_t Next() { return generator_.Next(); }

 private:
  Rng::Xoshiro128 generator_;
};

inline RandomSource& RandomSource::Shared() {
  static SeededRandom builtIn;
  return installed_ ? *installed_ : builtIn;
}

}  // namespace Game
