/*
 * Answers tracker and raycast queries from lists that a test fills in.
 */
#include "engine/world/ARTracking.h"

#include "engine/world/Journal.h"

namespace Engine::World {

std::vector<SceneObject*> ARTrackableManager::Trackables() const {
  std::vector<SceneObject*> live;
  for (const Handle<SceneObject>& t : trackables) {
    if (SceneObject* o = t.Get()) live.push_back(o);
  }
  return live;
}

bool ARRaycastManager::Raycast(Vector2 screenPoint, std::vector<ARRaycastHit>& hits, TrackableType types) {
  Note(casts, Cast{screenPoint, types});
  // Cleared before the enabled check, so a disabled raycaster leaves no hits from an earlier cast
  // behind.
  hits.clear();
  if (!IsActiveAndEnabled()) return false;
  for (const ARRaycastHit& h : scriptedHits) {
    // Flags overlap by bit: types 3 accepts hit types 1 and 2 but not 4.
    if (static_cast<std::uint32_t>(h.hitType) & static_cast<std::uint32_t>(types)) hits.push_back(h);
  }
  return !hits.empty();
}

}  // namespace Engine::World
