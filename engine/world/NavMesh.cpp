/*
 * Answers navigation queries on flat rectangles and walks agents in straight lines. Surfaces are
 * in a registry while enabled; each query builds its rectangles afresh from them, so a moved or
 * resized surface counts at once, and keeps the nearest candidate. Agents do not consult the
 * surfaces: OnFrame follows only their link or destination.
 */
#include "engine/world/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/world/Journal.h"
#include "engine/world/Registry.h"

namespace Engine::World {

void NavMeshSurface::OnEnable() { Registry<NavMeshSurface>::Join(*this); }
void NavMeshSurface::OnDisable() { Registry<NavMeshSurface>::Leave(*this); }

int NavMesh::GetAreaFromName(std::string_view name) {
  constexpr std::string_view names[] = {"Walkable", "Not Walkable", "Jump", "Swim"};
  for (int i = 0; i < 4; ++i) {
    if (names[i] == name) return i;
  }
  return -1;
}

namespace {

struct Rect {
  float x0, z0, x1, z1, y;
  int area;
};

std::vector<Rect> Surfaces(int areaMask) {
  std::vector<Rect> out;
  for (NavMeshSurface* s : Registry<NavMeshSurface>::Live()) {
    // The area becomes a shift count below, and shifting a 32-bit value by a count outside 0 to 31
    // is undefined.
    if (!s->IsActiveAndEnabled() || s->area < 0 || s->area > 31) continue;
    // Mask 9 takes areas 0 and 3; AllAreas, -1, has every bit set.
    if (!(static_cast<std::uint32_t>(areaMask) & (1u << s->area))) continue;
    Vector3 p = s->sceneObject().Position();
    float hx = std::fabs(s->size.x) / 2, hz = std::fabs(s->size.y) / 2;
    out.push_back({p.x - hx, p.z - hz, p.x + hx, p.z + hz, p.y, s->area});
  }
  return out;
}

float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

}  // namespace

bool NavMesh::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask) {
  float best = std::numeric_limits<float>::infinity();
  for (const Rect& r : Surfaces(areaMask)) {
    // Clamping x and z gives the rectangle's nearest point: for a 10 by 10 surface at the origin,
    // (8, 1, 2) gives (5, 0, 2).
    Vector3 q{std::clamp(position.x, r.x0, r.x1), r.y, std::clamp(position.z, r.z0, r.z1)};
    float d = Distance(position, q);
    // Of equally near surfaces the first one wins. Without a match `hit` is left unchanged.
    if (d <= maxDistance && d < best) {
      best = d;
      hit = {q, d, static_cast<int>(1u << r.area), true};
    }
  }
  return best != std::numeric_limits<float>::infinity();
}

bool NavMesh::FindClosestEdge(Vector3 position, NavMeshHit& hit, int areaMask) {
  float best = std::numeric_limits<float>::infinity();
  for (const Rect& r : Surfaces(areaMask)) {
    float x = std::clamp(position.x, r.x0, r.x1), z = std::clamp(position.z, r.z0, r.z1);
    // Clamping returns a coordinate within range unchanged, so the exact comparison holds; the
    // border counts as inside.
    bool inside = x == position.x && z == position.z;
    if (inside) {  // out to the nearest side
      float dx0 = x - r.x0, dx1 = r.x1 - x, dz0 = z - r.z0, dz1 = r.z1 - z;
      // The minimum is a copy of one of the four distances, so == finds its side. From (3, 1) in a
      // square of -5 to 5 they are 8, 2, 6 and 4, so x becomes 5 at distance 2.
      float m = std::min({dx0, dx1, dz0, dz1});
      if (m == dx0) x = r.x0;
      else if (m == dx1) x = r.x1;
      else if (m == dz0) z = r.z0;
      else z = r.z1;
    }
    float d = std::hypot(position.x - x, position.z - z);
    if (d < best) {
      best = d;
      hit = {{x, r.y, z}, d, static_cast<int>(1u << r.area), true};
    }
  }
  return best != std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  Note(calls, "SetDestination");
  // A refused call is still recorded and leaves the earlier destination in place.
  if (!IsActiveAndEnabled()) return false;
  destination_ = target;
  hasPath_ = true;
  return true;
}

float NavMeshAgent::remainingDistance() const {
  return hasPath_ ? Distance(sceneObject().Position(), destination_) : 0;
}

void NavMeshAgent::PutOnLink(Vector3 start, Vector3 end) { link_ = {true, start, end}; }

void NavMeshAgent::CompleteOffMeshLink() {
  Note(calls, "CompleteOffMeshLink");
  if (link_.valid) sceneObject().SetPosition(link_.endPos + Vector3{0, baseOffset, 0});
  link_ = {};
}

void NavMeshAgent::OnEnable() { Note(calls, "Enable"); }
void NavMeshAgent::OnDisable() { Note(calls, "Disable"); }

void NavMeshAgent::OnFrame() {
  SceneObject& o = sceneObject();
  if (link_.valid) {
    // Without automatic traversal the agent stays here, even with a destination, until
    // CompleteOffMeshLink clears the link.
    if (!autoTraverseOffMeshLink) return;
    o.SetPosition(link_.endPos + Vector3{0, baseOffset, 0});
    link_ = {};
    return;
  }
  if (!hasPath_ || isStopped) return;
  Vector3 to = destination_ - o.Position();
  float d = to.Length(), step = speed * static_cast<float>(runtime().time().DeltaTime());
  // Comparing with the step keeps the agent from overshooting: at speed 3.5 and a 0.1 s frame the
  // step is 0.35, so from 0.3 away it lands on the destination.
  if (d <= std::max(stoppingDistance, step)) {
    o.SetPosition(destination_);
    return;
  }
  o.SetPosition(o.Position() + to * (step / d));
}

}  // namespace Engine::World
