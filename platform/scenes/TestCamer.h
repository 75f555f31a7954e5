#pragma once
// The walking scene's mouse orbit camera: the wheel zooms between minDistance and maxDistance, the
// right button (or the left one with Control) turns it around its pivot; angles and distance follow
// their targets smoothly. The mouse axes are the mouse's movement in pixels times 0.1 (the usual
// axis sensitivity).
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"

namespace Pax {

namespace Orbit {
// An angle brought into (-360, 360) by one turn, then clamped.
float ClampAngle(float angle, float min, float max);
// The camera's place: pitch `y`, yaw `x`, `distance` behind the pivot point.
Engine::Vector3 Position(float x, float y, float distance, Engine::Vector3 pivot);
}  // namespace Orbit

class TestCamer : public Engine::Component {
 public:
  Engine::Handle<Engine::SceneObject> pivot;
  Engine::Vector3 pivotOffset;
  Engine::Handle<Engine::SceneObject> target;  // not read
  float distance = 10, minDistance = 2, maxDistance = 15, zoomSpeed = 1;
  float xSpeed = 250, ySpeed = 120;
  bool allowYTilt = true;
  float yMinLimit = 30, yMaxLimit = 80;
  float x = 0, y = 0, targetX = 0, targetY = 0, targetDistance = 0;
  float xVelocity = 1, yVelocity = 1, zoomVelocity = 1;

  void OnStart() override;
  void OnLateFrame() override;
};

}  // namespace Pax
