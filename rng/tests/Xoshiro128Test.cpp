// The one generator: its draws for known seeds, and the battle's random source and the engine's
// generator giving the same numbers for the same seed.
#include "rng/Xoshiro128.h"

#include "battle/base/RandomSource.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The draws recorded AI battles were played with: a change of algorithm or seeding shows here.
TEST(Xoshiro128, KnownDrawsOfKnownSeeds) {
  Rng::Xoshiro128 one(1);
  std::vector<std::uint32_t> next;
  for (int i = 0; i < 4; ++i) next.push_back(one.Next());
  EXPECT_EQ(next, (std::vector<std::uint32_t>{2943155826u, 1435906870u, 2689933960u, 548423751u}));

  Rng::Xoshiro128 r(12345);
  EXPECT_EQ(r.Range(0, 100), 21);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(-1000, 1000), -699);
  EXPECT_EQ(r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), -622379526);
}

// Ranges as the computer opponent asks for them, empty and widest ones included.
const std::vector<std::pair<int, int>> kRanges = {
    {0, 100}, {20, 40}, {5, 5}, {10, -10}, {0, 1}, {-1000, 1000}, {0, 7},
    {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, {0, 3}};

TEST(Xoshiro128, TheBattleSourceAndTheEngineGeneratorDrawAlike) {
  for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{42}, ~std::uint64_t{0}}) {
    Game::SeededRandom battle(seed);
    Engine::Random engine(seed);
    for (int round = 0; round < 200; ++round) {
      for (auto [min, max] : kRanges) {
        ASSERT_EQ(battle.Range(min, max), engine.Range(min, max)) << "seed " << seed << " [" << min << ", " << max << ")";
      }
      ASSERT_EQ(battle.Next(), engine.Next()) << "seed " << seed;
    }
    // Reseeding starts both over alike.
    battle.Seed(seed + 1);
    engine.Seed(seed + 1);
    EXPECT_EQ(battle.Range(0, 1000000), engine.Range(0, 1000000));
  }
}

}  // namespace
