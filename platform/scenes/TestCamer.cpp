#include "platform/scenes/TestCamer.h"

#include <algorithm>
#include <cmath>

#include "engine/Quaternion.h"
#include "engine/Runtime.h"

namespace Pax {

namespace Orbit {

float ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (!(deltaTime > 0)) return current;
  float omega = 2 / smoothTime;
  float k = omega * deltaTime;
  float e = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0) == (out > target)) {  // never past the target
    out = target;
    velocity = 0;
  }
  return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  float delta = std::fmod(target - current, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return SmoothDamp(current, current + delta, velocity, smoothTime, deltaTime);
}

Engine::Vector3 Position(float x, float y, float distance, Engine::Vector3 pivot) {
  return Engine::Quaternion::Euler(y, x, 0) * Engine::Vector3{0, 0, -distance} + pivot;
}

}  // namespace Orbit

void TestCamer::OnStart() {
  Engine::Vector3 angles = sceneObject().Rotation().EulerAngles();
  x = targetX = angles.y;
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
    targetX += axis.x * xSpeed * 0.02f;
    if (allowYTilt) {
      targetY -= axis.y * ySpeed * 0.02f;
      targetY = Orbit::ClampAngle(targetY, yMinLimit, yMaxLimit);
    }
  }
  x = Orbit::SmoothDampAngle(x, targetX, xVelocity, 0.3f, dt);
  y = allowYTilt ? Orbit::SmoothDampAngle(y, targetY, yVelocity, 0.3f, dt) : targetY;
  distance = Orbit::SmoothDamp(distance, targetDistance, zoomVelocity, 0.5f, dt);
  Engine::SceneObject& camera = sceneObject();
  camera.SetRotation(Engine::Quaternion::Euler(y, x, 0));
  camera.SetPosition(Orbit::Position(x, y, distance, p->Position() + pivotOffset));
}

}  // namespace Pax
