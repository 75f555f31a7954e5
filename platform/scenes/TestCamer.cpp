/*
 * Eases an orbiting camera toward a wanted yaw, pitch and distance. OnStart takes the angles from
 * the object's own rotation; after that each late frame with a pivot moves the targets by input,
 * damps the current values toward them and places the camera from the damped values. The velocity
 * fields carry the damping from frame to frame.
 */
#include "platform/scenes/TestCamer.h"

#include <algorithm>
#include <cmath>

#include "engine/Damping.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"

namespace Pax {

namespace Orbit {

float ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

Engine::Vector3 Position(float x, float y, float distance, Engine::Vector3 pivot) {
  return Engine::Quaternion::Euler(y, x, 0) * Engine::Vector3{0, 0, -distance} + pivot;
}

}  // namespace Orbit

void TestCamer::OnStart() {
  Engine::Vector3 angles = sceneObject().Rotation().EulerAngles();
  x = targetX = angles.y;
  // A pitch of 350 means -10: left as 350 it would clamp to yMaxLimit instead of yMinLimit.
  float pitch = angles.x > 180 ? angles.x - 360 : angles.x;
  y = targetY = Orbit::ClampAngle(pitch, yMinLimit, yMaxLimit);
  targetDistance = distance;
}

void TestCamer::OnLateFrame() {
  Engine::SceneObject* p = pivot.Get();
  if (!p) return;
  Engine::Runtime& rt = runtime();
  const Engine::Input& in = rt.input();
  const float dt = static_cast<float>(rt.time().DeltaTime());
  float wheel = in.MouseScrollDelta().y;
  if (wheel > 0) targetDistance -= zoomSpeed;
  if (wheel < 0) targetDistance += zoomSpeed;
  targetDistance = std::clamp(targetDistance, minDistance, maxDistance);
  bool control = in.GetKey(Engine::KeyCode::LeftControl) || in.GetKey(Engine::KeyCode::RightControl);
  if (in.GetMouseButton(1) || (in.GetMouseButton(0) && control)) {
    Engine::Vector2 axis = in.MouseDelta() * 0.1f;
    // A 100 pixel drag turns the yaw by 100 * 0.1 * 250 * 0.02 = 50 degrees.
    targetX += axis.x * xSpeed * 0.02f;
    if (allowYTilt) {
      targetY -= axis.y * ySpeed * 0.02f;
      targetY = Orbit::ClampAngle(targetY, yMinLimit, yMaxLimit);
    }
  }
  x = Engine::SmoothDampAngle(x, targetX, xVelocity, 0.3f, dt);
  // Without tilt the pitch jumps straight to its target, undamped.
  y = allowYTilt ? Engine::SmoothDampAngle(y, targetY, yVelocity, 0.3f, dt) : targetY;
  distance = Engine::SmoothDamp(distance, targetDistance, zoomVelocity, 0.5f, dt);
  Engine::SceneObject& camera = sceneObject();
  camera.SetRotation(Engine::Quaternion::Euler(y, x, 0));
  camera.SetPosition(Orbit::Position(x, y, distance, p->Position() + pivotOffset));
}

}  // namespace Pax
