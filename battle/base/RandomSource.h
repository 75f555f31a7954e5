#pragma once
// The randomness the battle side draws from: integers uniform in [min, max) from one seedable
// generator shared by the process. The simulation itself draws nothing; the computer opponent
// draws every choice from RandomSource::Shared(). The app installs the engine's generator (seeded
// from the clock, never by the battle); tools and tests seed the built-in one, so an AI battle is
// reproduced by its seed. Main thread only, like the battle.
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

// A small, fast generator with a fixed algorithm (xoshiro128**, seeded through splitmix64), so a
// seed gives the same draws on every build. Range rejects the biased tail: exactly uniform.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed) override {
    for (std::uint32_t& word : s_) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = std::uint32_t((z ^ (z >> 31)) >> 16);
    }
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the one state the generator cannot leave
  }

  int Range(int min, int max) override {
    std::uint32_t x = Next();
    if (max <= min) return min;
    std::uint32_t span = std::uint32_t(max) - std::uint32_t(min);
    std::uint64_t m = std::uint64_t(x) * span;
    if (std::uint32_t(m) < span) {
      std::uint32_t threshold = (0u - span) % span;
      while (std::uint32_t(m) < threshold) m = std::uint64_t(Next()) * span;
    }
    return int(std::uint32_t(min) + std::uint32_t(m >> 32));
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

 private:
  static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  std::uint32_t s_[4];
};

inline RandomSource& RandomSource::Shared() {
  static SeededRandom builtIn;
  return installed_ ? *installed_ : builtIn;
}

}  // namespace Game
