#pragma once
// A character body as a scriptable fake: Move shifts its object by the motion, with no collision.
// `isGrounded` is set by the test, or follows a flat ground when `groundHeight` is set: the body
// never sinks below it and is grounded while standing on it. Every move is recorded.
// The records keep the newest entries only (Journal.h).
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Engine::World {

class CharacterController : public Component {
 public:
  CharacterController() = default;
  CharacterController(const CharacterController& other)
      : Component(other), height(other.height), radius(other.radius), isGrounded(other.isGrounded),
        groundHeight(other.groundHeight) {}

  float height = 2, radius = 0.5f;
  bool isGrounded = true;
  std::optional<float> groundHeight;

  void Move(Vector3 motion);
  std::vector<Vector3> moves;
};

}  // namespace Engine::World
