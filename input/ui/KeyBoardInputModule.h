#pragma once
// The UI input module for the mouse, touches and the keyboard.
//
// Navigation moves only on a frame in which some key (keyboard, mouse or gamepad button) went
// down, so holding a direction moves once; a move in a direction similar to the last waits
// `m_RepeatDelay` after the first of a run, other moves 1 / `m_InputActionsPerSecond`. Moves
// shorter than 0.6 have no direction. Return and keypad Enter submit as well as the "Submit"
// button. The mouse's hover changes only at a button release. A move with nothing selected selects
// the event system's first-selected object. On desktop systems nothing is processed while the
// application has no focus (a drag in progress is released when it goes).
#include <string>

#include "input/ui/InputModuleBase.h"

namespace Game {

class KeyBoardInputModule : public InputModuleBase {
 public:
  enum class InputMode { Mouse = 0, Buttons = 1 };

  std::string m_HorizontalAxis = "Horizontal";
  std::string m_VerticalAxis = "Vertical";
  std::string m_SubmitButton = "Submit";
  std::string m_CancelButton = "Cancel";
  float m_InputActionsPerSecond = 10;
  float m_RepeatDelay = 0.5f;
  bool m_ForceModuleActive = false;

  KeyBoardInputModule() = default;
  KeyBoardInputModule(const KeyBoardInputModule&) = default;

  InputMode inputMode() const { return InputMode::Mouse; }
  bool allowActivationOnMobileDevice() const { return m_ForceModuleActive; }
  void SetAllowActivationOnMobileDevice(bool on) { m_ForceModuleActive = on; }
  Engine::SceneObject* GetCurrentFocusedObject() const { return m_CurrentFocusedObject.Get(); }

  void Process() override;
  bool ShouldActivateModule() override;
  void DeactivateModule() override;
  void ActivateModule() override;
  void UpdateModule() override;
  bool IsModuleSupported() const override;
  virtual bool ForceAutoSelect() const { return false; }

  // The move of this frame: (0, 0) unless a key went down; an axis whose button went down is
  // pushed to -1 or 1.
  Engine::Vector2 GetRawMoveVector() const;

 private:
  bool SendMoveEventToSelectedObject();
  void SendSubmitEventToSelectedObject();

  float m_PrevActionTime = 0;
  Engine::Vector2 m_LastMoveVector;
  int m_ConsecutiveMoveCount = 0;
  Engine::Vector2 m_LastMousePosition, m_MousePosition;
};

}  // namespace Game
