/*
 * Turns pointer positions and assigned values into a stored number and lays out the child rects'
 * anchors from it. A pointer handler converts the screen point to a part of a track rect and hands
 * it to a public setter. Each control's private Set then limits the value, refreshes the anchors
 * and only afterwards raises the event, so listeners find the layout up to date. Direction is
 * resolved in the shared helpers alone.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

int AxisOf(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1; }
bool Reversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// The part of `rect` (0..1 along the axis) under a screen point, or a negative value.
float PartUnder(const RectTransform& rect, const PointerEventData& data, SlideDirection direction) {
  Canvas* canvas = Canvas::NearestCanvas(rect.sceneObject());
  Vector2 local;
  if (!rect.ScreenPointToLocalPoint(data.position, canvas ? canvas->EventCamera() : nullptr, local)) return -1;
  Rect r = rect.GetRect();
  int axis = AxisOf(direction);
  float length = axis == 0 ? r.width : r.height;
  // Written as a negation so that a NaN length is rejected along with zero and negative ones.
  if (!(length > 0)) return -1;
  // Clamping keeps a pointer beyond either end on the track, so a negative result can only mean
  // failure. With r.x = -100, width 200 and local.x = 50 the part is 0.75, or 0.25 when reversed.
  float t = Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / length);
  return Reversed(direction) ? 1 - t : t;
}

// Anchors along the axis from a to b (parts of the parent), the other axis spanning it.
void SpanAnchors(RectTransform& rt, SlideDirection direction, float a, float b) {
  // Mirroring also swaps the ends to keep min <= max: 0 to 0.3 becomes 0.7 to 1.
  if (Reversed(direction)) {
    float from = 1 - b, to = 1 - a;
    a = from;
    b = to;
  }
  Vector2 min{0, 0}, max{1, 1};
  if (AxisOf(direction) == 0) {
    min.x = a;
    max.x = b;
  } else {
    min.y = a;
    max.y = b;
  }
  rt.SetAnchors(min, max);
}

}  // namespace

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  // A negative range works too: min 10, max 0 and value 4 give 0.6.
  return range != 0 ? Clamp01((value_ - minValue) / range) : 0;
}

void Slider::Set(float v, bool notify) {
  // std::clamp needs ordered bounds, and minValue may exceed maxValue.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
  if (wholeNumbers) v = std::round(v);
  // The public limits, direction or rects may have changed since the last call, so the anchors are
  // refreshed even for an equal value.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) SpanAnchors(*fill, direction, 0, t);
  if (RectTransform* handle = handleRect.Get()) SpanAnchors(*handle, direction, t, t);
}

void Slider::UpdateDrag(const PointerEventData& data) {
  // The handle's anchors are parts of its parent, so the pointer is measured in that same rect.
  RectTransform* area = handleRect.Get() ? handleRect->ParentRectTransform() : nullptr;
  if (!area) area = &RectOf(sceneObject());
  float t = PartUnder(*area, data, direction);
  if (t >= 0) SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable() && data.button == InputButton::Left) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable() && data.button == InputButton::Left) UpdateDrag(data);
}

float Scrollbar::value() const {
  if (numberOfSteps > 1) return std::round(value_ * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  return value_;
}

void Scrollbar::SetSize(float s) {
  size_ = Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  // Stepped values are compared: with 5 steps, going from 0.26 to 0.3 stays at 0.25 and raises
  // nothing.
  float before = value();
  value_ = Clamp01(v);
  UpdateVisuals();
  if (notify && value() != before) onValueChanged.Raise(value());
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  float start = value() * (1 - size_);
  SpanAnchors(*handle, direction, start, start + size_);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  OnDrag(data);
}

void Scrollbar::OnDrag(PointerEventData& data) {
  if (!IsInteractable() || data.button != InputButton::Left) return;
  RectTransform& bar = RectOf(sceneObject());
  float t = PartUnder(bar, data, direction);
  if (t < 0) return;
  // The handle's centre follows the pointer; the track is the bar less one handle.
  float free = 1 - size_;
  // At size 0.2, a pointer at 0.7 gives (0.7 - 0.1) / 0.8 = 0.75. A handle filling the bar leaves
  // no track to divide by.
  SetValue(free > 0 ? Clamp01((t - size_ / 2) / free) : 0);
}

}  // namespace Engine::UI
