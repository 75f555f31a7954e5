/*
 * Two movers share the swim-area test and the water rule but move the body differently.
 * NewTestMove writes the position directly from the keys held, and looks for ground with a ray
 * only when no walking key is down. JumpTest keeps a velocity between frames and passes it to the
 * character controller. Both enable the navigation agent when they find ground and disable it to
 * leave the ground.
 */
#include "platform/scenes/NavMovers.h"

#include <cmath>
#include <string>

#include "app/format/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/world/Physics.h"
#include "platform/scenes/SceneUtil.h"

namespace Pax {

using Engine::KeyCode;
using Engine::World::NavMesh;
using Engine::World::NavMeshHit;

// The area's index becomes one bit of the mask, so only "Walkable" edges are searched. `edge` is
// read only after a successful search. Both distances must be within 10: an edge 4 away in x but
// 12 in z gives the empty answer. NewTestMove passes "jump" as the landing state, JumpTest passes
// "fall".
std::string_view WaterState(Engine::Vector3 position, std::string_view landing) {
  NavMeshHit edge;
  if (!NavMesh::FindClosestEdge(position, edge, 1 << NavMesh::GetAreaFromName("Walkable"))) return "swim";
  if (std::fabs(edge.position.x - position.x) <= 10 && std::fabs(edge.position.z - position.z) <= 10) return landing;
  return {};
}

bool InSwimArea(Engine::Vector3 position) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(position, hit, 0.1f, 1 << NavMesh::GetAreaFromName("Swim"));
}

namespace {

void EnableAgent(const Engine::Handle<Engine::World::NavMeshAgent>& agent, bool on) {
  if (auto* a = agent.Get()) a->SetEnabled(on);
}

}  // namespace

void NewTestMove::OnCreate() {
  controller = sceneObject().GetComponent<Engine::World::CharacterController>();
  animator = sceneObject().GetComponent<Engine::Animator>();
  agent = sceneObject().GetComponent<Engine::World::NavMeshAgent>();
}

void NewTestMove::OnFrame() {
  Engine::Runtime& rt = runtime();
  const Engine::Input& in = rt.input();
  Engine::SceneObject& body = sceneObject();
  const float dt = static_cast<float>(rt.time().DeltaTime());
  Engine::Animator* anim = animator.Get();
  const bool w = in.GetKey(KeyCode::W), s = in.GetKey(KeyCode::S), a = in.GetKey(KeyCode::A), d = in.GetKey(KeyCode::D);
  if (w || s || a || d) {
    // One key wins, in the order W, S, A, D, so W with D still gives 0 and there are no diagonals.
    // With the camera's yaw at 30, A gives 270 + 30 = 300.
    float yaw = w ? 0.0f : s ? 180.0f : a ? 270.0f : 90.0f;
    if (Engine::SceneObject* camera = Scenes::MainCamera()) yaw += camera->Rotation().EulerAngles().y;
    // The turn must come before the step below, which moves along the body's own forward axis. At
    // MoveSpeed 20 and 0.02 s that step is 0.4 units.
    body.SetRotation(Engine::Quaternion::Euler(0, yaw, 0));
    Engine::Vector3 p = body.Position();
    if (InSwimArea(p)) {
      Engine::Log::Info("XXXXX:" + App::ToText(p.x) + "YYYY:" + App::ToText(p.y) + "ZZZZ:" + App::ToText(p.z));
      Scenes::Play(anim, WaterState(p, "jump"));
    } else {
      Scenes::Play(anim, MoveSpeed >= 20 ? "run" : "walk");
    }
    body.SetPosition(p + body.Rotation() * Engine::Vector3{0, 0, MoveSpeed * dt});
  } else {
    // The keys of this chain exclude each other, the first one held winning, and they count only
    // while no walking key is down.
    if (in.GetKey(KeyCode::J)) {
      EnableAgent(agent, false);
      Scenes::Play(anim, "jump");
      body.SetPosition(body.Position() + Engine::Vector3{0, 10 * dt, 0});
    } else if (in.GetKey(KeyCode::Space)) {
      body.SetPosition(body.Position() + body.Rotation() * Engine::Vector3{0, JumpSpeed * dt, 0});
      Scenes::Play(anim, "jump");
    } else if (in.GetKey(KeyCode::U)) {
      Scenes::Play(anim, "skill_01");
    } else if (in.GetKey(KeyCode::I)) {
      Scenes::Play(anim, "skill_02");
    } else if (in.GetKey(KeyCode::O)) {
      Scenes::Play(anim, "skill_03");
    } else {
      Engine::Vector3 p = body.Position();
      Scenes::Play(anim, InSwimArea(p) ? WaterState(p, "jump") : "stand");
    }
    Engine::World::RaycastHit ground;
    // The ray starts at the body's position and reaches only `margin`. When it finds nothing,
    // "fall" replaces the state played above.
    if (Engine::World::Physics::Raycast(body.Position(), {0, -1, 0}, ground, margin)) {
      EnableAgent(agent, true);
    } else {
      Scenes::Play(anim, "fall");
      body.SetPosition(body.Position() - Engine::Vector3{0, 10 * dt, 0});
    }
  }
  // Applies on top of either branch, so the body can rise while it walks.
  if (in.GetKey(KeyCode::Q)) body.SetPosition(body.Position() + Engine::Vector3{0, MoveSpeed * dt, 0});
}

