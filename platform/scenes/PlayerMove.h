#pragma once
// The avatar of the walking scene: keyboard or gamepad axes and the floating touch stick move a
// character body that walks, runs, jumps, swims, sits on chairs and plays gestures; the scene's
// buttons ("jumpBtn", "sitBtn", "playBtn", "action1".."action3") are found by name and bound on
// the first frame, and the label "Text" shows the position. The body, raycasts and animator are
// the engine's fakes (engine/world, engine/present): nothing here is simulated physics.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Subscription.h"
#include "engine/Vector3.h"
#include "engine/present/Animator.h"
#include "engine/world/CharacterController.h"
#include "platform/scenes/AvatarSteps.h"

namespace Pax {

class PlayerMove : public Engine::Component {
 public:
  float speed = 24, jumpSpeed = 20, gravity = 50;
  std::int32_t issiting = 0, isjumping = 1, isswiming = 1;
  std::int32_t joytype = 0;  // 0 none, 1 "hello", 2 "dance", 3 "anger"
  Engine::Handle<Engine::World::CharacterController> player;
  Engine::Handle<Engine::Animator> _anim;
  Engine::Vector3 moveDirection;
  std::vector<Engine::Handle<Engine::SceneObject>> chairs, swims;
  Engine::Handle<Engine::SceneObject> thechair;
  Engine::Handle<Engine::SceneObject> jumpbtnObj, sitBtnBackgroundObj, sitbtnObj, playbtnObj, actionBackgroundObj,
      action1Obj, action2Obj, action3Obj;
  float h = 0, v = 0, mx = 0, mz = 0;
  bool jump = false;

  PlayerMove() = default;
  // A copy keeps the settings; what the first frame finds and binds is its own.
  PlayerMove(const PlayerMove& other)
      : Component(other), speed(other.speed), jumpSpeed(other.jumpSpeed), gravity(other.gravity) {}

  void OnStart() override;
  void OnFrame() override;

  void onClickjumpbtn();
  void onClicksitbtn();
  void onClickplaybtn();
  void onClickaction1() { Gesture(1); }
  void onClickaction2() { Gesture(2); }
  void onClickaction3() { Gesture(3); }

 private:
  void Gesture(std::int32_t type);
  void ChooseGroundState(Avatar::Axes in);
  void WalkChairs();
  std::vector<Engine::Subscription> clicks_;
};

}  // namespace Pax
