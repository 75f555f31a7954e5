#pragma once
// Two movers of the walking scene that read the navigation areas: NewTestMove (W, A, S, D turn the
// body to the camera's yaw and walk it forward; J, Space, U, I, O, Q for jumps, skills and lifts)
// and JumpTest (axes and gravity on a character body, grounded over the navigation mesh). In the
// "Swim" area both use the water rule: no "Walkable" edge plays "swim", a near one (within 10
// units in x and z) the landing state, a farther one changes nothing.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector3.h"
#include "engine/present/Animator.h"
#include "engine/world/CharacterController.h"
#include "engine/world/NavMesh.h"

namespace Pax {

// The water rule's state for a body at `position` ("" for no change).
std::string_view WaterState(Engine::Vector3 position, std::string_view landing);
// Whether the body stands within 0.1 of the "Swim" area.
bool InSwimArea(Engine::Vector3 position);

class NewTestMove : public Engine::Component {
 public:
  float MoveSpeed = 20, JumpSpeed = 5, margin = 0.1f;
  Engine::Handle<Engine::World::CharacterController> controller;
  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::World::NavMeshAgent> agent;

  void OnCreate() override;
  void OnFrame() override;
};

class JumpTest : public Engine::Component {
 public:
  float speed = 6, jumpSpeed = 8, gravity = 20, margin = 0.1f;
  std::int32_t isjumping = 1;
  Engine::Handle<Engine::World::CharacterController> controller;
  Engine::Handle<Engine::World::NavMeshAgent> agent;
  Engine::World::NavMeshHit hit;
  Engine::Vector3 moveDirection;
  Engine::Handle<Engine::Animator> animator;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace Pax
