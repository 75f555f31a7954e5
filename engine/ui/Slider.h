#pragma once
// The engine's slider and scrollbar: selectables whose value the pointer drags along their rect.
//
// Slider: a value in [minValue, maxValue] (whole numbers if asked); the fill rect's anchors span
// the filled part and the handle rect's anchors sit at the value. Scrollbar: a value in [0, 1] and
// a handle of `size` (a part of the bar) placed at it, in `numberOfSteps` steps when above 1.
// Both raise onValueChanged when the value changes (SetValueWithoutNotify does not).
#include "engine/ui/UnsharedEvent.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Handle<RectTransform> fillRect, handleRect;
  SlideDirection direction = SlideDirection::LeftToRight;
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  UnsharedEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  float value_ = 0;
};

class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Handle<RectTransform> handleRect;
  SlideDirection direction = SlideDirection::LeftToRight;
  int numberOfSteps = 0;
  UnsharedEvent<float> onValueChanged;

  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  float value_ = 0, size_ = 0.2f;
};

}  // namespace Engine::UI
