/*
 * Stateless helpers: they ask the animator, the input or the current runtime afresh on each call
 * and keep nothing of their own in between.
 */
#include "platform/scenes/SceneUtil.h"

#include <cmath>
#include <numbers>

#include "engine/Runtime.h"

namespace Pax::Scenes {

void Play(Engine::Animator* animator, std::string_view state) {
  if (animator && !state.empty() && animator->CurrentState() != state) animator->Play(state);
}

bool FacingOf(Engine::Vector3 direction, Engine::Quaternion& rotation) {
  // `rotation` stays as it was when there is no direction.
  if (direction.x == 0 && direction.z == 0) return false;
  // x comes first, so yaw 0 looks along +z: the direction (1, 0, 0) gives 90 degrees.
  float yaw = std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
  rotation = Engine::Quaternion::Euler(0, yaw, 0);
  return true;
}

void Face(Engine::SceneObject& body, Engine::Vector3 direction) {
  Engine::Quaternion r;
  if (FacingOf(direction, r)) body.SetRotation(r);
}

bool JumpHeld(Engine::Input& input) {
  if (!input.FindAxis("Jump")) input.SetAxis({"Jump", Engine::KeyCode::None, Engine::KeyCode::Space});
  return input.GetButton("Jump");
}

Engine::SceneObject* MainCamera() { return Engine::Runtime::Current().FindWithTag("MainCamera"); }

}  // namespace Pax::Scenes
