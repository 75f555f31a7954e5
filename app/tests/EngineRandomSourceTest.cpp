// The engine's generator installed as the battle side's random source draws what the built-in one
// draws for the same seed, so an AI battle goes the same way on either.
#include <gtest/gtest.h>

#include "app/random/EngineRandomSource.h"

namespace {

TEST(EngineRandomSource, InstalledItDrawsLikeTheBuiltInGenerator) {
  Engine::Random engine(1);
  App::EngineRandomSource source(engine);
  Game::SeededRandom builtIn;
  Game::RandomSource::SetShared(&source);
  for (std::uint64_t seed : {1ull, 7ull, 123456789ull}) {
    Game::RandomSource::Shared().Seed(seed);
    builtIn.Seed(seed);
    for (int i = 0; i < 200; ++i) {
      const int min = i % 7 - 3, max = i % 11 - 2;  // empty ranges too: each still takes a draw
      ASSERT_EQ(Game::RandomSource::Shared().Range(min, max), builtIn.Range(min, max)) << seed << " " << i;
    }
  }
  Game::RandomSource::SetShared(nullptr);
  EXPECT_NE(&Game::RandomSource::Shared(), &source);
}

}  // namespace
