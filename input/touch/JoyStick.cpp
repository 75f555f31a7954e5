/*
 * Follows a dragged knob and reports its direction. OnDrag stores the clamped offset, OnFrame uses
 * it to move the player and raise the move handlers while hasMoving is set, and begin and end drag
 * switch that flag.
 */
#include "input/touch/JoyStick.h"

#include <cmath>

#include "engine/Runtime.h"

namespace Game {

namespace {

Engine::Handle<JoyStick>& Last() {
  static Engine::Handle<JoyStick> last;
  return last;
}

// A zero vector stays zero instead of being divided by its length.
Engine::Vector3 Unit(Engine::Vector3 v) {
  float length = v.Length();
  return length > 0 ? v * (1 / length) : Engine::Vector3{};
}

}  // namespace

JoyStick* JoyStick::Inst() { return Last().Get(); }

void JoyStick::setPlayerAndSpeed(Engine::SceneObject* role, int nSpeed) {
  player = role;
  moveSpeed = nSpeed;
}

void JoyStick::RigisterJoyStickHandler(JoyStickHandler::Handler begin, JoyStickHandler::Handler move,
                                       JoyStickHandler::Handler end) {
  beginHandler.Add(std::move(begin));
  moveHandler.Add(std::move(move));
  endHandler.Add(std::move(end));
}

void JoyStick::UnRigisterJoyStickHandler(const JoyStickHandler::Handler& begin, const JoyStickHandler::Handler& move,
                                         const JoyStickHandler::Handler& end) {
  // Each handler may be null, so a caller can remove just some of the three.
  if (begin) beginHandler.Remove(begin);
  if (move) moveHandler.Remove(move);
  if (end) endHandler.Remove(end);
}

void JoyStick::OnCreate() { Last() = *this; }

void JoyStick::OnEnable() {
  Engine::UI::RectTransform* background = viewPivot.Get();
  // A background 200 wide gives a radius of 100. It is read only here, so a later resize counts
  // from the next enable. Without a background the radius is 0 and the knob is held at its anchor.
  radius = background ? background->Size().x * 0.5f : 0;
  hasMoving = false;
  offset = {};
}

void JoyStick::OnDestroy() {
  // An older stick that goes must not clear the entry of a newer one.
  if (Last().Get() == this) Last() = nullptr;
}

JoyStickArgs JoyStick::Args() const { return {Unit(offset)}; }

void JoyStick::OnDrag(Engine::UI::PointerEventData&) {
  Engine::UI::RectTransform* knob = pot.Get();
  if (!knob) return;
  Engine::Vector2 p = knob->AnchoredPosition();
  if (p.Length() > radius) {
    // With radius 100, a knob at (120, 160) is pulled back to (60, 80).
    p = p.Normalized() * radius;
    knob->SetAnchoredPosition(p);
  }
  offset = {std::fabs(p.x) < 1 ? 0 : p.x, std::fabs(p.y) < 1 ? 0 : p.y, 0};
}

void JoyStick::OnBeginDrag(Engine::UI::PointerEventData&) {
  hasMoving = true;
  // The offset is still the one from the last OnDrag, or zero after enabling.
  beginHandler(*this, Args());
}

void JoyStick::OnEndDrag(Engine::UI::PointerEventData&) {
  // Cleared before the handlers run, so they find the stick at rest, while Args still gives the
  // last direction.
  hasMoving = false;
  endHandler(*this, Args());
}

void JoyStick::OnFrame() {
  if (!hasMoving) return;
  if (Engine::SceneObject* role = player.Get()) {
    // The unit vector makes the speed independent of how far the knob is pulled.
    Engine::Vector3 step = Unit(offset) * static_cast<float>(runtime().time().DeltaTime() * moveSpeed);
    role->SetPosition(role->Position() + role->Rotation() * step);
  }
  moveHandler(*this, Args());
}

}  // namespace Game
