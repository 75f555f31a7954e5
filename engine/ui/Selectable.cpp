/*
 * Keeps the hover, press and selection flags of a control up to date from events, and tints its
 * target graphic by the state they add up to. Move events hand the selection to a neighbour
 * through the event system. Button turns clicks and submits into an event, while Toggle flips a
 * value. A toggle that goes on tells its ToggleGroup, which calls back into the other toggles to
 * switch them off.
 */
#include "engine/ui/Selectable.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UI {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  UpdateTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::Interactable(sceneObject());
}

SelectionState Selectable::currentSelectionState() const {
  // The order is the priority: disabled hides all other flags, and selected wins over hovered. A
  // press counts only while the pointer is over the control, so dragging off it drops the pressed
  // look and coming back restores it.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_ && hovered_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateTransition() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  switch (currentSelectionState()) {
    case SelectionState::Normal: g->color = colors.normalColor; break;
    case SelectionState::Highlighted: g->color = colors.highlightedColor; break;
    case SelectionState::Pressed: g->color = colors.pressedColor; break;
    case SelectionState::Selected: g->color = colors.selectedColor; break;
    case SelectionState::Disabled: g->color = colors.disabledColor; break;
  }
}

Selectable* Selectable::Usable(const Handle<Selectable>& s) const {
  Selectable* target = navigation.mode == Navigation::Mode::Explicit ? s.Get() : nullptr;
  // A neighbour that cannot be used gives null; the search does not go on to the one behind it.
  return target && target->IsInteractable() ? target : nullptr;
}

void Selectable::Select() {
  EventSystem* system = EventSystem::current();
  // Skipped while the event system is in the middle of a selection change, so that a handler of
  // that change does not start another.
  if (system && !system->alreadySelecting()) system->SetSelectedGameObject(&sceneObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  UpdateTransition();
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  UpdateTransition();
}
void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  Select();
  pressed_ = true;
  UpdateTransition();
}
void Selectable::OnPointerUp(PointerEventData&) {
  // Unlike the press, the release is not checked for interactable, so a control disabled while
  // held does not stay pressed.
  pressed_ = false;
  UpdateTransition();
}
void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  UpdateTransition();
}
void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  UpdateTransition();
}

void Selectable::OnMove(AxisEventData& data) {
  Selectable* next = nullptr;
  switch (data.moveDir) {
    case MoveDirection::Up: next = FindSelectableOnUp(); break;
    case MoveDirection::Down: next = FindSelectableOnDown(); break;
    case MoveDirection::Left: next = FindSelectableOnLeft(); break;
    case MoveDirection::Right: next = FindSelectableOnRight(); break;
    case MoveDirection::None: break;
  }
  // With no usable neighbour the event is left unused and the selection stays.
  if (next && data.eventSystem) {
    data.Use();
    data.eventSystem->SetSelectedGameObject(&next->sceneObject(), &data);
  }
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != InputButton::Left || !IsInteractable()) return;
  onClick.Raise();
}

void Button::OnSubmit(BaseEventData&) {
  if (IsInteractable()) onClick.Raise();
}

void Toggle::OnEnable() {
  // The override replaces the base method, which applies the tint, so it has to be called here.
  // The check mark is set without raising an event.
  Selectable::OnEnable();
  if (ToggleGroup* g = group.Get()) g->Register(*this);
  if (Graphic* check = graphic.Get()) check->color.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group.Get();
  if (!on && g && !g->allowSwitchOff && IsActiveAndEnabled()) {
    // The group keeps one on: switching off the only one that is on is refused.
    isOn_ = false;
    // This toggle already counts as off here, so the group's answer is about the others. If one of
    // them is on, switching off goes ahead.
    if (!g->AnyTogglesOn()) {
      isOn_ = true;
      return;
    }
  }
  // Must be set before the group is told. When B goes on while A is on, the group calls
  // A.SetIsOn(false), and A may go off only because it finds B on. A's event is therefore raised
  // before B's, and even when B is set without notifying.
  isOn_ = on;
  if (on && g) g->NotifyToggleOn(*this);
  if (Graphic* check = graphic.Get()) check->color.a = isOn_ ? 1.0f : 0.0f;
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != InputButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle& toggle) {
  // A toggle registers on enabling and again whenever it goes on, so repeats are expected and
  // ignored.
  for (auto& t : toggles_) {
    if (t.Get() == &toggle) return;
  }
  toggles_.emplace_back(toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // Ensures AnyTogglesOn can see this toggle when the others ask whether they may go off.
  Register(toggle);
  for (auto& t : toggles_) {
    Toggle* other = t.Get();
    if (other && other != &toggle && other->isOn()) other->SetIsOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& t : toggles_) {
    if (Toggle* toggle = t.Get(); toggle && toggle->isOn()) return true;
  }
  return false;
}

}  // namespace Engine::UI
