#include "engine/world/CharacterController.h"

#include "engine/SceneObject.h"

namespace Engine::World {

void CharacterController::Move(Vector3 motion) {
  moves.push_back(motion);
  SceneObject& o = sceneObject();
  Vector3 p = o.Position() + motion;
  if (groundHeight) {
    if (p.y <= *groundHeight) p.y = *groundHeight;
    isGrounded = p.y <= *groundHeight;
  }
  o.SetPosition(p);
}

}  // namespace Engine::World
