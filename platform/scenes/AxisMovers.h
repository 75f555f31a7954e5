#pragma once
// The plainest movers of the walking scene: `move` drives a character body straight from the axes
// (per frame, not per second, with a constant pull down), `move2` sends a navigation agent where
// the pointer clicks on the ground.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/present/Animator.h"
#include "engine/world/CharacterController.h"
#include "engine/world/NavMesh.h"

namespace Pax {

class move : public Engine::Component {
 public:
  static inline Engine::Handle<move> instance;  // the last one created
  float speed = 0.3f;
  Engine::Handle<Engine::World::CharacterController> controller;
  Engine::Handle<Engine::Animator> animator;

  void OnCreate() override;
  void OnFrame() override;
};

class move2 : public Engine::Component {
 public:
  Engine::Handle<Engine::World::NavMeshAgent> agent;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace Pax
