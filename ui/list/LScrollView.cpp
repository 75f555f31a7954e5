/*
 * Moves a content container within limits derived from the view and container sizes, and turns
 * drags, inertia and tweens into container positions. A position changes in one of two ways:
 * setContentOffsetWithoutCheck writes it at once, while Move starts a tween. Both lead to
 * onScrolling, which subclasses override to refresh what they show. A drag passes through
 * OnBeginDrag, OnDrag and OnEndDrag; these share scrollDistance, the latest step, which
 * UpdateInertance then carries on frame by frame. The limits are stored, not computed on demand,
 * so the container should be resized through setContainerSize, which renews them.
 */
#include "ui/list/LScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"

namespace Pax {

using Engine::SceneObject;
using Engine::UI::RectOf;
using Engine::UI::RectTransform;

void LScrollView::OnCreate() {
  container = sceneObject().FindChild("container");
  RectTransform& own = RectOf(sceneObject());
  if (SceneObject* c = container.Get()) {
    RectTransform& rt = RectOf(*c);
    rt.SetPivot({0, 0});
    rt.SetAnchors({0, 0}, {0, 0});
  }
  own.SetPivot({0, 0});
  own.SetAnchors({0, 0}, {0, 0});
  // Comes last because the limits need both the container handle and the sizes.
  updateLimitOffset();
}

SceneObject* LScrollView::Container() {
  SceneObject* c = container.Get();
  if (!c && !warnedNoContainer_) {
    warnedNoContainer_ = true;
    Engine::Log::Warning("LScrollView " + sceneObject().Name() + ": no child named container");
  }
  return c;
}

RectTransform* LScrollView::ContainerRect() {
  SceneObject* c = Container();
  return c ? &RectOf(*c) : nullptr;
}

Vector2 LScrollView::ViewSize() const { return RectOf(sceneObject()).Size(); }

Vector2 LScrollView::ContainerSize() const {
  SceneObject* c = container.Get();
  return c ? RectOf(*c).Size() : Vector2{};
}

void LScrollView::updateLimitOffset() {
  Vector2 view = ViewSize(), box = ContainerSize();
  // A view of 400 over a container of 1000 gives -600: the content can slide down by 600 before
  // its top edge meets the view's top.
  minOffset = {view.x - box.x, view.y - box.y};
  maxOffset = {0, 0};
  if (direction == ScrollDirection::HORIZONTAL) minOffset.y = 0;
  if (direction == ScrollDirection::VERTICAL) minOffset.x = 0;
}

// Clamps the point in place and returns true if that changed it, so callers use it both to correct
// an offset and to ask whether it was outside. The lower limit is applied last and wins if the two
// ever cross.
bool LScrollView::validateOffset(Vector2& point) const {
  Vector2 before = point;
  point.x = std::max(std::min(point.x, maxOffset.x), minOffset.x);
  point.y = std::max(std::min(point.y, maxOffset.y), minOffset.y);
  return point.x != before.x || point.y != before.y;
}

void LScrollView::setContainerSize(Vector2 size) {
  RectTransform* c = ContainerRect();
  if (!c) return;
  Vector2 view = ViewSize();
  auto whole = [](float v) { return std::isfinite(v) ? std::trunc(v) : 0.0f; };
  // Sizes are cut to whole units, with non-finite values counted as 0, and raised to at least the
  // view's size. That keeps minOffset at or below 0: a request for 650.7 in a view of 400 gives
  // 650, one for 250 gives 400.
  c->SetSizeDelta({std::max(whole(view.x), whole(size.x)), std::max(whole(view.y), whole(size.y))});
  updateLimitOffset();
}

Vector2 LScrollView::getContentOffset() const {
  SceneObject* c = container.Get();
  if (!c) return {};
  Engine::Vector3 p = c->LocalPosition();
  return {p.x, p.y};
}

void LScrollView::setContentOffset(Vector2 offset) {
  validateOffset(offset);
  setContentOffsetWithoutCheck(offset);
}

void LScrollView::setContentOffsetWithoutCheck(Vector2 offset) {
  SceneObject* c = Container();
  if (!c) return;
  // Non-finite coordinates are filtered here, since the unchecked path skips validateOffset.
  c->SetLocalPosition({Engine::UI::Finite(offset.x), Engine::UI::Finite(offset.y), 0});
  onScrolling();
}

void LScrollView::setContentOffsetToTop() {
  if (direction != ScrollDirection::VERTICAL) return;
  // Equals minOffset.y: with a container of 1000 and a view of 400 it is -600.
  setContentOffset({0, -(ContainerSize().y - ViewSize().y)});
}

void LScrollView::setContentOffsetToBottom() {
  if (direction == ScrollDirection::VERTICAL) setContentOffset(maxOffset);
}

void LScrollView::setContentOffsetToRight() {
  // The right end shows when the container is pushed furthest left, hence the smallest offset.
  if (direction == ScrollDirection::HORIZONTAL) setContentOffset(minOffset);
}

void LScrollView::setContentOffsetToLeft() {
  if (direction == ScrollDirection::HORIZONTAL) setContentOffset(maxOffset);
}

void LScrollView::setContentOffsetInDuration(Vector2 offset, float duration) {
  // The target is clamped only while bounceable is set; otherwise it is passed on as given.
  if (bounceable) validateOffset(offset);
  setContentOffsetInDurationWithoutCheck(offset, duration);
}

void LScrollView::setContentOffsetInDurationWithoutCheck(Vector2 offset, float duration) { Move(offset, duration, false); }

void LScrollView::relocateContainer() {
  Vector2 offset = getContentOffset();
  // Starts a tween only if the clamp changed the offset, so content already inside its limits
  // stays still and no move-complete callback follows.
  if (validateOffset(offset)) relocateContainerWithoutCheck(offset);
}

void LScrollView::relocateContainerWithoutCheck(Vector2 offset) { Move(offset, RELOCATE_DURATION, true); }

void LScrollView::setContentOffsetEaseIn(Vector2 offset, float duration, float) {
  validateOffset(offset);
  setContentOffsetEaseInWithoutCheck(offset, duration);
}

void LScrollView::setContentOffsetEaseInWithoutCheck(Vector2 offset, float duration) { Move(offset, duration, true); }

void LScrollView::Move(Vector2 offset, float duration, bool eased) {
  SceneObject* c = Container();
  if (!c) return;
  // An earlier tween on the container is ended first, or two would write its position at the same
  // time.
  Engine::UI::Tweens::Kill(*c);
  auto tween = Engine::UI::Tweens::LocalMove(*c, {Engine::UI::Finite(offset.x), Engine::UI::Finite(offset.y), 0},
                                             std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f);
  tween->SetEase(eased ? Engine::UI::Ease::InQuad : Engine::UI::Ease::Linear);
  // The callbacks hold a handle rather than a raw pointer, because the tween may outlive the view;
  // once the view is gone they do nothing.
  Engine::Handle<LScrollView> self(*this);
  tween->OnUpdate([self] {
    if (LScrollView* v = self.Get()) v->onScrolling();
  });
  tween->OnComplete([self] {
    if (LScrollView* v = self.Get()) v->onMoveComplete();
  });
  // Reports the starting position right away, without waiting for the tween's first update.
  onScrolling();
}

void LScrollView::onMoveComplete() {
  if (onMoveCompleteHandler) onMoveCompleteHandler();
}

bool LScrollView::PointerLocal(const Engine::UI::PointerEventData& data, Vector2& local) const {
  Engine::UI::Canvas* canvas = Engine::UI::Canvas::NearestCanvas(sceneObject());
  return RectOf(sceneObject()).ScreenPointToLocalPoint(data.position, canvas ? canvas->EventCamera() : nullptr, local);
}

void LScrollView::OnBeginDrag(Engine::UI::PointerEventData& data) {
  if (_isDraging) return;
  // Set even when dragable is off; UpdateInertance stays idle until a first drag has begun.
  _hasDragBegin = true;
  Vector2 point;
  PointerLocal(data, point);
  if (dragable) {
    lastMovePoint = point;
    scrollDistance = {0, 0};
    _isDraging = true;
    // Stops a running spring-back or scroll so that it does not work against the finger.
    if (SceneObject* c = Container()) Engine::UI::Tweens::Kill(*c);
    onScrollBegin();
    onScrolling();
  }
  if (pickEnable) _isPicking = false;
}

void LScrollView::OnDrag(Engine::UI::PointerEventData& data) {
  // Once a pick has begun, the rest of the drag only reports the pointer's screen position and the
  // content stays put.
  if (pickEnable && _isPicking) {
    if (onPickIngHandler) onPickIngHandler({data.position.x, data.position.y, 0});
    return;
  }
  Vector2 point;
  PointerLocal(data, point);
  if (!dragable) return;
  scrollDistance = point - lastMovePoint;
  lastMovePoint = point;
  // Compared before the cross-axis part is zeroed below, since a horizontal view would otherwise
  // lose the vertical part. A step of (2, 5) starts a pick, (5, 2) scrolls.
  if (pickEnable && std::fabs(scrollDistance.y) > std::fabs(scrollDistance.x)) {
    _isPicking = true;
    if (onPickBeginHandler) onPickBeginHandler(curPickObj.Get());
    return;
  }
  if (direction == ScrollDirection::HORIZONTAL) scrollDistance.y = 0;
  if (direction == ScrollDirection::VERTICAL) scrollDistance.x = 0;
  Vector2 next = getContentOffset() + scrollDistance;
  // The full step is tried on a copy of the offset. If it would leave the limits, the real step
  // shrinks, from 10 to 2 for example, and this reduced step is also what inertia starts from
  // after the release.
  if (validateOffset(next)) {
    if (direction == ScrollDirection::HORIZONTAL) scrollDistance.x *= 0.2f;
    if (direction == ScrollDirection::VERTICAL) scrollDistance.y *= 0.2f;
  }
  setContentOffsetWithoutCheck(getContentOffset() + scrollDistance);
}

void LScrollView::OnEndDrag(Engine::UI::PointerEventData&) {
  if (dragable) {
    _isDraging = false;
    Vector2 offset = getContentOffset();
    // Outside the limits the content springs back. Inside them the scroll ends now without
    // inertia; with it, UpdateInertance reports the end once the glide has died down.
    if (validateOffset(offset)) {
      relocateContainerWithoutCheck(offset);
    } else if (!inertanceEnable) {
      onDraggingScrollEnded();
    }
  }
  if (pickEnable) {
    _isPicking = false;
    if (onPickEndHandler) onPickEndHandler(curPickObj.Get());
    // Cleared after the handler has received it, so the next drag does not inherit this pick.
    curPickObj = nullptr;
  }
}

void LScrollView::UpdateInertance() {
  if (!_hasDragBegin || _isDraging || !inertanceEnable || !container) return;
  Vector2 p = getContentOffset() + scrollDistance;
  bool out = validateOffset(p);
  // The glide goes on while the step is at least 1 on either axis. Inside the limits a step of 10
  // shrinks to 9.6, then 9.216, and falls below 1 after 57 frames; outside, the first step is
  // already cut to 8.
  if (std::fabs(scrollDistance.x) >= 1 || std::fabs(scrollDistance.y) >= 1) {
    scrollDistance = scrollDistance * (out ? RESISTANCE_SPEED : INERTANCE_SPEED);
    setContentOffsetWithoutCheck(getContentOffset() + scrollDistance);
    _isInertanceFinish = false;
  } else if (!_isInertanceFinish) {
    // The flag lets the end of a glide be handled once, although this method runs each frame.
    _isInertanceFinish = true;
    if (out) {
      relocateContainerWithoutCheck(p);
    } else {
      onDraggingScrollEnded();
    }
  }
}

void LScrollView::onScrolling() {
  _scrollPerc = 0;
  float fraction = 0;
  SceneObject* c = container.Get();
  if (c && direction != ScrollDirection::BOTH) {
    int axis = direction == ScrollDirection::VERTICAL ? 1 : 0;
    float d = axis == 1 ? ContainerSize().y - ViewSize().y : ContainerSize().x - ViewSize().x;
    Engine::Vector3 at = c->LocalPosition();
    // With a container of 1000 and a view of 400, d is 600 and an offset of -150 gives 0.25.
    // Content that exactly fits has d 0 and keeps the fraction at 0 instead of dividing by it.
    if (d != 0) fraction = Engine::UI::Finite(-(axis == 1 ? at.y : at.x) / d);
    _scrollPerc = fraction;
  }
  if (onScrollingHandler) onScrollingHandler(fraction);
}

void LScrollView::onScrollBegin() {
  if (onScrollBeginHandler) onScrollBeginHandler();
}

void LScrollView::onDraggingScrollEnded() {
  if (onDraggingScrollEndedHandler) onDraggingScrollEndedHandler();
}

}  // namespace Pax
