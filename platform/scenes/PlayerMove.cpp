/*
 * OnStart gathers the components, chairs and buttons; OnFrame then shapes the input, picks a
 * ground or air state, applies a jump, moves the controller and updates the sit button, in that
 * order. The steps share the flags for sitting, jumping, swimming and the gesture, and moving the
 * body cancels both sitting and gestures. The jump and gesture handlers only set such flags, which
 * a later frame acts on, while the sit handler places the body at once.
 */
#include "platform/scenes/PlayerMove.h"

#include <cmath>
#include <string>

#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/world/Physics.h"
#include "input/touch/JoystackImg.h"
#include "platform/scenes/SceneUtil.h"
#include "ui/screen/LFPSView.h"

namespace Pax {

namespace {

void Show(const Engine::Handle<Engine::SceneObject>& object, bool shown) {
  if (Engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void PlayerMove::OnStart() {
  Engine::Runtime& rt = runtime();
  LFPSView::Show();
  rt.time().SetTargetFrameRate(60);
  player = sceneObject().GetComponent<Engine::World::CharacterController>();
  _anim = sceneObject().GetComponent<Engine::Animator>();
  chairs.clear();
  swims.clear();
  for (Engine::SceneObject* o : rt.FindAllWithTag("Chair")) chairs.emplace_back(*o);
  for (Engine::SceneObject* o : rt.FindAllWithTag("Swim")) swims.emplace_back(*o);
  struct Found {
    Engine::Handle<Engine::SceneObject>& field;
    const char* name;
    void (PlayerMove::*click)();
  };
  // Ties each handle to an object name and, for real buttons, a handler; the two backgrounds have
  // none.
  const Found found[] = {{jumpbtnObj, "jumpBtn", &PlayerMove::onClickjumpbtn},
                         {sitBtnBackgroundObj, "sitBtnBackground", nullptr},
                         {sitbtnObj, "sitBtn", &PlayerMove::onClicksitbtn},
                         {playbtnObj, "playBtn", &PlayerMove::onClickplaybtn},
                         {actionBackgroundObj, "actionBackground", nullptr},
                         {action1Obj, "action1", &PlayerMove::onClickaction1},
                         {action2Obj, "action2", &PlayerMove::onClickaction2},
                         {action3Obj, "action3", &PlayerMove::onClickaction3}};
  for (const Found& f : found) {
    Engine::SceneObject* o = rt.Find(f.name);
    // Stored even when nothing was found, so the handle is then empty and Show skips it.
    f.field = o;
    if (!o || !f.click) continue;
    if (auto* button = o->GetComponent<Engine::UI::Button>()) {
      // `click` is copied into the handler because the table exists only while OnStart runs.
      clicks_.push_back(button->onClick.Subscribe([this, click = f.click] { (this->*click)(); }));
    }
  }
  Show(sitBtnBackgroundObj, false);
  Show(actionBackgroundObj, false);
}

void PlayerMove::OnFrame() {
  Engine::Runtime& rt = runtime();
  Engine::SceneObject& body = sceneObject();
  const float dt = static_cast<float>(rt.time().DeltaTime());
  if (Engine::SceneObject* label = rt.Find("Text")) {
    if (auto* text = label->GetComponent<Engine::UI::Text>()) {
      text->SetText(Avatar::PositionText(body.Position().x, body.Position().z));
    }
  }
  Engine::Input& input = rt.input();
  const float radius = Game::JoystackImg::JoyStickRadius;
  mx = radius != 0 ? Game::JoystackImg::touchAxis.x / radius : 0;
  mz = radius != 0 ? Game::JoystackImg::touchAxis.y / radius : 0;
  Avatar::Axes in = Avatar::ShapeInput(input.GetAxis("Horizontal"), input.GetAxis("Vertical"),
                                       Game::JoystackImg::touchAxis.x, Game::JoystackImg::touchAxis.y, radius);
  h = in.h;
  v = in.v;
  // ShapeInput has already zeroed magnitudes up to 0.1, so whatever input survives the dead zone
  // makes the avatar stand up.
  if (std::fabs(h) > 0.001f || std::fabs(v) > 0.001f) issiting = 0;

  Engine::World::CharacterController* controller = player.Get();
  const bool grounded = controller && controller->isGrounded;
  if (grounded) {
    isjumping = 0;
    ChooseGroundState(in);
  } else {
    // Leaving the ground without a jump, as when walking off an edge. Grounded frames keep the y
    // of the last fall, say -7, so it is cleared for the new fall to start from 0. After a jump
    // isjumping is already 1 and the upward speed stays.
    if (isjumping == 0) {
      isjumping = 1;
      moveDirection.y = 0;
    }
    Scenes::Play(_anim.Get(), moveDirection.y > 0 ? "jump" : "fall");
  }
  // The air branch above has set isjumping by now, so a held key cannot start a jump in mid-air.
  if (isjumping == 0 && issiting == 0 && Scenes::JumpHeld(input)) jump = true;
  if (jump) {
    jump = false;
    isjumping = 1;
    isswiming = 0;
    Scenes::Play(_anim.Get(), "jump");
    joytype = 0;
    moveDirection.y = jumpSpeed;
  }
  // Uses the grounded answer from before the jump, so the take-off frame keeps full ground speed
  // and loses nothing to gravity.
  const bool airborne = !grounded;
  Engine::Vector3 ground = Avatar::Motion(in, speed, isswiming == 1, airborne);
  moveDirection.x = ground.x;
  moveDirection.z = ground.z;
  if (airborne) moveDirection.y -= gravity * dt;
  const bool moving = std::fabs(h) >= 0.1f || std::fabs(v) >= 0.1f;
  if (moving) {
    joytype = 0;
    Scenes::Face(body, {h, 0, v});
  }
  // A standing body is still moved while y is 0.1 or more in size, so falls and jumps go on
  // without input.
  if (controller && (moving || std::fabs(moveDirection.y) >= 0.1f)) controller->Move(moveDirection * dt);
  WalkChairs();
}

void PlayerMove::ChooseGroundState(Avatar::Axes in) {
  // Sitting and gestures need no surface, so the ray is skipped and isswiming keeps its last
  // value.
  if (issiting != 0 || joytype != 0) {
    Scenes::Play(_anim.Get(), Avatar::GroundState(issiting != 0, joytype, false, false, in));
    return;
  }
  Engine::SceneObject& body = sceneObject();
  Engine::World::RaycastHit hit;
  // The ray starts 1 above the body's position, hence the extra 1: with height 2, ground down to 2
  // below the position counts. Beyond that, state and isswiming stay as they were.
  float reach = (player ? player->height : 0) + 1;
  if (!Engine::World::Physics::Raycast(body.Position() + Engine::Vector3{0, 1, 0}, {0, -1, 0}, hit) ||
      hit.distance > reach) {
    return;
  }
  bool water = hit.collider && hit.collider->sceneObject().CompareTag("Swim");
  isswiming = water ? 1 : 0;
  Scenes::Play(_anim.Get(), Avatar::GroundState(false, 0, true, water, in));
}

void PlayerMove::WalkChairs() {
  Engine::SceneObject* background = sitBtnBackgroundObj.Get();
  // Filled side by side and without chairs that are gone, so the index from NearChair fits both
  // lists.
  std::vector<Engine::Vector3> places;
  std::vector<Engine::SceneObject*> live;
  for (const auto& c : chairs) {
    if (Engine::SceneObject* o = c.Get()) {
      places.push_back(o->Position());
      live.push_back(o);
    }
  }
  if (live.empty()) return;
  // Starts from the button's present visibility. thechair changes only when a chair is near, so
  // the last one found is remembered.
  bool shown = background && background->ActiveSelf();
  int near = Avatar::NearChair(places, sceneObject().Position(), issiting == 0 && isjumping == 0 && isswiming == 0, shown);
  if (near >= 0) thechair = live[static_cast<std::size_t>(near)];
  if (background) background->SetActive(shown);
}

void PlayerMove::onClickjumpbtn() {
  if (isjumping != 0 || issiting != 0) return;
  jump = true;
  joytype = 0;
}

void PlayerMove::onClicksitbtn() {
  Engine::SceneObject* chair = thechair.Get();
  if (!chair) return;
  Engine::SceneObject& body = sceneObject();
  // The offset is along world axes, whatever the chair's rotation: a chair at (10, 0, 4) seats the
  // body at (10, -0.5, 3.3).
  body.SetPosition(chair->Position() + Engine::Vector3{0, -0.5f, -0.7f});
  body.SetRotation(Engine::Quaternion::Euler(0, chair->LocalRotation().EulerAngles().y + 90, 0));
  issiting = 1;
  Scenes::Play(_anim.Get(), "sitDown01");
  joytype = 0;
  Show(sitBtnBackgroundObj, false);
}

void PlayerMove::onClickplaybtn() {
  if (Engine::SceneObject* o = actionBackgroundObj.Get()) o->SetActive(!o->ActiveSelf());
}

void PlayerMove::Gesture(std::int32_t type) {
  // Ignored while swimming. Otherwise the gesture lasts until moving, jumping or sitting down sets
  // joytype back to 0.
  if (isswiming == 0) joytype = type;
}

}  // namespace Pax
