// The battle's random source: seeded draws, empty ranges, uniformity and the installed generator.
#include "battle/base/RandomSource.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Game {
namespace {

TEST(RandomSource, SameSeedSameDrawsAndEveryDrawInRange) {
  SeededRandom a(42), b(42), c(43);
  std::vector<int> fromA, fromC;
  for (int i = 0; i < 1000; ++i) {
    int v = a.Range(-5, 7);
    ASSERT_GE(v, -5);
    ASSERT_LT(v, 7);
    ASSERT_EQ(v, b.Range(-5, 7));
    fromA.push_back(v);
    fromC.push_back(c.Range(-5, 7));
  }
  EXPECT_NE(fromA, fromC);
  a.Seed(42);
  EXPECT_EQ(a.Range(-5, 7), fromA[0]);
}

TEST(RandomSource, EmptyRangeGivesMinAndStillConsumesADraw) {
  SeededRandom a(7), b(7);
  EXPECT_EQ(a.Range(3, 3), 3);
  EXPECT_EQ(a.Range(10, -10), 10);
  b.Next();
  b.Next();
  EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
  // The widest range does not overflow.
  for (int i = 0; i < 100; ++i) a.Range(-2147483647 - 1, 2147483647);
}

TEST(RandomSource, DrawsAreUniform) {
  // 60000 draws over 6 values: each count within 5% of 10000 (about 5 standard deviations).
  SeededRandom r(1);
  std::array<int, 6> counts{};
  for (int i = 0; i < 60000; ++i) ++counts[r.Range(0, 6)];
  for (int n : counts) EXPECT_NEAR(n, 10000, 500);
}

TEST(RandomSource, SharedIsTheBuiltInUntilAnotherIsInstalled) {
  SeededRandom mine(5);
  RandomSource& builtIn = RandomSource::Shared();
  RandomSource::SetShared(&mine);
  EXPECT_EQ(&RandomSource::Shared(), &mine);
  RandomSource::SetShared(nullptr);
  EXPECT_EQ(&RandomSource::Shared(), &builtIn);
}

}  // namespace
}  // namespace Game
