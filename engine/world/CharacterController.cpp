/*
 * Shifts an object by a motion and holds it at or above an optional ground height.
 */
#include "engine/world/CharacterController.h"

#include "engine/SceneObject.h"
#include "engine/world/Journal.h"

namespace Engine::World {

void CharacterController::Move(Vector3 motion) {
  Note(moves, motion);
  SceneObject& o = sceneObject();
  Vector3 p = o.Position() + motion;
  if (groundHeight) {
    // With ground at 0, a fall from 0.3 by 0.5 ends at 0, grounded.
    if (p.y <= *groundHeight) p.y = *groundHeight;
    isGrounded = p.y <= *groundHeight;
  }
  o.SetPosition(p);
}

}  // namespace Engine::World
