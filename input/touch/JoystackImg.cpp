/*
 * Runs a touch stick whose background jumps to the finger. OnStart records the rest positions and
 * sets started_, without which the pointer callbacks and OnFrame do nothing. Pointer down and drag
 * go through AxisOf, which moves the knob and returns its clamped offset; TouchedAxis scales that
 * offset for the raised events. Pointer up puts both objects back.
 */
#include "input/touch/JoystackImg.h"

#include <stdexcept>

#include "engine/Runtime.h"

namespace Game {

Engine::Handle<JoystackImg>& JoystackImg::Owner() {
  static Engine::Handle<JoystackImg> owner;
  return owner;
}

Engine::Vector2 JoystackImg::TouchedAxis() const {
  float length = touchedAxis.Length();
  if (length >= JoyStickRadius) return touchedAxis.Normalized();
  // Inside the radius the result is a fraction: with radius 100, (30, 40) becomes (0.3, 0.4).
  return JoyStickRadius > 0 ? touchedAxis / JoyStickRadius : Engine::Vector2{};
}

void JoystackImg::OnStart() {
  Engine::SceneObject* background = runtime().Find("Joystack");
  if (!background) throw std::runtime_error("JoystackImg: no scene object named \"Joystack\"");
  Engine::UI::RectTransform& self = Engine::UI::RectOf(sceneObject());
  selfTransform = self;
  originPosition = self.AnchoredPosition();
  JoystickBG = *background;
  JoystackPosition = background->Position();
  Owner() = *this;
  // Set last, so a throw above leaves the stick inactive.
  started_ = true;
}

void JoystackImg::OnDestroy() {
  // Just the stick that registered last clears the shared owner.
  if (Owner().Get() != this) return;
  Owner() = nullptr;
  selfTransform = nullptr;
  JoystickBG = nullptr;
  touchAxis = {};
}

Engine::Vector2 JoystackImg::AxisOf(const Engine::UI::PointerEventData& data) {
  Engine::UI::RectTransform& knob = Engine::UI::RectOf(sceneObject());
  Engine::Vector3 world;
  // If the conversion fails, the knob and worldPosition stay as they were and the offset comes
  // from the old place.
  if (knob.ScreenPointToWorldPoint(data.position, data.pressEventCamera, world)) {
    worldPosition = world;
    sceneObject().SetPosition(world);
  }
  // Reading the anchored position back turns the world position just set into the units of
  // originPosition and the radius.
  touchAxis = knob.AnchoredPosition() - originPosition;
  if (touchAxis.Length() >= JoyStickRadius) {
    touchAxis = touchAxis.Normalized() * JoyStickRadius;
    knob.SetAnchoredPosition(originPosition + touchAxis);
  }
  return touchAxis;
}

void JoystackImg::OnPointerDown(Engine::UI::PointerEventData& data) {
  if (!started_) return;
  isTouched = true;
  touchedAxis = AxisOf(data);
  OnJoyStickTouchBegin.Raise(TouchedAxis());
  if (Engine::SceneObject* background = JoystickBG.Get()) background->SetPosition(worldPosition);
  // Placed after the background, so the knob ends at the touch point even if that move carried it
  // along. This also overrides a clamp made in AxisOf, while touchedAxis keeps the value already
  // raised.
  sceneObject().SetPosition(worldPosition);
}

void JoystackImg::OnDrag(Engine::UI::PointerEventData& data) {
  if (!started_) return;
  touchedAxis = AxisOf(data);
  OnJoyStickTouchMove.Raise(TouchedAxis());
}

void JoystackImg::OnPointerUp(Engine::UI::PointerEventData&) {
  if (!started_) return;
  isTouched = false;
  Engine::UI::RectOf(sceneObject()).SetAnchoredPosition(originPosition);
  // Cleared before the event, so handlers that ask for TouchedAxis get zero; touchAxis keeps its
  // last value until they have run.
  touchedAxis = {};
  OnJoyStickTouchEnd.Raise();
  if (Engine::SceneObject* background = JoystickBG.Get()) background->SetPosition(JoystackPosition);
  touchAxis = {};
}

void JoystackImg::OnFrame() {
  if (!started_) return;
  // A finger held still at the rim sends no drag events, so the move is repeated every frame here.
  // Inside the radius only OnDrag raises it.
  if (isTouched && touchedAxis.Length() >= JoyStickRadius) OnJoyStickTouchMove.Raise(TouchedAxis());
  Engine::UI::RectTransform& knob = Engine::UI::RectOf(sceneObject());
  if (knob.AnchoredPosition().Length() > originPosition.Length()) {
    // The minus sign makes the drift run against the held direction, in proportion to the frame
    // time.
    Engine::Vector2 drift = TouchedAxis() * static_cast<float>(-runtime().time().DeltaTime() * JoyStickResetSpeed);
    knob.SetAnchoredPosition(knob.AnchoredPosition() + drift);
  }
}

}  // namespace Game
