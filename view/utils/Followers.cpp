/*
 * Moves an object after its target once per frame. Follow builds a goal from the target's position
 * and up axis and passes it to SmoothFollowerObj, which blends a velocity and returns the next
 * position, while SimpleFollow and CameraMove compute the position directly. OnStart seeds the
 * state that OnFrame continues from. Targets are looked up through handles on each call, and a
 * missing one leaves the object where it is.
 */
#include "view/utils/Followers.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace GameView {

namespace {

using Engine::Vector3;

float SqrLength(Vector3 v) { return Vector3::Dot(v, v); }
Vector3 Normalized(Vector3 v) {
  const float length = v.Length();
  return length > 1e-5f ? v * (1.0f / length) : Vector3{};
}
Vector3 Forward(const Engine::SceneObject& o) { return o.Rotation() * Vector3{0, 0, 1}; }
Vector3 Up(const Engine::SceneObject& o) { return o.Rotation() * Vector3{0, 1, 0}; }
float FrameTime() { return static_cast<float>(Engine::Runtime::Current().time().DeltaTime()); }

}  // namespace

Vector3 SmoothFollowerObj::Update(Vector3 targetPositionNew, float deltaTime, bool reset) {
  if (reset) {
    targetPosition = position = targetPositionNew;
    velocity = {};
    return position;
  }
  if (!(deltaTime > 0)) return position;
  const Vector3 targetVelocity = (targetPositionNew - targetPosition) * (1.0f / deltaTime);
  targetPosition = targetPositionNew;
  // The share of the new velocity, capped at 1: a step of 0.1 with a smoothingTime of 0.5 replaces
  // a fifth of the old one.
  const float f = smoothingTime > 0 ? std::min(1.0f, deltaTime / smoothingTime) : 1.0f;
  velocity = velocity * (1 - f) + (targetPosition + targetVelocity * prediction - position) * f;
  position = position + velocity * FrameTime();
  return position;
}

void Follow::OnStart() {
  posFollow = SmoothFollowerObj(smoothingTime, prediction);
  // Starts the smoother at the object's own place; otherwise the first step would set out from the
  // origin.
  posFollow.Update(sceneObject().Position(), 0, true);
  positionVector = {0, 0.5f, 1.7f};
  lookVector = {0, 0, 1.5f};
  if (Engine::SceneObject* t = target.Get()) {
    lastVelocityDir = Forward(*t);
    lastPos = t->Position();
  }
}

void Follow::OnFrame() {
  Engine::SceneObject* t = target.Get();
  const float dt = FrameTime();
  if (!t || !(dt > 0)) return;
  Engine::SceneObject& self = sceneObject();
  const Vector3 targetPos = t->Position();
  if ((self.Position() - targetPos).Length() <= maxDis) return;
  lastVelocityDir = lastVelocityDir + (targetPos - lastPos) * 5;
  lastPos = targetPos;
  lastVelocityDir = Normalized(lastVelocityDir + Forward(*t) * dt * 2);

  Vector3 offset = self.Position() - targetPos;
  const Vector3 up = Normalized(Up(*t));
  const Vector3 copy = Normalized(offset - up * Vector3::Dot(offset, up));
  // copy has length 1, or 0 when the object is straight above or below. A longer offset shrinks to
  // it, so the goal lies 1.7 to the side and 0.5 up.
  if (SqrLength(offset) > SqrLength(copy)) offset = copy;
  const Vector3 goal = targetPos + offset * std::fabs(positionVector.z) + up * positionVector.y;
  self.SetPosition(posFollow.Update(goal, dt * 2));
}

void SimpleFollow::OnFrame() {
  Engine::SceneObject* t = target.Get();
  if (!t) return;
  Engine::SceneObject& self = sceneObject();
  const Vector3 own = self.Position(), to = t->Position();
  if ((own - to).Length() <= dis) return;
  // At speed 5 a frame of 0.02 s covers a tenth of the gap; from 0.2 s on the clamp prevents
  // overshooting.
  const float f = std::clamp(FrameTime() * speed, 0.0f, 1.0f);
  self.SetPosition(own + (to - own) * f);
}

void CameraMove::OnStart() {
  if (Engine::SceneObject* b = bolltransform.Get()) offset = sceneObject().Position() - b->Position();
}

void CameraMove::OnFrame() {
  if (Engine::SceneObject* b = bolltransform.Get()) sceneObject().SetPosition(b->Position() + offset);
}

}  // namespace GameView
