#pragma once
// Components that move their object after a target: a smoothed follower with prediction (Follow,
// over SmoothFollowerObj), a simple lerping follower (SimpleFollow) and a fixed-offset follower
// (CameraMove). A frame of no time is skipped, so no velocity is ever divided by 0.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"

namespace GameView {

class SmoothFollowerObj {
 public:
  explicit SmoothFollowerObj(float smoothingTime, float prediction = 1) : smoothingTime(smoothingTime), prediction(prediction) {}
  // The new position; the position moves by the velocity times the engine's frame time (not the
  // argument). A step of no time changes nothing.
  Engine::Vector3 Update(Engine::Vector3 targetPositionNew, float deltaTime, bool reset);
  Engine::Vector3 Update(Engine::Vector3 targetPositionNew, float deltaTime) { return Update(targetPositionNew, deltaTime, false); }
  Engine::Vector3 GetPosition() const { return position; }
  Engine::Vector3 GetVelocity() const { return velocity; }

  Engine::Vector3 targetPosition, position, velocity;
  float smoothingTime, prediction;
};

class Follow : public Engine::Component {
 public:
  Follow() = default;
  Follow(const Follow&) = default;

  Engine::Handle<Engine::SceneObject> target;
  float maxDis = 5;
  float smoothingTime = 0.5f;
  float prediction = 0.5f;
  SmoothFollowerObj posFollow{0.5f, 0.5f};
  Engine::Vector3 positionVector, lookVector, lastVelocityDir, lastPos;

  void OnStart() override;
  void OnFrame() override;
};

class SimpleFollow : public Engine::Component {
 public:
  SimpleFollow() = default;
  SimpleFollow(const SimpleFollow&) = default;
  Engine::Handle<Engine::SceneObject> target;
  float dis = 5;
  float speed = 5;
  void OnFrame() override;
};

class CameraMove : public Engine::Component {
 public:
  CameraMove() = default;
  CameraMove(const CameraMove&) = default;
  Engine::Handle<Engine::SceneObject> bolltransform;
  Engine::Vector3 offset;
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace GameView
