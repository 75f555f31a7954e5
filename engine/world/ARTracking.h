#pragma once
// The AR trackers and the raycaster as scriptable fakes: nothing is detected here. A test lists the
// tracked planes and point clouds (scene objects that stand for their visuals) and the hits the
// raycaster answers; every raycast is recorded with its screen point.
// The records keep the newest entries only (Journal.h).
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Quaternion.h"
#include "engine/SceneObject.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine::World {

struct Pose {
  Vector3 position;
  Quaternion rotation;
};

// What a raycast can hit, as flags.
enum class TrackableType : std::uint32_t {
  None = 0,
  PlaneWithinPolygon = 1,
  PlaneWithinBounds = 2,
  FeaturePoint = 4,
};

struct ARRaycastHit {
  Pose pose;
  float distance = 0;  // from the camera
  TrackableType hitType = TrackableType::PlaneWithinPolygon;
};

// The tracked trackables of one kind: the plane tracker and the point-cloud tracker.
class ARTrackableManager : public Component {
 public:
  ARTrackableManager() = default;
  ARTrackableManager(const ARTrackableManager&) = default;
  std::vector<Handle<SceneObject>> trackables;
  // The live ones.
  std::vector<SceneObject*> Trackables() const;
};

class ARPlaneManager : public ARTrackableManager {};
class ARPointCloudManager : public ARTrackableManager {};

class ARRaycastManager : public Component {
 public:
  ARRaycastManager() = default;
  ARRaycastManager(const ARRaycastManager&) = default;

  // The hits every raycast answers, nearest first.
  std::vector<ARRaycastHit> scriptedHits;
  struct Cast {
    Vector2 screenPoint;
    TrackableType types;
  };
  std::vector<Cast> casts;

  // The scripted hits of the asked kinds into `hits` (cleared first); none while the raycaster is
  // disabled or inactive, as tracking is off then. True when there is at least one.
  bool Raycast(Vector2 screenPoint, std::vector<ARRaycastHit>& hits,
               TrackableType types = TrackableType::PlaneWithinPolygon);
};

}  // namespace Engine::World
