#pragma once
// The UI input module for a gamepad, which also handles touches and the mouse.
//
// The input is sampled once a frame, when the event system asks ShouldActivateModule: the
// direction (the device's D-pad and left stick, or MoveAction) counts on an axis beyond
// +-analogMoveThreshold (strictly); a held direction moves at once, again after
// moveRepeatFirstDuration, then every moveRepeatDelayDuration (real time), and a new press within
// 0.1 s of the last one waits only the short delay. On a diagonal the vertical part wins. The face
// buttons submitButton and cancelButton (or SubmitAction, CancelAction) send submit and cancel
// to the selected object; the focus navigation reads thisCancelState and lastCancelState for a
// fresh cancel press. A false answer of MoveEvent's Began vetoes the move. Touches come before the
// mouse: a frame with a touch skips the mouse. Activation selects again what was selected when the
// module was enabled (or the first-selected object).
#include <memory>

#include "engine/input/InputControl.h"
#include "engine/input/InputDevice.h"
#include "engine/input/PlayerAction.h"
#include "input/ui/InputModuleBase.h"

namespace Game {

// A direction made of four actions: each pressed action pushes its half of an axis to 1.
struct TwoAxisPlayerAction {
  const Engine::PlayerAction* left = nullptr;
  const Engine::PlayerAction* right = nullptr;
  const Engine::PlayerAction* down = nullptr;
  const Engine::PlayerAction* up = nullptr;
  Engine::Vector2 Value() const;
};

class JoystickInputModule : public InputModuleBase {
 public:
  enum class Button : std::int32_t { Action1 = 19, Action2 = 20, Action3 = 21, Action4 = 22 };

  Button submitButton = Button::Action1;
  Button cancelButton = Button::Action2;
  float analogMoveThreshold = 0.5f;
  float moveRepeatFirstDuration = 0.8f;
  float moveRepeatDelayDuration = 0.1f;
  bool forceModuleActive = false;
  bool allowMouseInput = true;
  bool focusOnMouseHover = false;
  bool allowTouchInput = true;
  // A fixed gamepad; none: the engine's active device.
  std::shared_ptr<Engine::InputDevice> inputDevice;

  // Optional actions that replace the device's buttons and direction. Not owned: each must outlive
  // the module or be unset first.
  const Engine::PlayerAction* SubmitAction = nullptr;
  const Engine::PlayerAction* CancelAction = nullptr;
  const TwoAxisPlayerAction* MoveAction = nullptr;

  // The state sampled this frame and the frame before.
  Engine::Vector2 thisVectorState, lastVectorState;
  bool thisSubmitState = false, lastSubmitState = false;
  bool thisCancelState = false, lastCancelState = false;

  JoystickInputModule() = default;
  // A copy shares the settings and the fixed device, not the sampled state.
  JoystickInputModule(const JoystickInputModule& other);

  std::shared_ptr<Engine::InputDevice> Device() const;

  void OnEnable() override;
  void Process() override;
  bool ShouldActivateModule() override;
  void ActivateModule() override;
  void UpdateModule() override;
  bool IsModuleSupported() const override;

  bool VectorWasPressed() const;
  bool SubmitWasPressed() const { return thisSubmitState && !lastSubmitState; }
  bool CancelWasPressed() const { return thisCancelState && !lastCancelState; }
  bool SubmitWasReleased() const { return !thisSubmitState && lastSubmitState; }

 protected:
  void ProcessMove(Engine::UI::PointerEventData& data) override;

 private:
  void SampleInput();
  bool SendMoveEventToSelectedObject();
  void SendButtonEventToSelectedObject();
  double Now() const;

  Engine::TwoAxisInputControl direction;
  Engine::Vector2 thisMousePosition, lastMousePosition;
  double nextMoveRepeatTime = 0, lastVectorPressedTime = -1;
  Engine::Handle<Engine::SceneObject> selectObject;
};

}  // namespace Game
