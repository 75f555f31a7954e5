#pragma once
// The battle side's random source over the engine's shared generator: what the app installs with
// Game::RandomSource::SetShared at start-up, so the computer opponent draws from the engine's
// generator (seeded from the clock in the app, by the test in tests).
#include "battle/base/RandomSource.h"
#include "engine/Random.h"

namespace App {

class EngineRandomSource final : public Game::RandomSource {
 public:
  explicit EngineRandomSource(Engine::Random& random) : random_(random) {}

  int Range(int min, int max) override { return random_.Range(min, max); }
  void Seed(std::uint64_t seed) override { random_.Seed(seed); }

 private:
  Engine::Random& random_;
};

}  // namespace App
