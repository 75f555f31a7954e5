// Moves, presses and selection of a focus window: the item chosen when the focus arrives, entering
// and leaving inner windows, and the select and submit callbacks of the items.
#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "input/focus/JoystickControlUI.h"
#include "input/focus/JoystickControlUIManager.h"
#include "ui/list/KScrollViewLocate.h"

namespace Game {

using Engine::SceneObject;
using namespace Engine::UI;

namespace {
JoystickControlUIManager& Manager() { return JoystickControlUIManager::Instance(); }

Vector2 Centre(const RectTransform& rt) {
  FocusRect r = WorldRectOf(rt);
  return {r.cx(), r.cy()};
}

Selectable* Neighbour(const Selectable& s, MoveDirection dir) {
  switch (dir) {
    case MoveDirection::Left: return s.FindSelectableOnLeft();
    case MoveDirection::Up: return s.FindSelectableOnUp();
    case MoveDirection::Right: return s.FindSelectableOnRight();
    case MoveDirection::Down: return s.FindSelectableOnDown();
    default: return nullptr;
  }
}
}  // namespace

BaseEventData JoystickControlUI::GetBaseEventData() { return BaseEventData(Events()); }

// In a scrolling window the active item whose centre is nearest a reference wins: the parent's
// selected item, else the viewport. Entering a list from a button beside its third row thus lands
// near that row. Null without a reference or an active item. Other windows take the first active
// preferred item, then the first active cached one, passing over scroll views.
SceneObject* JoystickControlUI::GetScrollRectCenterGo() {
  if (locate.scrollViewLocate) {
    const RectTransform* reference = nullptr;
    JoystickControlUI* p = parent.Get();
    if (SceneObject* ps = p ? p->currentSelectObject() : nullptr) reference = RectTransform::Of(*ps);
    if (!reference) reference = locate.scrollViewport();
    if (!reference) return nullptr;
    Vector2 c = Centre(*reference);
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Entry& e : dic) {
      if (!e.data.IsActive() || !e.data.rectTransform) continue;
      Vector2 d = Centre(*e.data.rectTransform);
      float dist = std::hypot(d.x - c.x, d.y - c.y);
      if (dist < bestDistance) {
        bestDistance = dist;
        best = &e.data.selectable->sceneObject();
      }
    }
    return best;
  }
  for (const CacheData& c : firstSelectableCD) {
    if (c.IsActive() && c.type != "ScrollRect") return &c.selectable->sceneObject();
  }
  for (const Entry& e : dic) {
    if (e.data.IsActive() && e.data.type != "ScrollRect") return &e.data.selectable->sceneObject();
  }
  return nullptr;
}

// In pointer mode this only lets go of a selected dropdown. In key mode a remembered item that is
// still usable is selected whatever select says; on first enable, or when that item is unusable,
// GetScrollRectCenterGo chooses, and select decides whether its choice is really selected.
void JoystickControlUI::SetSelectedObject(bool select) {
  EventSystem* events = Events();
  if (!events) return;
  if (!IsKeyMove) {
    SceneObject* s = events->currentSelectedGameObject();
    if (s && s->GetComponent<Dropdown>()) events->SetSelectedGameObject(nullptr);
    return;
  }
  if (firstEnableWindow()) {
    events->firstSelectedGameObject = GetScrollRectCenterGo();
    EnableSelectUI(false, nullptr);
    if (select) {
      if (SceneObject* first = events->firstSelectedGameObject.Get()) {
        BaseEventData data = GetBaseEventData();
        events->SetSelectedGameObject(first, &data);
      } else {
        events->sendNavigationEvents = false;
      }
      SetCurrentSelectObject(events->currentSelectedGameObject());
    }
    SetFirstEnableWindow(false);
    return;
  }
  SceneObject* current = currentSelectObject();
  Selectable* control = current ? current->GetComponent<Selectable>() : nullptr;
  if (current && current->ActiveInHierarchy() && control && control->Enabled()) {
    events->firstSelectedGameObject = current;
    OnSelectDelegate(events->currentSelectedGameObject());
    SceneObject* selected = events->currentSelectedGameObject();
    // An input field holding the selection keeps it. Otherwise the remembered item returns; it was
    // read into current before OnSelectDelegate could replace it.
    if (!(selected && selected->GetComponent<InputField>())) events->SetSelectedGameObject(current);
    return;
  }
  events->firstSelectedGameObject = GetScrollRectCenterGo();
  EnableSelectUI(false, nullptr);
  if (SceneObject* first = events->firstSelectedGameObject.Get(); select && first) {
    BaseEventData data = GetBaseEventData();
    events->SetSelectedGameObject(first, &data);
    SetCurrentSelectObject(events->currentSelectedGameObject());
  }
}

