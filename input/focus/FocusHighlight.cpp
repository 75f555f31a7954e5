// The focus highlight (one copy per window, one process-wide request performed after three
// after-frame steps) and bringing a selected item into view.
#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/present/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UICamera.h"
#include "input/focus/JoystickControlUI.h"
#include "input/focus/JoystickControlUIManager.h"
#include "ui/list/EngineUIUtils.h"
#include "ui/list/KPageView.h"
#include "ui/list/KScrollViewLocate.h"
#include "ui/list/LoopPageView.h"
#include "ui/list/RecyclerRect.h"
#include "ui/list/ScrollIndexCallback.h"

namespace Game {

using Engine::SceneObject;
using namespace Engine::UI;

namespace {
// The midpoint of two corners does not depend on the pivot: corners (10, 20) and (110, 60) give
// (60, 40, 0).
Engine::Vector3 WorldCentre(const RectTransform& rt) {
  auto c = rt.WorldCorners();
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
}
void PlaceOn(SceneObject& highlight, const RectTransform& item) {
  highlight.SetPosition(WorldCentre(item));
  // World z 0 can be a nonzero depth under the parent, so the local z is flattened as a second
  // step.
  Engine::Vector3 local = highlight.LocalPosition();
  highlight.SetLocalPosition({local.x, local.y, 0});
}
// The window an item belongs to: the nearest enabled one above it (a scroll view's own inner
// window does not hold the scroll view).
JoystickControlUI* HolderOf(SceneObject& go) {
  for (SceneObject* t = go.Parent(); t; t = t->Parent()) {
    if (auto* w = t->GetComponent<JoystickControlUI>(); w && w->IsActiveAndEnabled()) return w;
  }
  return nullptr;
}
}  // namespace

// Makes the window's copy on the first call that finds a template and reuses it while it lives.
// Without a template selectUI stays empty, which the other methods here accept by testing the
// handle.
void JoystickControlUI::MakeHighlightCopy() {
  if (!selectUI) {
    SceneObject* tmpl = JoystickControlUIManager::Instance().selectUI.Get();
    if (!tmpl) return;
    SceneObject& copy = runtime().Instantiate(*tmpl);
    // Only a canvas added here is set to override sorting; one that came with the template keeps
    // its own setting.
    if (!copy.GetComponent<Canvas>()) copy.AddComponent<Canvas>().overrideSorting = true;
    RectOf(copy).SetParent(&sceneObject(), false);
    copy.SetActive(false);
    selectUI = copy;
  }
  selectUIList.emplace_back(selectUI);
}

// Only records the request. A newer one replaces the pending one and restarts the count, so a
// burst of selection changes ends in a single performance, for the last object.
void JoystickControlUI::EnableSelectUI(bool enable, SceneObject* go) {
  isEnableSelectUI = true;
  temp_enable = enable;
  temp_go = go;
  frame = 0;
}

void JoystickControlUI::OnLateFrame() {
  if (isEnableSelectUI && ++frame >= 3) {
    // Performed with the highlight of the item's own window: a list's highlight sits under the
    // list's mask and cannot frame an item outside it.
    SceneObject* go = temp_go.Get();
    JoystickControlUI* holder = go ? HolderOf(*go) : nullptr;
    (holder ? holder : this)->YieldEnableSelectUI(temp_enable, go);
    isEnableSelectUI = false;
    temp_go = nullptr;
  }
  // In a scroll window the item can move under a highlight that is already placed, so the position
  // is refreshed at each step.
  if (locate.scrollViewLocate) UpdateSelectUIPos();
}

// Hides the listed highlights, then shows and places this window's copy on the object. The pair
// curSelectUI and curGo remembers what was last performed, so that a repeated request can be
// skipped.
void JoystickControlUI::YieldEnableSelectUI(bool enable, SceneObject* go) {
  if (!enable) {
    // Clearing the pair makes the repeat test below fail, so a request to disable always reaches
    // the hiding loop.
    curSelectUI = nullptr;
    curGo = nullptr;
  }
  if (curSelectUI && curSelectUI == selectUI && curGo.Get() == go) return;
  for (const auto& h : selectUIList) {
    if (SceneObject* o = h.Get()) o->SetActive(false);
  }
  selectUIPosRt = nullptr;
  SceneObject* highlight = selectUI.Get();
  Canvas* itemCanvas = go ? Pax::EngineUIUtils::GetObjectCanvas(*go) : nullptr;
  if (go && !itemCanvas) {
    // An item with no canvas above it has no sort order to draw the highlight over: no highlight
    // is shown, and none is remembered, so a later request for any object performs in full.
    curSelectUI = nullptr;
    curGo = nullptr;
    return;
  }
  if (go) {
    curSelectUIEnable = enable;
    // The loop above has just hidden the copy, so this differs only when the request is to show
    // it. While isPlayAnimation is set the copy is still placed below but stays inactive.
    if (highlight && highlight->ActiveSelf() != enable) {
      highlight->SetActive(enable && !isPlayAnimation);
      if (locate.scrollViewLocate) {
        if (auto* c = highlight->GetComponent<Canvas>()) c->overrideSorting = false;
      }
    }
    selectUIPosRt = RectTransform::Of(*go);
    RectTransform* item = selectUIPosRt.Get();
    RectTransform* viewport = locate.scrollViewport();
    if (highlight && item) {
      // The highlight goes under the viewport only if the window has a KScrollViewLocate,
      // selectUIMask is set and a viewport exists; otherwise it goes directly under the window.
      SceneObject* under = locate.scrollViewLocate && selectUIMask && viewport ? &viewport->sceneObject() : &sceneObject();
      RectOf(*highlight).SetParent(under, false);
      highlight->SetLocalScale(Engine::Vector3::One());
      // Placing has to follow the change of parent, because PlaceOn zeroes the z relative to the
      // current parent.
      PlaceOn(*highlight, *item);
      // An item on a canvas of effective order 10 gets a highlight of order 15.
      if (Canvas* own = highlight->GetComponent<Canvas>()) own->sortingOrder = itemCanvas->EffectiveSortingOrder() + 5;
    }
  } else if (EventSystem* events = Events()) {
    if (!events->currentSelectedGameObject() && highlight && highlight->ActiveSelf()) highlight->SetActive(false);
    // The first selection is only filled in when empty, so one already set is kept.
    if (!events->firstSelectedGameObject) events->firstSelectedGameObject = currentSelectObject();
  }
  curSelectUI = selectUI;
  curGo = go;
}

// Moves the highlight only while this window is the manager's current one; other windows leave
// theirs where it was.
void JoystickControlUI::UpdateSelectUIPos() {
  RectTransform* item = selectUIPosRt.Get();
  SceneObject* highlight = selectUI.Get();
  if (!item || !highlight || JoystickControlUIManager::Instance().Current() != this) return;
  PlaceOn(*highlight, *item);
}

// Calls done once the animation has played through. The animator is held by handle and looked up
// at each poll, since it may be destroyed during the wait; a missing animator, layer or clip ends
// the wait, and done still runs.
Engine::Routine JoystickControlUI::YieldAniFinish(Engine::Handle<Engine::Animator> animator, std::function<void()> done) {
  co_await Engine::NextFrame();
  // Lives in the routine's frame, so the lambda's reference to it stays valid between polls.
  double waited = 0;
  co_await Engine::WaitUntil([&] {
    Engine::Animator* a = animator.Get();
    if (!a || a->LayerCount() == 0) return true;
    const Engine::Animator::LayerState& layer = a->Layer(0);
    if (layer.clip < 0 || layer.clip >= static_cast<int>(a->animationClips.size())) return true;
    const Engine::AnimationClip& clip = a->animationClips[static_cast<std::size_t>(layer.clip)];
    if (!clip.loop) return layer.normalizedTime >= 1;
    // A looping state wraps and never passes 1: one clip length of play stands for once.
    waited += a->runtime().time().DeltaTime() * std::fabs(a->speed);
    return a->speed == 0 || waited >= clip.length;
  });
  if (done) done();
}

// ---- ScrollViewLocate ----

void ScrollViewLocate::Init(SceneObject& window) {
  SceneObject* cameraObject = window.runtime().Find("UICamera");
  UICamera = cameraObject ? cameraObject->GetComponent<Engine::UI::UICamera>() : nullptr;
  scrollRect = window.GetComponent<ScrollRect>();
  lpscrollRect = window.GetComponent<Pax::RecyclerRect>();
  lpPageView = window.GetComponent<Pax::LoopPageView>();
  kPageView = window.GetComponent<Pax::KPageView>();
  scrollViewLocate = window.GetComponent<Pax::KScrollViewLocate>();
}

// A ScrollRect takes precedence over a RecyclerRect, and one without a viewport uses its own
// rectangle. Null means the window has neither.
RectTransform* ScrollViewLocate::scrollViewport() const {
  if (ScrollRect* s = scrollRect.Get()) {
    if (RectTransform* v = s->viewport.Get()) return v;
    return RectTransform::Of(s->sceneObject());
  }
  if (Pax::RecyclerRect* r = lpscrollRect.Get()) return &r->viewport();
  return nullptr;
}

bool ScrollViewLocate::horizontal() const {
  if (ScrollRect* s = scrollRect.Get()) return s->horizontal;
  if (Pax::RecyclerRect* r = lpscrollRect.Get()) return r->horizontal;
  return false;
}

bool ScrollViewLocate::vertical() const {
  if (ScrollRect* s = scrollRect.Get()) return s->vertical;
  if (Pax::RecyclerRect* r = lpscrollRect.Get()) return r->vertical;
  return false;
}

Pax::ScrollIndexCallback* ScrollViewLocate::GetScrollIndexCallback(SceneObject& go) {
  // Starts at the object itself, so a cell's root and anything nested in it both find that cell.
  for (SceneObject* t = &go; t; t = t->Parent()) {
    if (auto* c = t->GetComponent<Pax::ScrollIndexCallback>()) return c;
  }
  return nullptr;
}

// Brings an object into view in one of three ways: by cell index in a recycling list, by page
// index in a page view, or else by a normalized position handed to the glide component. Without
// that component nothing scrolls, not even the first two kinds.
void ScrollViewLocate::LocateTo(SceneObject* go) {
  Pax::KScrollViewLocate* glide = scrollViewLocate.Get();
  if (!go || !glide) return;
  if (Pax::RecyclerRect* recycler = lpscrollRect.Get()) {
    Pax::ScrollIndexCallback* cell = GetScrollIndexCallback(*go);
    if (!cell) return;
    if (Pax::LoopPageView* pages = lpPageView.Get()) pages->CellTo(cell->index, true, 4000);
    else recycler->ScrollToCell(cell->index, 1000, true);
    return;
  }
  if (Pax::KPageView* pages = kPageView.Get()) {
    // The page is the nearest ancestor, or the object itself, that carries KPageData; an object
    // outside every page scrolls nothing.
    for (SceneObject* t = go; t; t = t->Parent()) {
      if (auto* page = t->GetComponent<Pax::KPageView::KPageData>()) {
        pages->PageTo(page->index, true);
        return;
      }
    }
    return;
  }
  Vector2 p{};
  if (ScrollRect* s = scrollRect.Get()) p = Pax::EngineUIUtils::ComputeScrollViewWithWorldPoint(*s, go->Position(), UICamera.Get());
  if (horizontal()) {
    // An item near the edge can compute to a position outside the range, so 1.2 becomes 1 and -0.1
    // becomes 0. Only the axes the list scrolls on are given a target.
    glide->horizontal = std::clamp(p.x, 0.0f, 1.0f);
    glide->isHorizontal = true;
  }
  if (vertical()) {
    glide->vertical = std::clamp(p.y, 0.0f, 1.0f);
    glide->isVertical = true;
  }
}

}  // namespace Game
