/*
 * Glides a scroll view towards a normalized position, shows arrows for the directions that can
 * still be scrolled, and turns scrolling on only where the content is larger than the view.
 * KScrollViewLocate stores a target per axis and approaches it every frame until a drag cancels
 * it. KScrollViewArrowAutoShow reacts to the view's position changes. KScrollViewAutoScroll
 * measures in a delayed routine and measures again when the content's size changes.
 */
#include "ui/list/KScrollViewLocate.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Pax {

using Engine::SceneObject;

// ---- KScrollViewLocate ----

void KScrollViewLocate::Find() {
  // The lookup runs once, from whichever call comes first, so a scroll request made before OnStart
  // works too. A scroll component added afterwards is not picked up.
  if (found_) return;
  found_ = true;
  scrollRect = sceneObject().GetComponent<Engine::UI::ScrollRect>();
  lpscrollRect = sceneObject().GetComponent<RecyclerRect>();
}

void KScrollViewLocate::OnStart() { Find(); }

// With both components present the scroll view's position is the one read, while Write sets both.
float KScrollViewLocate::Read(int axis) const {
  if (Engine::UI::ScrollRect* s = scrollRect.Get()) {
    return axis == 0 ? s->horizontalNormalizedPosition() : s->verticalNormalizedPosition();
  }
  if (RecyclerRect* r = lpscrollRect.Get()) {
    return axis == 0 ? r->horizontalNormalizedPosition() : r->verticalNormalizedPosition();
  }
  return 0;
}

void KScrollViewLocate::Write(float value, int axis) {
  Find();
  Engine::UI::ScrollRect* s = scrollRect.Get();
  RecyclerRect* r = lpscrollRect.Get();
  if (s && r && axis == 1 && !warned_) {
    warned_ = true;
    Engine::Log::Warning("KScrollViewLocate: one vertical position written to a scroll view and a recycler, "
                         "whose vertical positions count from opposite ends");
  }
  if (s) {
    if (axis == 0) {
      s->SetHorizontalNormalizedPosition(value);
    } else {
      s->SetVerticalNormalizedPosition(value);
    }
  }
  if (r) {
    if (axis == 0) {
      r->SetHorizontalNormalizedPosition(value);
    } else {
      r->SetVerticalNormalizedPosition(value);
    }
  }
}

void KScrollViewLocate::HorizontalScrollTo(float h) {
  // Finite is applied first because the comparisons in clamp would let a NaN through.
  horizontal = std::clamp(Engine::UI::Finite(h), 0.0f, 1.0f);
  isHorizontal = true;
}

void KScrollViewLocate::VerticalScrollTo(float v) {
  vertical = std::clamp(Engine::UI::Finite(v), 0.0f, 1.0f);
  isVertical = true;
}

void KScrollViewLocate::IndexScrollTo(int index) {
  Find();
  if (RecyclerRect* r = lpscrollRect.Get()) r->ScrollToCell(index, 1000, true);
}

void KScrollViewLocate::OnFrame() {
  Find();
  // With k = 0.1, a view at 0.2 heading for 0.7 is written to 0.25, then 0.295: the steps shrink
  // as it nears the target. The cap at 1 prevents overshooting after a long frame.
  float k = std::min(1.0f, static_cast<float>(runtime().time().DeltaTime()) * smothing);
  auto glide = [&](bool active, float target, int axis) {
    if (!active) return;
    float now = Read(axis);
    float next = now + (target - now) * k;
    // Resting on the target already: nothing is written (a write would wake the views every frame).
    if (std::fabs(next - now) > 1e-6f) Write(next, axis);
  };
  // The flags stay set after arrival, so a view moved by something other than OnDrag is drawn back
  // to its target.
  glide(isHorizontal, horizontal, 0);
  glide(isVertical, vertical, 1);
}

