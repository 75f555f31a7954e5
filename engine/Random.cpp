#include "engine/Random.h"

namespace Engine {

float Random::Value() {
  constexpr std::uint32_t kSteps = 1u << 24;  // floats of 24 bits: every step is exact
  return static_cast<float>(generator_.Below(kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace Engine
