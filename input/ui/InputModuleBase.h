#pragma once
// The base of the two UI input modules (KeyBoardInputModule and JoystickInputModule): the pointer
// part that both share (touches and the mouse, read from the engine's input state), the navigation
// move with its two notification hooks, and the selection before the last move.
//
// Hooks (set by the focus navigation; each is called only when it is set):
//   MouseDownEvent(Began, hit) before and (End, hit) after a touch press or a mouse step with a
//     button pressed; a false answer to Began ends the mouse step of that frame (touch presses do
//     not consult the answer).
//   MoveEvent(Began, direction, lastSelectObject) before and (End, ...) after a navigation move.
//
// Pointers: a touch is its finger id; the mouse's left, right and middle buttons are -1, -2, -3.
// Clicks on the same target within 0.3 s of unscaled time count up, for touches too (a touch's
// last press outlives its finger). Main thread only; no allocation per frame once warm.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/input/Touch.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputModule.h"

namespace Engine {
class Input;
}

namespace Game {

using Engine::UI::MoveDirection;

enum class InputState : std::int32_t { Began = 1, End = 2 };

class InputModuleBase : public Engine::UI::BaseInputModule {
 public:
  using BActionMouseDown = std::function<bool(InputState, Engine::SceneObject*)>;
  using BActionMove = std::function<bool(InputState, MoveDirection, Engine::SceneObject*)>;

  static constexpr int kMouseLeftId = -1, kMouseRightId = -2, kMouseMiddleId = -3;

  // The object selected before the last move that changed the selection.
  Engine::Handle<Engine::SceneObject> lastSelectObject;
  BActionMouseDown MouseDownEvent;
  BActionMove MoveEvent;

  Engine::UI::EventSystem* EventSystem() const { return eventSystem(); }
  void Process() override {}

  // The direction of a move vector: none when it is shorter than the dead zone; else the larger
  // part decides (right or left, up or down), the vertical one when both are equal.
  static MoveDirection DetermineMoveDirection(Engine::Vector2 v, float deadZone);

  // The event data of a pointer the module follows, or null.
  Engine::UI::PointerEventData* GetPointerData(int pointerId) const;
  // Whether the pointer is over a UI object (it has entered one).
  bool IsPointerOverGameObject(int pointerId) const override;

 protected:
  InputModuleBase() = default;
  // A copy follows no pointers and has no hooks.
  InputModuleBase(const InputModuleBase& other) : BaseInputModule(other) {}

  Engine::Input& input() const;
  // Desktop systems ignore input while the application has no focus; other systems never do.
  bool IgnoresInputWithoutFocus() const;

  // Update-selected to the selected object; whether a handler used it.
  bool SendUpdateEventToSelectedObject();
  // The navigation move in `direction` (not None). With `veto`, a false answer of the Began hook
  // ends it as not used. `afterMove` runs between the move and the End hook. True when the move
  // event was used.
  template <class AfterMove>
  bool SendMove(MoveDirection direction, Engine::Vector2 vector, bool veto, AfterMove&& afterMove);

  // Every direct touch: press, release (its data then goes), or move and drag. True when at least
  // one touch is on the screen.
  bool ProcessTouchEvents();
  // The mouse step (see the hooks above). With processMove the left pointer's enter and exit
  // follow the mouse; without it they change only at a release.
  void ProcessMouseEvent(bool processMove);
  // Enter and exit of a moving pointer.
  virtual void ProcessMove(Engine::UI::PointerEventData& data);
  // A mouse button's release over an object: up, click or drop, end-drag, exit and enter again.
  void ReleaseMouse(Engine::UI::PointerEventData& data, Engine::SceneObject* currentOverGo);
  // Every pointer exits and is forgotten; nothing is selected.
  void ClearSelection();

  // The last touch or mouse pointer that was pressed or released (null once its finger is gone).
  Engine::UI::PointerEventData* m_InputPointerEvent = nullptr;
  // The object under the mouse at the last mouse step.
  Engine::Handle<Engine::SceneObject> m_CurrentFocusedObject;

 private:
  Engine::UI::PointerEventData& DataFor(int pointerId, bool& created);
  void Forget(int pointerId);
  void Raycast(Engine::UI::PointerEventData& data);
  void Press(Engine::UI::PointerEventData& data, bool touchEnters);
  void ReleaseCommon(Engine::UI::PointerEventData& data, Engine::SceneObject* currentOverGo);
  void MousePressAndRelease(Engine::UI::PointerEventData& data, int button);

  std::vector<std::unique_ptr<Engine::UI::PointerEventData>> pointers_, free_;
  std::vector<Engine::UI::RaycastResult> hits_;
  // The last press of a lifted finger, so that a quick second tap counts as a double click.
  Engine::Handle<Engine::SceneObject> lastTouchPress_;
  double lastTouchTime_ = -1;
  int lastTouchCount_ = 0;
};

template <class AfterMove>
bool InputModuleBase::SendMove(MoveDirection direction, Engine::Vector2 vector, bool veto, AfterMove&& afterMove) {
  Engine::UI::EventSystem* system = eventSystem();
  if (!system) return false;
  Engine::SceneObject* previous = system->currentSelectedGameObject();
  if (MoveEvent) {
    bool go = MoveEvent(InputState::Began, direction, lastSelectObject.Get());
    if (veto && !go) return false;
  }
  Engine::UI::AxisEventData axis(system);
  axis.moveVector = vector;
  axis.moveDir = direction;
  Engine::Handle<Engine::SceneObject> before = previous;
  if (!previous) {
    system->SetSelectedGameObject(system->firstSelectedGameObject.Get());
  } else {
    Engine::UI::ExecuteEvents::Execute(previous, axis, &Engine::UI::IMoveHandler::OnMove);
  }
  afterMove();
  if (system->currentSelectedGameObject() != previous) lastSelectObject = before;
  if (MoveEvent) MoveEvent(InputState::End, direction, lastSelectObject.Get());
  return axis.used();
}

}  // namespace Game
