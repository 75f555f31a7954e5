/*
 * Turns a stick or a two-axis action, plus submit and cancel, into UI navigation, and hands touch
 * and mouse to the base class. UpdateModule refreshes the direction and the mouse position,
 * ShouldActivateModule samples them, and Process acts on that sample, so the three must run in
 * that order in a frame. Each press is the difference between the last two samples.
 */
#include "input/ui/JoystickInputModule.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"

namespace Game {

namespace {

constexpr float kDeadZone = 0.5f;
// Seconds within which a new push counts as a continuation of the previous one.
constexpr double kQuickRepress = 0.1;

bool IsZero(Engine::Vector2 v) { return v.x == 0 && v.y == 0; }

// The threshold itself still reads 0: with 0.5, a value of 0.7 gives 1 and -0.5 gives 0.
float Sign(float value, float threshold) {
  if (value > threshold) return 1;
  if (value < -threshold) return -1;
  return 0;
}

}  // namespace

// Opposite actions held together cancel to 0, and an unset action counts as not pressed.
Engine::Vector2 TwoAxisPlayerAction::Value() const {
  auto on = [](const Engine::PlayerAction* a) { return a && a->IsPressed() ? 1.0f : 0.0f; };
  return {on(right) - on(left), on(up) - on(down)};
}

// Only settings are copied: the actions, the sampled states, the repeat times and the remembered
// selection are not taken over.
JoystickInputModule::JoystickInputModule(const JoystickInputModule& other)
    : InputModuleBase(other),
      submitButton(other.submitButton),
      cancelButton(other.cancelButton),
      analogMoveThreshold(other.analogMoveThreshold),
      moveRepeatFirstDuration(other.moveRepeatFirstDuration),
      moveRepeatDelayDuration(other.moveRepeatDelayDuration),
      forceModuleActive(other.forceModuleActive),
      allowMouseInput(other.allowMouseInput),
      focusOnMouseHover(other.focusOnMouseHover),
      allowTouchInput(other.allowTouchInput),
      inputDevice(other.inputDevice) {}

std::shared_ptr<Engine::InputDevice> JoystickInputModule::Device() const {
  return inputDevice ? inputDevice : input().ActiveDevice();
}

double JoystickInputModule::Now() const { return runtime().time().RealTimeSinceStart(); }

bool JoystickInputModule::IsModuleSupported() const {
  const Engine::Input& in = input();
  return forceModuleActive || in.MousePresent() || in.TouchSupported();
}

void JoystickInputModule::UpdateModule() {
  lastMousePosition = thisMousePosition;
  thisMousePosition = input().MousePosition();
  // The module's own direction follows the device's, with the module's threshold.
  direction.SetStateThreshold(analogMoveThreshold);
  std::shared_ptr<Engine::InputDevice> device = Device();
  direction.NewFrame();
  // Without a device the direction is fed zero, so it does not stay at the last device's value.
  direction.Filter(device ? device->Direction().Value() : Engine::Vector2{},
                   static_cast<float>(runtime().time().DeltaTime()));
}

// Swinging from right to up without passing through rest is no new press; it waits for the repeat
// time like a held direction.
bool JoystickInputModule::VectorWasPressed() const {
  return !IsZero(thisVectorState) && (Now() > nextMoveRepeatTime || IsZero(lastVectorState));
}

// Each call shifts the current sample into the last one, so a second call in the same frame would
// wipe out the presses.
void JoystickInputModule::SampleInput() {
  double now = Now();
  lastVectorState = thisVectorState;
  Engine::Vector2 source = MoveAction ? MoveAction->Value() : direction.Value();
  thisVectorState = {Sign(source.x, analogMoveThreshold), Sign(source.y, analogMoveThreshold)};
  if (IsZero(thisVectorState)) {
    nextMoveRepeatTime = 0;
  } else if (IsZero(lastVectorState)) {
    // A push at 10.00 s after a long rest waits the first duration before repeating; let go and
    // pushed again at 10.05 s, it waits only the repeat delay.
    bool fresh = now - lastVectorPressedTime > kQuickRepress;
    nextMoveRepeatTime = now + (fresh ? moveRepeatFirstDuration : moveRepeatDelayDuration);
    lastVectorPressedTime = now;
  }
  std::shared_ptr<Engine::InputDevice> device = Device();
  auto pressed = [&](const Engine::PlayerAction* action, Button button) {
    // An assigned action replaces the device button altogether; with neither action nor device the
    // button reads released.
    if (action) return action->IsPressed();
    return device && device->GetControl(static_cast<int>(button)).IsPressed();
  };
  lastSubmitState = thisSubmitState;
  thisSubmitState = pressed(SubmitAction, submitButton);
  lastCancelState = thisCancelState;
  thisCancelState = pressed(CancelAction, cancelButton);
}

bool JoystickInputModule::ShouldActivateModule() {
  if (!IsActiveAndEnabled()) return false;
  // The sample comes before the tests because they read it, and a forced module needs it for
  // Process too.
  SampleInput();
  if (forceModuleActive || SubmitWasPressed() || CancelWasPressed() || VectorWasPressed()) return true;
  const Engine::Input& in = input();
  if (allowMouseInput && (thisMousePosition != lastMousePosition || in.GetMouseButtonDown(0))) return true;
  return allowTouchInput && in.TouchCount() > 0;
}

void JoystickInputModule::OnEnable() {
  Engine::UI::EventSystem* system = eventSystem();
  selectObject = system ? system->currentSelectedGameObject() : nullptr;
}

void JoystickInputModule::ActivateModule() {
  // Making both positions equal keeps activation itself from looking like a mouse movement.
  thisMousePosition = lastMousePosition = input().MousePosition();
  Engine::UI::EventSystem* system = eventSystem();
  if (!system) return;
  // The selection remembered by OnEnable wins; the first selected object stands in when there was
  // none or it has gone.
  if (!selectObject) selectObject = system->firstSelectedGameObject;
  system->SetSelectedGameObject(selectObject.Get());
}

bool JoystickInputModule::SendMoveEventToSelectedObject() {
  if (!VectorWasPressed()) return false;
  // The sampled parts are -1, 0 or 1, so whatever is not zero clears the dead zone, and a diagonal
  // resolves to up or down.
  MoveDirection dir = DetermineMoveDirection(thisVectorState, kDeadZone);
  if (dir == MoveDirection::None) return false;
  return SendMove(dir, thisVectorState, true, [&] {
    double next = Now() + moveRepeatDelayDuration;
    // The time is only ever pushed later, so a longer first wait survives the first move. A vetoed
    // move does not get here, and a held direction past its repeat time is offered again on the
    // next sample.
    if (next > nextMoveRepeatTime) nextMoveRepeatTime = next;
  });
}

void JoystickInputModule::SendButtonEventToSelectedObject() {
  Engine::UI::EventSystem* system = eventSystem();
  if (!system || !system->currentSelectedGameObject()) return;
  Engine::UI::BaseEventData data(system);
  if (SubmitWasPressed()) {
    Engine::UI::ExecuteEvents::Execute(system->currentSelectedGameObject(), data, &Engine::UI::ISubmitHandler::OnSubmit);
  }
  if (CancelWasPressed()) {
    // Submit may have marked the data used, so it is reset before cancel; the selection is read
    // again because the submit handler may have changed it.
    data.Reset();
    Engine::UI::ExecuteEvents::Execute(system->currentSelectedGameObject(), data, &Engine::UI::ICancelHandler::OnCancel);
  }
}

void JoystickInputModule::ProcessMove(Engine::UI::PointerEventData& data) {
  Engine::SceneObject* before = data.pointerEnter.Get();
  InputModuleBase::ProcessMove(data);
  Engine::SceneObject* entered = data.pointerEnter.Get();
  // Selecting only on entry to a new object lets the stick move the selection away while the mouse
  // rests. Touches come through here as well.
  if (!focusOnMouseHover || !entered || entered == before) return;
  if (Engine::UI::EventSystem* system = eventSystem()) {
    system->SetSelectedGameObject(Engine::UI::ExecuteEvents::GetEventHandler<Engine::UI::ISelectHandler>(entered), &data);
  }
}

void JoystickInputModule::Process() {
  bool usedEvent = SendUpdateEventToSelectedObject();
  Engine::UI::EventSystem* system = eventSystem();
  // When the selected object uses its update event, navigation is skipped for this frame; submit
  // and cancel are sent only if no move was used.
  if (system && system->sendNavigationEvents && !usedEvent) {
    if (!SendMoveEventToSelectedObject()) SendButtonEventToSelectedObject();
  }
  // While touches are present the mouse step is left out, so a contact is not handled a second
  // time as the mouse.
  if (allowTouchInput && ProcessTouchEvents()) return;
  if (allowMouseInput) ProcessMouseEvent(true);
}

}  // namespace Game
