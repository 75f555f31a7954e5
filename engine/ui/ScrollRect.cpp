/*
 * Moves a content rect inside a viewport by setting its anchored position, from drags, the wheel
 * and the motion after release. OnBeginDrag records where cursor and content were, OnDrag places
 * the content relative to that, and OnEndDrag leaves it to OnLateFrame, which applies spring or
 * inertia. OnLateFrame also measures the velocity during a drag and raises the value-changed
 * event. Edges are judged by CalculateOffset, which compares view and content in the view's own
 * space.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollMath.h"

namespace Engine::UI {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform& ScrollRect::ViewRect() const {
  RectTransform* v = viewport.Get();
  // RectOf adds a rect transform when the object has none, so even a const query can create a
  // component.
  return v ? *v : RectOf(sceneObject());
}

Rect ScrollRect::ViewBounds() const { return ViewRect().GetRect(); }

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  RectTransform& view = ViewRect();
  // Starts inside out so that the first corner sets both ends. The result is an upright box in the
  // view's space, even when the content is rotated or scaled against the view.
  Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 max{-min.x, -min.y};
  for (Vector3 corner : c->WorldCorners()) {
    Vector2 p(view.InverseTransformPoint(corner));
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// The share of the hidden length that lies before the view's lower or left edge. Content 300 long
// starting at -50, in a view 100 long starting at 0, gives 50 / 200 = 0.25.
float ScrollRect::NormalizedOnAxis(int axis) const {
  Rect view = ViewBounds(), bounds = ContentBounds();
  float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
  float viewMin = At(view.Min(), axis), contentMin = At(bounds.Min(), axis);
  // With nothing hidden there is no ratio to form, so the answer is one end or the other. The
  // negated test also catches NaN.
  if (!(std::fabs(hidden) > 1e-6f)) return viewMin > contentMin ? 1 : 0;
  return Finite((viewMin - contentMin) / hidden);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c || !std::isfinite(value)) return;
  Rect view = ViewBounds(), bounds = ContentBounds();
  float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
  // NormalizedOnAxis solved for the content's start: value 0.25 with 200 hidden and the view at 0
  // gives -50. The value is not limited to 0..1.
  float contentMinTarget = At(view.Min(), axis) - value * hidden;
  Vector3 local = c->sceneObject().LocalPosition();
  float shift = contentMinTarget - At(bounds.Min(), axis);
  // Tiny shifts are ignored and leave the velocity running; a real jump stops it, so that inertia
  // does not carry the content away from the place just set.
  if (std::fabs(shift) > 0.01f) {
    (axis == 0 ? local.x : local.y) += shift;
    c->sceneObject().SetLocalPosition(local);
    At(velocity_, axis) = 0;
  }
}

// The correction that would bring the content back to the view's edge after a move by `delta`;
// zero while it covers the view. View 0 to 100, content -50 to 150, delta 70: the content would
// start at 20, so the offset is -20. Differences up to 0.001 count as touching the edge.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view = ViewBounds(), bounds = ContentBounds();
  Vector2 min = bounds.Min(), max = bounds.Max();
  if (horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    float maxOffset = view.Max().x - max.x, minOffset = view.Min().x - min.x;
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    min.y += delta.y;
    max.y += delta.y;
    float maxOffset = view.Max().y - max.y, minOffset = view.Min().y - min.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 now = c->AnchoredPosition();
  // An axis that does not scroll keeps its position, whatever the caller worked out for it.
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  // Pressing on gliding content stops it, even if no drag follows.
  if (data.button == InputButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (data.button != InputButton::Left || !c || !IsActiveAndEnabled()) return;
  Canvas* canvas = Canvas::NearestCanvas(sceneObject());
  ViewRect().ScreenPointToLocalPoint(data.position, canvas ? canvas->EventCamera() : nullptr, pointerStartLocalCursor_);
  contentStartPosition_ = c->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!dragging_ || data.button != InputButton::Left || !c || !IsActiveAndEnabled()) return;
  Canvas* canvas = Canvas::NearestCanvas(sceneObject());
  Vector2 cursor;
  if (!ViewRect().ScreenPointToLocalPoint(data.position, canvas ? canvas->EventCamera() : nullptr, cursor)) return;
  // Measured from the start of the drag, not from the last event, so rounding does not add up and
  // the content stays under the cursor.
  Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
  Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    Rect view = ViewBounds();
    // The offset has put the content at the edge; this lets part of the pull show again. Pulled 50
    // past the edge of a view 100 wide, it shows about 21.6.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!c || !IsActiveAndEnabled()) return;
  Vector2 delta = data.scrollDelta;
  // A positive wheel y moves the content down, which shows what lies above.
  delta.y *= -1;
  if (vertical && !horizontal) {
    // A view with one scrolling axis takes the stronger wheel direction, so a sideways wheel can
    // also move a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  // Lasts until the end of the next OnLateFrame, which triples the spring's time meanwhile.
  scrolling_ = true;
  Vector2 position = c->AnchoredPosition() + delta * scrollSensitivity;
  // Elastic content may pass the edge here; the spring in OnLateFrame brings it back.
  if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - c->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnLateFrame() {
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = static_cast<float>(runtime().time().UnscaledDeltaTime());
  Vector2 offset = CalculateOffset({});
  // A frame without elapsed time moves nothing, and content at rest within its edges skips the
  // work.
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = c->AnchoredPosition();
    float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
    for (int axis = 0; axis < 2; ++axis) {
      At(position, axis) = ReleasedStep(At(position, axis), At(offset, axis), At(velocity_, axis),
                                        movementType == MovementType::Elastic, inertia, decelerationRate, smoothTime, dt);
    }
    // Inertia knows no edges, so a clamped view corrects the step before it is applied.
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    // Must run before prevPosition_ is updated below. Blending evens out jerky pointer input: a
    // frame of 0.02 s takes over 20% of the fresh speed, one of 0.1 s or more all of it.
    Vector2 fresh = (c->AnchoredPosition() - prevPosition_) / dt;
    float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (fresh - velocity_) * k;
  }
  Rect view = ViewBounds(), bounds = ContentBounds();
  if (view != prevViewBounds_ || bounds != prevContentBounds_ || c->AnchoredPosition() != prevPosition_) {
    // Stored before the event is raised, so a handler that moves the content causes another event
    // in the next late frame.
    prevViewBounds_ = view;
    prevContentBounds_ = bounds;
    prevPosition_ = c->AnchoredPosition();
    onValueChanged.Raise(normalizedPosition());
  }
  scrolling_ = false;
}

}  // namespace Engine::UI