void KScrollViewLocate::OnDrag(Engine::UI::PointerEventData& data) {
  Find();
  if (Engine::UI::ScrollRect* s = scrollRect.Get()) s->OnDrag(data);
  if (RecyclerRect* r = lpscrollRect.Get()) r->OnDrag(data);
  // The player's drag wins: without this the next frame would pull the view back towards the old
  // target.
  isHorizontal = isVertical = false;
}

// ---- KScrollViewArrowAutoShow ----

void KScrollViewArrowAutoShow::OnCreate() {
  scrollRect = sceneObject().GetComponent<Engine::UI::ScrollRect>();
  scrollRectTransform = Engine::UI::RectTransform::Of(sceneObject());
  if (Engine::UI::ScrollRect* s = scrollRect.Get()) {
    changed_ = s->onValueChanged.Subscribe([this](Engine::UI::Vector2 p) { React(p); });
  }
}

void KScrollViewArrowAutoShow::OnEnable() {
  // Sets the arrows from the current position, without waiting for the next change.
  if (Engine::UI::ScrollRect* s = scrollRect.Get()) React(s->normalizedPosition());
}

void KScrollViewArrowAutoShow::React(Engine::UI::Vector2 p) {
  auto show = [](const Engine::Handle<SceneObject>& arrow, bool visible) {
    SceneObject* a = arrow.Get();
    if (!a) return;
    if (visible) {
      if (!a->ActiveInHierarchy() && !a->ActiveSelf()) a->SetActive(true);
    } else if (a->ActiveInHierarchy() && a->ActiveSelf()) {
      a->SetActive(false);
    }
  };
  // An arrow is hidden only at its own end: at (0, 0.5) the left one is hidden and the other three
  // are shown. The negated tests also show the arrows for a NaN position.
  show(ArrowLeft, !(p.x <= 0.000001f));
  show(ArrowRight, !(p.x >= 0.999999f));
  show(ArrowBottom, !(p.y <= 0.000001f));
  show(ArrowTop, !(p.y >= 0.999999f));
}

// ---- Auto-scroll ----

void KScrollViewAutoScroll::OnCreate() {
  scrollRect = sceneObject().GetComponent<Engine::UI::ScrollRect>();
  scrollRectTransform = Engine::UI::RectTransform::Of(sceneObject());
}

bool KScrollViewAutoScroll::GetIsEnableScroll() const {
  Engine::UI::ScrollRect* s = scrollRect.Get();
  return s && (axis_ == 0 ? s->horizontal : s->vertical);
}

void KScrollViewAutoScroll::OnEnable() {
  if (!scrollRect) return;
  // Stops OnFrame from comparing sizes until the check has stored a fresh one.
  isUpdate = false;
  StartRoutine(Check());
}

Engine::Routine KScrollViewAutoScroll::Check() {
  co_await Engine::WaitSeconds(0.02);
  Engine::UI::ScrollRect* s = scrollRect.Get();
  Engine::UI::RectTransform* c = s ? s->content.Get() : nullptr;
  Engine::UI::RectTransform* own = scrollRectTransform.Get();
  if (!s || !c || !own) co_return;
  // The content is compared with the scroll view's own rectangle, not with its viewport.
  float size = axis_ == 0 ? c->Size().x : c->Size().y;
  float view = axis_ == 0 ? own->Size().x : own->Size().y;
  (axis_ == 0 ? s->horizontal : s->vertical) = size > view;
  measured_ = size;
  isUpdate = true;
}

void KScrollViewAutoScroll::OnFrame() {
  if (!isUpdate) return;
  Engine::UI::ScrollRect* s = scrollRect.Get();
  Engine::UI::RectTransform* c = s ? s->content.Get() : nullptr;
  if (!c) return;
  float size = axis_ == 0 ? c->Size().x : c->Size().y;
  if (size != measured_) {
    // Cleared before the routine starts, so the frames during its wait do not start further
    // checks.
    isUpdate = false;
    StartRoutine(Check());
  }
}

}  // namespace Pax