// Selections made while a mouse button goes down or up are ignored, so a click neither shows the
// highlight nor scrolls.
void JoystickControlUI::OnSelectDelegate(SceneObject* go) {
  JoystickControlUIManager& manager = Manager();
  if (!manager.IsActive() || !manager.IsActiveJoystickControl) return;
  const Engine::Input& input = runtime().input();
  for (int b = 0; b < 3; ++b) {
    if (input.GetMouseButtonDown(b) || input.GetMouseButtonUp(b)) return;
  }
  EnableSelectUI(true, go);
  locate.LocateTo(go);
  // The old item must be saved before the next call overwrites it, because EndMove judges the move
  // from selectGo.
  selectGo = currentSelectObject();
  EventSystem* events = Events();
  SetCurrentSelectObject(events ? events->currentSelectedGameObject() : nullptr);
}

void JoystickControlUI::OnSubmitDelegate(SceneObject* go) {
  if (!go) return;
  Button* b = go->GetComponent<Button>();
  if (b && !b->interactable() && go == currentSelectObject()) {
    if (EventSystem* events = Events()) events->SetSelectedGameObject(go);
  }
}

void JoystickControlUI::MoveEvent(InputState state, MoveDirection dir, SceneObject* lastSelectGo) {
  if (state == InputState::Began) {
    // Emptied so that EndMove can tell whether a selection callback ran; if still null there, the
    // remembered item is the start.
    selectGo = nullptr;
    IsKeyMove = true;
    if (EventSystem* events = Events()) {
      SceneObject* current = currentSelectObject();
      events->firstSelectedGameObject = current ? current : GetScrollRectCenterGo();
    }
  } else if (state == InputState::End) {
    EndMove(dir, lastSelectGo);
  }
}

// Landing on an inner window hands the focus into it. Otherwise, if the starting item has no
// neighbour that way, the window's own Selectable is asked and the focus leaves for the parent.
// With rows A and B, Down from A stays inside since B is below; Down from B leaves.
void JoystickControlUI::EndMove(MoveDirection dir, SceneObject* lastSelectGo) {
  EventSystem* events = Events();
  SceneObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  if (!selected) return;
  if (!selectGo) selectGo = currentSelectObject();
  JoystickControlUIManager& manager = Manager();
  // The selected object can be this window's own scroll view, as after the replay at the end; it
  // must not enter itself.
  if (JoystickControlUI* inner = selected->GetComponent<JoystickControlUI>(); inner && inner != this) {
    // Pop drops the newest history entry, normally the scroll view just reached, so the item
    // before it becomes the reference for the inner window's choice. Clearing the inner selection
    // forces that choice.
    Pop();
    manager.SetCurrent(inner);
    inner->SetCurrentSelectObject(nullptr);
    inner->SetSelectedObject(true);
    return;
  }
  lastSelectObject = lastSelectGo;
  if (!currentSelectObject()) return;
  JoystickControlUI* p = parent.Get();
  SceneObject* from = selectGo.Get();
  if (!p || !from) return;
  Selectable* s = from->GetComponent<Selectable>();
  Selectable* w = sceneObject().GetComponent<Selectable>();
  Selectable* target = nullptr;
  if (!(s && Neighbour(*s, dir)) && w) target = Neighbour(*w, dir);
  if (!target) return;
  SceneObject& to = target->sceneObject();
  p->SetCurrentSelectObject(&to);
  p->SetSelectedObject(true);
  JoystickControlUI* next = to.GetComponent<JoystickControlUI>();
  if (!next) {
    manager.SetCurrent(p);
    return;
  }
  manager.SetCurrent(next);
  next->MoveEvent(InputState::Began, dir, lastSelectGo);
  BaseEventData data = GetBaseEventData();
  events->SetSelectedGameObject(&to, &data);
  next->EndMove(dir, lastSelectGo);
}

void JoystickControlUI::MouseDownEvent(InputState state, SceneObject* go) {
  if (state == InputState::Began) Manager().SetCurrent(GetJoystickControllUI(go));
  else MouseDown();
}

void JoystickControlUI::MouseDown() {
  IsKeyMove = false;
  Manager().ExitControlUI();
  EnableSelectUI(false, nullptr);
}

// The nearest window above the object decides. The own object is tested before the component,
// since it carries one too. An inner window without active items owns nothing.
bool JoystickControlUI::Owns(SceneObject& go) const {
  for (SceneObject* t = &go; t; t = t->Parent()) {
    if (t == &sceneObject()) return !parent.Get() || selectableActiveCount > 0;
    if (t->GetComponent<JoystickControlUI>()) return false;
  }
  return false;
}

// Inner windows are asked before the root. An object in an inner window without active items is
// refused by both, as the root's walk stops at the inner one, so the current window is kept.
JoystickControlUI* JoystickControlUI::GetJoystickControllUI(SceneObject* go) {
  JoystickControlUIManager& manager = Manager();
  if (!go) return manager.Current();
  JoystickControlUI* root = parent.Get() ? parent.Get() : this;
  for (const Inside& i : root->insideControllUI) {
    if (JoystickControlUI* inner = i.window.Get(); inner && inner->Owns(*go)) return inner;
  }
  return root->Owns(*go) ? root : manager.Current();
}

}  // namespace Game
