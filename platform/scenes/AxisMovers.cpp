/*
 * Both movers fetch their components on creation and act in OnFrame. One turns axis values
 * directly into a controller move; the other turns a click into a ray and lets the navigation
 * agent do the walking.
 */
#include "platform/scenes/AxisMovers.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/present/Camera.h"
#include "engine/world/Physics.h"
#include "platform/scenes/SceneUtil.h"

namespace Pax {

void move::OnCreate() {
  instance = *this;
  controller = sceneObject().GetComponent<Engine::World::CharacterController>();
  animator = sceneObject().GetComponent<Engine::Animator>();
}

void move::OnFrame() {
  const Engine::Input& in = runtime().input();
  float h = in.GetAxis("Horizontal"), v = in.GetAxis("Vertical");
  // The early return also skips Move, so the pull down acts only while an axis is pushed. With
  // speed 0.3 a full axis moves 0.3 units a frame and the pull is 6.
  if (std::fabs(h) <= 0.01f && std::fabs(v) <= 0.01f) {
    Scenes::Play(animator.Get(), "walk");
    return;
  }
  Scenes::Play(animator.Get(), "run");
  Scenes::Face(sceneObject(), {-h, 0, -v});
  if (auto* c = controller.Get()) c->Move(Engine::Vector3{-h, -20, -v} * speed);
}

void move2::OnCreate() { agent = sceneObject().GetComponent<Engine::World::NavMeshAgent>(); }

void move2::OnFrame() {
  Engine::Runtime& rt = runtime();
  Engine::World::NavMeshAgent* a = agent.Get();
  if (!a) return;
  if (rt.input().GetMouseButtonDown(0)) {
    if (Engine::SceneObject* end = rt.Find("end")) a->SetDestination(end->Position());
    Engine::SceneObject* cameraObject = Scenes::MainCamera();
    Engine::Camera* camera = cameraObject ? cameraObject->GetComponent<Engine::Camera>() : nullptr;
    if (camera) {
      Engine::Vector2 m = rt.input().MousePosition();
      // Two points under the same pixel, one unit apart in depth, give the direction of the ray
      // through the pointer.
      Engine::Vector3 nearPoint = camera->ScreenToWorldPoint({m.x, m.y, camera->nearClipPlane});
      Engine::Vector3 farPoint = camera->ScreenToWorldPoint({m.x, m.y, camera->nearClipPlane + 1});
      Engine::World::RaycastHit hit;
      if (Engine::World::Physics::Raycast(nearPoint, farPoint - nearPoint, hit, 100)) {
        // Arrival below disables the agent, so a click that hits something must enable it before
        // giving the destination, which replaces the one taken from "end".
        a->SetEnabled(true);
        a->SetDestination(hit.point);
      }
    }
  }
  if (a->Enabled()) {
    float remaining = a->remainingDistance();
    if (remaining > 0.5f && remaining < 1) {
      a->isStopped = true;
      a->SetEnabled(false);
    }
  }
}

}  // namespace Pax