void JumpTest::OnCreate() {
  controller = sceneObject().GetComponent<Engine::World::CharacterController>();
  agent = sceneObject().GetComponent<Engine::World::NavMeshAgent>();
  animator = sceneObject().GetComponent<Engine::Animator>();
}

void JumpTest::OnFrame() {
  Engine::Runtime& rt = runtime();
  Engine::Input& in = rt.input();
  Engine::SceneObject& body = sceneObject();
  const float dt = static_cast<float>(rt.time().DeltaTime());
  Engine::Animator* anim = animator.Get();
  Engine::Vector3 p = body.Position();
  // `hit` is compared only when the search succeeded. Heights may differ by up to 10, so a body at
  // y = 5 over an edge at y = 0 counts as grounded.
  const bool grounded = NavMesh::FindClosestEdge(p, hit, NavMesh::AllAreas) && std::fabs(hit.position.y - p.y) < 10;
  if (grounded) {
    EnableAgent(agent, true);
    float h = in.GetAxis("Horizontal"), v = in.GetAxis("Vertical");
    std::string_view state = "stand";
    if (std::fabs(h) > 0.1f || std::fabs(v) > 0.1f) {
      Scenes::Face(body, {h, 0, v});
      state = speed >= 20 ? "run" : "walk";
    }
    Scenes::Play(anim, InSwimArea(p) ? WaterState(p, "fall") : state);
    // Rebuilding the velocity sets y back to 0, so gravity does not pile up on the ground. Off the
    // ground this line is not reached, and the body keeps the horizontal velocity it left with.
    moveDirection = Engine::Vector3{h, 0, v} * speed;
    if (Scenes::JumpHeld(in)) {
      // Must follow the enabling at the top of this branch, which would otherwise switch the agent
      // back on in the same frame.
      EnableAgent(agent, false);
      isjumping = 1;
      Scenes::Play(anim, "jump");
      moveDirection.y = jumpSpeed;
    }
  } else {
    Scenes::Play(anim, moveDirection.y > 0 ? "jump" : "fall");
  }
  // At gravity 20 and 0.02 s this takes 0.4 off y, so a grounded frame without a jump moves the
  // body 0.4 * 0.02 = 0.008 down.
  moveDirection.y -= gravity * dt;
  if (auto* c = controller.Get()) c->Move(moveDirection * dt);
}

}  // namespace Pax
