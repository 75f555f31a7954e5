/*
 * Turns touches and mouse input into UI pointer events. Each pointer's data is found or created by
 * id, given its new position and delta, raycast, and then pressed, released, moved and dragged in
 * that order. The data lives on between frames because the next delta is measured from the stored
 * position. A touch's data is forgotten at its release and recycled through a free list, while the
 * mouse's three stay until ClearSelection.
 */
#include "input/ui/InputModuleBase.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/input/Input.h"

namespace Game {

using Engine::SceneObject;
using Engine::UI::BaseEventData;
using Engine::UI::PointerEventData;
namespace Exec = Engine::UI::ExecuteEvents;

MoveDirection InputModuleBase::DetermineMoveDirection(Engine::Vector2 v, float deadZone) {
  if (!(v.SqrMagnitude() >= deadZone * deadZone)) return MoveDirection::None;  // NaN too
  if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

Engine::Input& InputModuleBase::input() const { return runtime().input(); }

bool InputModuleBase::IgnoresInputWithoutFocus() const {
  Engine::Platform p = runtime().application().GetPlatform();
  bool desktop = p == Engine::Platform::Windows || p == Engine::Platform::OSX || p == Engine::Platform::Linux;
  return desktop && !runtime().Focused();
}

// The result is good only until the pointer is forgotten; after that the same object may serve
// another pointer.
PointerEventData* InputModuleBase::GetPointerData(int pointerId) const {
  for (const auto& p : pointers_) {
    if (p->pointerId == pointerId) return p.get();
  }
  return nullptr;
}

bool InputModuleBase::IsPointerOverGameObject(int pointerId) const {
  PointerEventData* data = GetPointerData(pointerId);
  return data && data->pointerEnter.Get();
}

// `created` tells the caller that the data holds no earlier position, so a delta must not be
// measured from it.
PointerEventData& InputModuleBase::DataFor(int pointerId, bool& created) {
  created = false;
  if (PointerEventData* d = GetPointerData(pointerId)) return *d;
  created = true;
  std::unique_ptr<PointerEventData> fresh;
  if (!free_.empty()) {
    fresh = std::move(free_.back());
    free_.pop_back();
    // The hover list is taken out before the assignment overwrites it and is put back empty, so
    // its storage is reused without its old entries.
    std::vector<Engine::Handle<SceneObject>> hovered = std::move(fresh->hovered);
    *fresh = PointerEventData(eventSystem());
    hovered.clear();
    fresh->hovered = std::move(hovered);
  } else {
    fresh = std::make_unique<PointerEventData>(eventSystem());
    fresh->hovered.reserve(16);
  }
  fresh->pointerId = pointerId;
  pointers_.push_back(std::move(fresh));
  return *pointers_.back();
}

void InputModuleBase::Forget(int pointerId) {
  auto found = std::ranges::find_if(pointers_, [&](const auto& p) { return p->pointerId == pointerId; });
  if (found == pointers_.end()) return;
  // The object goes to the free list rather than being destroyed, so a pointer left here could
  // later show some other finger's data.
  if (m_InputPointerEvent == found->get()) m_InputPointerEvent = nullptr;
  free_.push_back(std::move(*found));
  pointers_.erase(found);
}

void InputModuleBase::Raycast(PointerEventData& data) {
  Engine::UI::EventSystem* system = eventSystem();
  data.eventSystem = system;
  if (system) system->RaycastAll(data, hits_);
  data.pointerCurrentRaycast = FindFirstRaycast(hits_);
  // Emptying the shared list keeps its storage for the next raycast and keeps these hits out of
  // it.
  hits_.clear();
}

bool InputModuleBase::SendUpdateEventToSelectedObject() {
  Engine::UI::EventSystem* system = eventSystem();
  SceneObject* selected = system ? system->currentSelectedGameObject() : nullptr;
  if (!selected) return false;
  BaseEventData data(system);
  Exec::Execute(selected, data, &Engine::UI::IUpdateSelectedHandler::OnUpdateSelected);
  return data.used();
}

void InputModuleBase::Press(PointerEventData& data, bool touchEnters) {
  PressPointer(data, touchEnters);
  m_InputPointerEvent = &data;
}

void InputModuleBase::ReleaseCommon(PointerEventData& data, SceneObject* currentOverGo) {
  ReleasePointer(data, currentOverGo, true);
  m_InputPointerEvent = &data;
}

void InputModuleBase::ReleaseMouse(PointerEventData& data, SceneObject* currentOverGo) {
  ReleaseCommon(data, currentOverGo);
  if (currentOverGo != data.pointerEnter.Get()) {
    HandlePointerExitAndEnter(data, nullptr);
    HandlePointerExitAndEnter(data, currentOverGo);
  }
}

void InputModuleBase::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

bool InputModuleBase::ProcessTouchEvents() {
  const std::vector<Engine::Touch>& touches = input().Touches();
  for (const Engine::Touch& touch : touches) {
    if (touch.type == Engine::TouchType::Indirect) continue;
    bool created = false;
    PointerEventData& data = DataFor(touch.fingerId, created);
    data.Reset();
    // A finger first seen after its Began phase, for instance when the module starts in mid-touch,
    // still gets a press.
    bool pressed = created || touch.phase == Engine::TouchPhase::Began;
    bool released = touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled;
    if (created) {
      data.position = touch.position;
      // The new finger inherits the last lifted finger's press, so that a second tap can continue
      // the click count.
      data.lastPress = lastTouchPress_;
      data.clickTime = lastTouchTime_;
      data.clickCount = lastTouchCount_;
    }
    // The delta must be taken before the position is overwritten: from (100, 50) to (108, 50) it
    // is (8, 0), and on a press it is zero.
    data.delta = pressed ? Engine::Vector2{} : touch.position - data.position;
    data.position = touch.position;
    data.button = Engine::UI::InputButton::Left;
    data.scrollDelta = {};
    if (touch.phase == Engine::TouchPhase::Canceled) {
      // A cancelled touch is released over no object, whatever lies under the finger.
      data.pointerCurrentRaycast = {};
    } else {
      Raycast(data);
    }
    SceneObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
      if (MouseDownEvent) MouseDownEvent(InputState::Began, hit);
      Press(data, true);
      if (MouseDownEvent) MouseDownEvent(InputState::End, hit);
    }
    // This is not an alternative to the press above: a touch that is new and already ended gets
    // both in one pass.
    if (released) {
      // The object is read through its handle again, since the press handlers may have destroyed
      // it.
      ReleaseCommon(data, data.pointerCurrentRaycast.gameObject.Get());
      HandlePointerExitAndEnter(data, nullptr);
      // The click record must be saved before Forget gives the data up for reuse.
      lastTouchPress_ = data.lastPress;
      lastTouchTime_ = data.clickTime;
      lastTouchCount_ = data.clickCount;
      Forget(touch.fingerId);
    } else {
      ProcessMove(data);
      DragPointer(data);
    }
  }
  // A finger lifted during this call still counts, so a caller that stops on true skips the mouse
  // for this frame as well.
  return !touches.empty();
}

void InputModuleBase::MousePressAndRelease(PointerEventData& data, int button) {
  if (input().GetMouseButtonDown(button)) Press(data, false);
  if (input().GetMouseButtonUp(button)) ReleaseMouse(data, data.pointerCurrentRaycast.gameObject.Get());
}

void InputModuleBase::ProcessMouseEvent(bool processMove) {
  Engine::Input& in = input();
  bool created = false;
  PointerEventData& left = DataFor(kMouseLeftId, created);
  left.Reset();
  Engine::Vector2 position = in.MousePosition();
  // On the first step the stored position is set to the current one, so the pointer does not
  // appear to jump.
  if (created) left.position = position;
  left.delta = position - left.position;
  left.position = position;
  left.scrollDelta = in.MouseScrollDelta();
  left.button = Engine::UI::InputButton::Left;
  Raycast(left);
  // One raycast serves all three buttons, since they share the mouse's position; right and middle
  // get copies of the left result.
  PointerEventData* buttons[3] = {&left, nullptr, nullptr};
  const int ids[3] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
  for (int b = 1; b < 3; ++b) {
    PointerEventData& d = DataFor(ids[b], created);
    d.Reset();
    d.eventSystem = left.eventSystem;
    d.position = left.position;
    d.delta = left.delta;
    // Only the left data carries the scroll, and only it is tested for scrolling below.
    d.scrollDelta = {};
    d.button = static_cast<Engine::UI::InputButton>(b);
    d.pointerCurrentRaycast = left.pointerCurrentRaycast;
    buttons[b] = &d;
  }
  // DataFor may have grown the list: the left data's address is stable (owned by a unique_ptr).
  m_CurrentFocusedObject = left.pointerCurrentRaycast.gameObject;

  bool hooked = false;
  SceneObject* hookTarget = nullptr;
  if (MouseDownEvent) {
    // One pair of hook calls covers the frame even when several buttons go down together: left is
    // preferred to right, and right to middle.
    if (in.GetMouseButtonDown(0)) {
      hooked = true;
      hookTarget = left.pointerCurrentRaycast.gameObject.Get();
    } else if (in.GetMouseButtonDown(1) || in.GetMouseButtonDown(2)) {
      hooked = true;
      hookTarget = (in.GetMouseButtonDown(1) ? buttons[1] : buttons[2])->pointerCurrentRaycast.gameObject.Get();
    }
    // A refusal skips presses, releases, moves, drags and scrolling alike, and no End call
    // follows.
    if (hooked && !MouseDownEvent(InputState::Began, hookTarget)) return;
  }
  for (int b = 0; b < 3; ++b) {
    MousePressAndRelease(*buttons[b], b);
    // The hover changes after the left button's press or release and before its drag.
    if (b == 0 && processMove) ProcessMove(left);
    DragPointer(*buttons[b]);
  }
  if (left.IsScrolling()) {
    SceneObject* target = left.pointerCurrentRaycast.gameObject.Get();
    Exec::ExecuteHierarchy(target, left, &Engine::UI::IScrollHandler::OnScroll);
  }
  if (hooked) MouseDownEvent(InputState::End, hookTarget);
}

void InputModuleBase::ClearSelection() {
  // The exits go out first, while the data is still followed; forgetting from the back then shifts
  // no other entry.
  for (auto& p : pointers_) HandlePointerExitAndEnter(*p, nullptr);
  while (!pointers_.empty()) Forget(pointers_.back()->pointerId);
  m_InputPointerEvent = nullptr;
  if (Engine::UI::EventSystem* system = eventSystem()) system->SetSelectedGameObject(nullptr);
}

}  // namespace Game
