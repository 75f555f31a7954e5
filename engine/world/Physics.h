#pragma once
// Physics as a scriptable fake: axis-aligned box colliders placed in the scene and straight
// raycasts against them. No bodies, forces or rotated shapes: a collider's box is its centre and
// size, offset by its object's world position and scaled by its world scale. Every raycast is
// recorded in Physics::casts.
// The records keep the newest entries only (Journal.h).
#include <limits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector3.h"

namespace Engine::World {

class BoxCollider : public Component {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider& other) : Component(other), center(other.center), size(other.size) {}
  Vector3 center;
  Vector3 size = Vector3::One();
  void OnEnable() override;
  void OnDisable() override;
};

struct RaycastHit {
  Vector3 point;
  float distance = 0;
  Handle<BoxCollider> collider;
};

struct Ray {
  Vector3 origin, direction;
};

class Physics {
 public:
  // The nearest collider that the ray from `origin` along `direction` meets within `maxDistance`
  // (a ray starting inside a box hits it at distance 0). False, and `hit` untouched, when none.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  static bool Raycast(Ray ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance);
  }
  struct Cast {
    Vector3 origin, direction;
    float maxDistance;
  };
  static inline std::vector<Cast> casts;
};

}  // namespace Engine::World
