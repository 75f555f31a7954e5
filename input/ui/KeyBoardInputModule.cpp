/*
 * Turns axes, buttons, touches and the mouse into UI events. UpdateModule keeps the last two mouse
 * positions, which ShouldActivateModule compares to notice movement; ActivateModule makes them
 * equal, so the comparison starts from no movement. Process updates the selected object first,
 * then handles touches or else the mouse, and last navigation, where a move that was sent keeps
 * submit and cancel out of that call. The time, vector and run length of the last move set how
 * soon the next one may follow.
 */
#include "input/ui/KeyBoardInputModule.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/input/Input.h"

namespace Game {

namespace {

constexpr float kDeadZone = 0.6f;

bool Approximately0(float v) { return std::fabs(v) < 1e-6f; }

}  // namespace

bool KeyBoardInputModule::IsModuleSupported() const {
  const Engine::Input& in = input();
  return m_ForceModuleActive || in.MousePresent() || in.TouchSupported();
}

void KeyBoardInputModule::UpdateModule() {
  if (IgnoresInputWithoutFocus()) {
    // Process does nothing without focus, so a drag still in progress has to be released here. The
    // pointer event is then dropped, so later calls without focus do not release it again.
    if (Engine::UI::PointerEventData* dragged = m_InputPointerEvent; dragged && dragged->pointerDrag.Get() && dragged->dragging) {
      ReleaseMouse(*dragged, dragged->pointerCurrentRaycast.gameObject.Get());
    }
    m_InputPointerEvent = nullptr;
    return;
  }
  // The old position is saved before the new one is sampled; in the other order both would be
  // equal and movement could not activate the module.
  m_LastMousePosition = m_MousePosition;
  m_MousePosition = input().MousePosition();
}

bool KeyBoardInputModule::ShouldActivateModule() {
  if (!IsActiveAndEnabled()) return false;
  const Engine::Input& in = input();
  if (m_ForceModuleActive) return true;
  if (in.GetButtonDown(m_SubmitButton) || in.GetButtonDown(m_CancelButton)) return true;
  if (!Approximately0(in.GetAxisRaw(m_HorizontalAxis)) || !Approximately0(in.GetAxisRaw(m_VerticalAxis))) return true;
  if ((m_MousePosition - m_LastMousePosition).SqrMagnitude() > 0) return true;
  if (in.GetMouseButtonDown(0)) return true;
  return in.TouchCount() > 0;
}

void KeyBoardInputModule::ActivateModule() {
  if (IgnoresInputWithoutFocus()) return;
  m_MousePosition = m_LastMousePosition = input().MousePosition();
  Engine::UI::EventSystem* system = eventSystem();
  if (!system) return;
  Engine::SceneObject* toSelect = system->currentSelectedGameObject();
  if (!toSelect) toSelect = system->firstSelectedGameObject.Get();
  // Selected again: SetSelectedGameObject ignores the object already selected.
  system->SetSelectedGameObject(toSelect);
}

void KeyBoardInputModule::DeactivateModule() { ClearSelection(); }

Engine::Vector2 KeyBoardInputModule::GetRawMoveVector() const {
  const Engine::Input& in = input();
  if (!in.AnyKeyDown()) return {};
  Engine::Vector2 move{in.GetAxisRaw(m_HorizontalAxis), in.GetAxisRaw(m_VerticalAxis)};
  // The push lets a fresh press pass the dead zone: 0.3 becomes 1. An axis at 0 has no sign to
  // push and stays 0.
  if (in.GetButtonDown(m_HorizontalAxis)) {
    if (move.x < 0) move.x = -1;
    if (move.x > 0) move.x = 1;
  }
  if (in.GetButtonDown(m_VerticalAxis)) {
    if (move.y < 0) move.y = -1;
    if (move.y > 0) move.y = 1;
  }
  return move;
}

bool KeyBoardInputModule::SendMoveEventToSelectedObject() {
  Engine::Vector2 move = GetRawMoveVector();
  if (Approximately0(move.x) && Approximately0(move.y)) {
    m_ConsecutiveMoveCount = 0;
    return false;
  }
  float now = static_cast<float>(runtime().time().UnscaledTimeSinceStart());
  // Positive only when the two vectors are less than 90 degrees apart: right after up gives 0 and
  // starts a new run, as does the first move, compared with (0, 0).
  bool similar = Engine::Vector2::Dot(move, m_LastMoveVector) > 0;
  // With the default settings, a first move at 10.0 s holds back a similar one until after 10.5 s;
  // that makes the count 2, so the next may follow after 10.6 s.
  float wait = similar && m_ConsecutiveMoveCount == 1 ? m_RepeatDelay : 1.0f / m_InputActionsPerSecond;
  if (now <= m_PrevActionTime + wait) return false;
  MoveDirection direction = DetermineMoveDirection(move, kDeadZone);
  if (direction == MoveDirection::None) {
    m_ConsecutiveMoveCount = 0;
    return false;
  }
  return SendMove(direction, move, false, [&] {
    m_ConsecutiveMoveCount = similar ? m_ConsecutiveMoveCount + 1 : 1;
    m_PrevActionTime = now;
    m_LastMoveVector = move;
  });
}

void KeyBoardInputModule::SendSubmitEventToSelectedObject() {
  Engine::UI::EventSystem* system = eventSystem();
  if (!system || !system->currentSelectedGameObject()) return;
  const Engine::Input& in = input();
  Engine::UI::BaseEventData data(system);
  if (in.GetButtonDown(m_SubmitButton) || in.GetKeyDown(Engine::KeyCode::Return) ||
      in.GetKeyDown(Engine::KeyCode::KeypadEnter)) {
    Engine::UI::ExecuteEvents::Execute(system->currentSelectedGameObject(), data, &Engine::UI::ISubmitHandler::OnSubmit);
  }
  if (in.GetButtonDown(m_CancelButton)) {
    // The same event data serves both events, so what OnSubmit left in it is cleared before
    // OnCancel sees it.
    data.Reset();
    Engine::UI::ExecuteEvents::Execute(system->currentSelectedGameObject(), data, &Engine::UI::ICancelHandler::OnCancel);
  }
}

void KeyBoardInputModule::Process() {
  if (IgnoresInputWithoutFocus()) return;
  bool usedEvent = SendUpdateEventToSelectedObject();
  if (!ProcessTouchEvents() && input().MousePresent()) ProcessMouseEvent(false);
  Engine::UI::EventSystem* system = eventSystem();
  if (system && system->sendNavigationEvents && !usedEvent) {
    if (!SendMoveEventToSelectedObject()) SendSubmitEventToSelectedObject();
  }
}

}  // namespace Game
