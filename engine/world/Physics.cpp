/*
 * Answers raycasts by testing the ray against the box of each enabled collider and keeping the
 * nearest hit. Colliders put themselves in a shared registry on enable and leave it on disable.
 * Boxes are rebuilt from the object's current position and scale on every cast, so a moved object
 * needs no update call.
 */
#include "engine/world/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/world/Journal.h"
#include "engine/world/Registry.h"

namespace Engine::World {

void BoxCollider::OnEnable() { Registry<BoxCollider>::Join(*this); }
void BoxCollider::OnDisable() { Registry<BoxCollider>::Leave(*this); }

namespace {

// The entry distance of the ray into the box [lo, hi] (the slab method), or -1 when it misses.
float Enter(Vector3 o, Vector3 d, Vector3 lo, Vector3 hi) {
  // Starting near at 0 makes a box behind the ray a miss and a start inside a box distance 0.
  float near = 0, far = std::numeric_limits<float>::infinity();
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
  for (int a = 0; a < 3; ++a) {
    // A parallel ray never crosses these two faces, so it only has to start between them; dividing
    // here could give NaN.
    if (ds[a] == 0) {
      if (os[a] < los[a] || os[a] > his[a]) return -1;
      continue;
    }
    float t1 = (los[a] - os[a]) / ds[a], t2 = (his[a] - os[a]) / ds[a];
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    if (near > far) return -1;
  }
  return near;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) {
  Note(casts, Cast{origin, direction, maxDistance});
  float length = direction.Length();
  // Written as a negation so that a NaN maxDistance is refused too.
  if (length == 0 || !(maxDistance >= 0)) return false;
  Vector3 d = direction * (1 / length);
  BoxCollider* best = nullptr;
  float bestDistance = maxDistance;
  for (BoxCollider* c : Registry<BoxCollider>::Live()) {
    if (!c->IsActiveAndEnabled()) continue;
    SceneObject& o = c->sceneObject();
    Vector3 scale = o.LossyScale();
    Vector3 centre = o.Position() + Vector3::Scale(c->center, scale);
    Vector3 half = Vector3::Scale(c->size, scale) * 0.5f;
    // A negative scale gives a negative half size, which would swap the box's corners.
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    float t = Enter(origin, d, centre - half, centre + half);
    if (t >= 0 && t <= bestDistance) {
      best = c;
      bestDistance = t;
    }
  }
  if (!best) return false;
  hit = {origin + d * bestDistance, bestDistance, Handle<BoxCollider>(*best)};
  return true;
}

}  // namespace Engine::World
