/*
 * Gathers the items of a focus window, keeps its selection and window histories, and decides when
 * its navigation is rebuilt. OnCreate fills dic from the tree, and AddSelectable puts a trigger on
 * the items it caches, whose enable and disable calls restart two countdowns. OnFixedStep advances
 * them: one recounts an inner window's active items and refreshes the parent when the count
 * changed, the other refreshes the neighbours and restores the selection. The window history is
 * kept at the topmost parent, and an inner window that runs out of active items passes the focus
 * back through it.
 */
#include "input/focus/JoystickControlUI.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/present/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "input/focus/JoystickControlEventTriggr.h"
#include "input/focus/JoystickControlUIManager.h"
#include "ui/list/KScrollViewLocate.h"
#include "ui/list/RecyclerRect.h"
#include "ui/list/RecyclerSources.h"

namespace Game {

using Engine::Handle;
using Engine::SceneObject;
using namespace Engine::UI;

namespace {
JoystickControlUIManager& Manager() { return JoystickControlUIManager::Instance(); }

// Push with the stack rules: a full stack drops its oldest entry first; an equal newest entry
// (two gone objects are equal) is not pushed again.
template <class T>
void PushLimited(std::vector<Handle<T>>& stack, T* item) {
  if (stack.size() > JoystickControlUI::kStackLimit - 1) stack.erase(stack.begin());
  if (!stack.empty() && stack.back() == Handle<T>(item)) return;
  stack.emplace_back(item);
}

// The countdown rule: advances a running countdown; true on the step that fires it.
bool Tick(std::int32_t& countdown) {
  // Negative means idle. From 0, eleven calls see v at 0 to 10 and return false; the twelfth sees
  // 11, fires and sets -1.
  if (countdown < 0) return false;
  std::int32_t v = countdown;
  countdown = v + 1;
  if (v <= JoystickControlUI::kRebuildSteps) return false;
  countdown = -1;
  return true;
}
}  // namespace

EventSystem* JoystickControlUI::Events() const { return Manager().EventSystem(); }

void JoystickControlUI::Push(SceneObject* go) { PushLimited(selectStack, go); }

void JoystickControlUI::Pop() {
  if (!selectStack.empty()) selectStack.pop_back();
  m_currentSelectObject = selectStack.empty() ? nullptr : selectStack.back().Get();
}

// This getter repairs state: when the remembered item is inactive or itself a window, the newest
// history entry that is neither replaces it. A null selection is not revived, so clearing it with
// SetCurrentSelectObject(nullptr) holds.
SceneObject* JoystickControlUI::currentSelectObject() {
  SceneObject* stored = m_currentSelectObject.Get();
  if (stored && (!stored->ActiveInHierarchy() || stored->GetComponent<JoystickControlUI>())) {
    m_currentSelectObject = nullptr;
    for (auto it = selectStack.rbegin(); it != selectStack.rend(); ++it) {
      SceneObject* o = it->Get();
      if (o && o->ActiveInHierarchy() && !o->GetComponent<JoystickControlUI>()) {
        m_currentSelectObject = o;
        break;
      }
    }
  }
  return m_currentSelectObject.Get();
}

void JoystickControlUI::SetCurrentSelectObject(SceneObject* go) {
  m_currentSelectObject = go;
  Push(go);
}

SceneObject* JoystickControlUI::LastSelectObject() {
  SceneObject* current = currentSelectObject();
  for (auto it = selectStack.rbegin(); it != selectStack.rend(); ++it) {
    if (SceneObject* o = it->Get(); o && o != current) return o;
  }
  return nullptr;
}

void JoystickControlUI::PushSelectStack(JoystickControlUI* ui) {
  JoystickControlUI* top = this;
  while (JoystickControlUI* p = top->parent.Get()) top = p;
  PushLimited(top->joystickControlUIStack, ui);
}

bool JoystickControlUI::Usable() const {
  return sceneObject().ActiveInHierarchy() && (!parent.Get() || selectableActiveCount > 0);
}

// Walks the topmost window's history from newest to oldest; index 0 stands for that window itself,
// whatever is stored there. With isRemove the returned entry and all newer ones are erased: from
// root, A, B with B unusable, A is returned and root remains. When none is usable the topmost
// window is returned anyway.
JoystickControlUI* JoystickControlUI::LastJoystickControlUI(bool isRemove) {
  if (JoystickControlUI* p = parent.Get()) return p->LastJoystickControlUI(isRemove);
  auto& history = joystickControlUIStack;
  int index = history.empty() ? 0 : static_cast<int>(history.size()) - 1;
  for (; index >= 0; --index) {
    JoystickControlUI* w = index == 0 ? this : history[static_cast<std::size_t>(index)].Get();
    if (w && w->Usable()) {
      if (isRemove && !history.empty()) history.erase(history.begin() + index, history.end());
      return w;
    }
  }
  if (isRemove) history.clear();
  return this;
}

bool JoystickControlUI::IsTopWindow(JoystickControlUI* jc) {
  if (!jc) return false;
  while (JoystickControlUI* p = jc->parent.Get()) jc = p;
  return Manager().IsTopWindow(jc);
}

void JoystickControlUI::InitParentWindow() {
  if (!parent.Get()) {
    // A parentWindow named Bag is looked up as UIBag and then replaced by the object found. The
    // items below this window join the parent's cache here, as OnCreate gathers nothing when
    // parentWindow is set.
    SceneObject* named = parentWindow ? runtime().Find("UI" + parentWindow->Name()) : nullptr;
    JoystickControlUI* p = named ? named->GetComponent<JoystickControlUI>() : nullptr;
    if (!p) return;  // not attached: the focus does not change
    parentWindow = named;
    parent = p;
    p->InitSelectable(sceneObject());
  }
  Manager().SetCurrent(parent.Get());
}

const CacheData* JoystickControlUI::Find(const SceneObject& item) const {
  for (const Entry& e : dic) {
    if (e.key.Get() == &item) return &e.data;
  }
  return nullptr;
}

JoystickControlUI* JoystickControlUI::Inner(const SceneObject& key) const {
  for (const Inside& i : insideControllUI) {
    if (i.key.Get() == &key) return i.window.Get();
  }
  return nullptr;
}

void JoystickControlUI::SelectableEnable(SceneObject& item) {
  if (!Find(item)) AddSelectable(item);
  ResetCountdowns();
}

// A true result means the object is an inner window, which gathers its own content, so the walk
// stops there. The window's own object yields false, and the walk goes on to its children.
void JoystickControlUI::InitSelectable(SceneObject& t) {
  if (AddSelectable(t)) return;
  for (int i = 0; i < t.ChildCount(); ++i) InitSelectable(t.Child(i));
}

bool JoystickControlUI::AddSelectable(SceneObject& t) {
  if (&t == &sceneObject() || Find(t)) return false;
  Component* scroll = t.GetComponent<ScrollRect>();
  if (!scroll) scroll = t.GetComponent<Pax::RecyclerRect>();
  SceneObject* parentObject = t.Parent();
  // A scroll view directly under a dropdown gets no inner window, so its items are gathered by
  // this window.
  bool inDropdown = parentObject && parentObject->GetComponent<Dropdown>();
  if (scroll) {
    // Neighbours link Selectables, so a scroll view needs one for moves to reach it and for
    // EndMove to find the way out.
    if (!inDropdown && !t.GetComponent<Selectable>()) t.AddComponent<Selectable>();
    if (!t.GetComponent<Pax::KScrollViewLocate>()) t.AddComponent<Pax::KScrollViewLocate>();
  }
  if (Selectable* s = t.GetComponent<Selectable>()) {
    dic.push_back({Handle<SceneObject>(t), CacheData(s, RectTransform::Of(t))});
    // Refers into dic, so nothing may be added to dic until its last use below.
    const CacheData& record = dic.back().data;
    auto preferred = std::find(firstSelectable.begin(), firstSelectable.end(), Handle<SceneObject>(t));
    bool held = std::any_of(firstSelectableCD.begin(), firstSelectableCD.end(),
                            [&](const CacheData& c) { return c.selectable == Handle<Selectable>(s); });
    if (preferred != firstSelectable.end() && !held) {
      // The clamp covers preferred items that arrive early: with A, B, C preferred and C gathered
      // first, C goes to 0, then A to 0 and B to 1.
      auto at = static_cast<std::size_t>(preferred - firstSelectable.begin());
      firstSelectableCD.insert(firstSelectableCD.begin() + static_cast<std::ptrdiff_t>(std::min(at, firstSelectableCD.size())),
                               record);
    }
    auto* trigger = t.GetComponent<JoystickControlEventTriggr>();
    if (!trigger) trigger = &t.AddComponent<JoystickControlEventTriggr>();
    trigger->cacheData = record;
    trigger->joystickControllUI = *this;
    // Weak, so an item that outlives the window calls nothing.
    Handle<JoystickControlUI> self(*this);
    trigger->OnSubmitDelegate = [self](SceneObject* go) {
      if (auto* w = self.Get()) w->OnSubmitDelegate(go);
    };
    trigger->OnSelectDelegate = [self](SceneObject* go) {
      if (auto* w = self.Get()) w->OnSelectDelegate(go);
    };
  }
  if (scroll && !inDropdown) {
    auto* inner = t.GetComponent<JoystickControlUI>();
    if (!inner) inner = &t.AddComponent<JoystickControlUI>();
    if (!Inner(t)) insideControllUI.push_back({Handle<SceneObject>(t), Handle<JoystickControlUI>(*inner)});
    inner->parent = *this;
    return true;
  }
  return false;
}

// A window without a parent is never counted, which is why Usable and Owns accept it without
// looking at the count.
bool JoystickControlUI::ComputeSelectableCount() {
  if (!parent.Get()) return false;
  oldCount = selectableActiveCount;
  selectableActiveCount = static_cast<std::int32_t>(
      std::count_if(dic.begin(), dic.end(), [](const Entry& e) { return e.data.IsActive(); }));
  return oldCount != selectableActiveCount;
}

bool JoystickControlUI::firstEnableWindow() {
  if (parent.Get() || parentWindow) {
    firstEnableWindow_ = false;
    return false;
  }
  return firstEnableWindow_;
}

void JoystickControlUI::SetFirstEnableWindow(bool value) {
  firstEnableWindow_ = parent.Get() ? false : value && !parentWindow;
}

void JoystickControlUI::OnCreate() {
  if (parentWindow) return;
  dic.clear();
  InitSelectable(sceneObject());
}

void JoystickControlUI::OnStart() {
  locate.Init(sceneObject());
  MakeHighlightCopy();
  if (auto* recycler = sceneObject().GetComponent<Pax::RecyclerRect>(); recycler && recycler->dataSource) {
    Handle<JoystickControlUI> self(*this);
    recycler->dataSource->AddGetCellCallback([](SceneObject& cell, int) {
      std::vector<JoystickControlEventTriggr*> triggers;
      auto walk = [&](auto&& self, SceneObject& o, bool top) -> void {
        if (!top && !o.ActiveInHierarchy()) return;
        for (auto* t : o.GetComponents<JoystickControlEventTriggr>()) triggers.push_back(t);
        for (int i = 0; i < o.ChildCount(); ++i) self(self, o.Child(i), false);
      };
      // Triggers are collected first because OnEnable can add items and components, which must not
      // happen during the walk. The cell itself is visited even while inactive.
      walk(walk, cell, true);
      for (auto* t : triggers) t->OnEnable();
    });
    auto previous = recycler->dataSource->InitCallback;
    recycler->dataSource->InitCallback = [self, previous] {
      if (previous) previous();
      if (auto* w = self.Get()) w->ResetCountdowns();
    };
  }
}

void JoystickControlUI::OnEnable() {
  SetFirstEnableWindow(true);
  ResetCountdowns();
  if (auto* animator = sceneObject().GetComponent<Engine::Animator>()) {
    isPlayAnimation = true;
    Handle<JoystickControlUI> self(*this);
    // Items may move while the animation plays, so the neighbours and the highlight position are
    // worked out again when it ends.
    StartRoutine(YieldAniFinish(*animator, [self] {
      JoystickControlUI* w = self.Get();
      if (!w) return;
      w->Refresh();
      w->isPlayAnimation = false;
      if (SceneObject* shown = curSelectUI.Get()) {
        shown->SetActive(curSelectUIEnable);
        w->UpdateSelectUIPos();
      }
    }));
  }
}

void JoystickControlUI::OnDisable() {
  SetCurrentSelectObject(nullptr);
  lastSelectObject = nullptr;
  // Zeroed before the parent's refresh and the history search, so neither picks this window as a
  // target.
  selectableActiveCount = 0;
  JoystickControlUIManager& manager = Manager();
  JoystickControlUI* p = parent.Get();
  if (manager.IsActiveJoystickControl && p && p->sceneObject().ActiveInHierarchy()) {
    p->Refresh();
    JoystickControlUI* next = LastJoystickControlUI(true);
    manager.SetCurrent(next);
    if (next) next->SetSelectedObject(false);
  }
}

void JoystickControlUI::OnDestroy() {
  SceneObject* copy = selectUI.Get();
  std::erase_if(selectUIList, [&](const Handle<SceneObject>& h) { return !h || h.Get() == copy; });
  JoystickControlUI* p = parent.Get();
  if (!p) return;
  SceneObject& own = sceneObject();
  std::erase_if(p->insideControllUI, [&](const Inside& i) { return !i.key || i.key.Get() == &own; });
  // Entries whose object is already gone are left for Refresh to purge.
  std::erase_if(p->dic, [&](const Entry& e) {
    SceneObject* o = e.key.Get();
    return o && o->IsChildOf(own);
  });
}

void JoystickControlUI::OnFixedStep() {
  JoystickControlUIManager& manager = Manager();
  if (!manager.IsActiveJoystickControl) return;
  // This countdown also runs in windows that are not current, so a list that fills or empties is
  // linked into or out of its parent's neighbours.
  if (Tick(computeSelectableCountTime) && ComputeSelectableCount()) {
    if (JoystickControlUI* p = parent.Get()) p->Refresh();
    if (selectableActiveCount == 0 && IsTopWindow(LastJoystickControlUI(false))) {
      JoystickControlUI* next = LastJoystickControlUI(true);
      manager.SetCurrent(next);
      if (next) next->SetSelectedObject(false);
    }
  }
  // From here only the current window goes on; the upTime of another stays pending until that
  // window becomes current.
  if (manager.Current() != this) return;
  if (Tick(upTime)) {
    for (const Inside& i : insideControllUI) {
      JoystickControlUI* inner = i.window.Get();
      if (inner && inner->sceneObject().ActiveInHierarchy()) inner->Refresh();
    }
    Refresh();
    EventSystem* events = Events();
    // The argument only matters when a new item must be chosen: with nothing selected now, the
    // choice is recorded but not selected.
    SetSelectedObject(events && events->currentSelectedGameObject());
  }
}

}  // namespace Game
