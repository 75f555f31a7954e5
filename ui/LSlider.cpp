/*
 * Converts a drag to a value and the value back to a knob position. Both directions use the width
 * that OnStart records, so it has to run first.
 */
#include "ui/LSlider.h"

#include <algorithm>

namespace Pax {

void LSlider::OnStart() {
  Engine::UI::Vector2 size = Engine::UI::RectOf(sceneObject()).Size();
  _width = size.x;
  _height = size.y;
}

void LSlider::OnDrag(Engine::UI::PointerEventData& data) {
  Engine::Vector3 local = Engine::UI::RectOf(sceneObject()).InverseTransformPoint({data.position.x, data.position.y, 0});
  float half = _width / 2;
  float x = std::clamp(local.x, -std::fabs(half), std::fabs(half));
  if (onProgress) onProgress();
  // x is measured from the slider's middle: at width 200, x = 50 gives (50 + 100) / 200 = 0.75,
  // and setValue puts the knob back at 200 * 0.75 - 100 = 50.
  float t = _width > 0 ? (x + half) / _width : 0;
  setValue(minValue + (maxValue - minValue) * t);
}

void LSlider::OnPointerDown(Engine::UI::PointerEventData& data) {
  if (onPointerDownHandle) onPointerDownHandle(data);
}

void LSlider::OnPointerUp(Engine::UI::PointerEventData& data) {
  if (onPointerUpHandle) onPointerUpHandle(data);
}

void LSlider::setValue(float value) {
  LProgress::setValue(value);
  if (Engine::SceneObject* knob = block.Get()) {
    float half = std::fabs(_width / 2);
    knob->SetLocalPosition({std::clamp(_width * getPercentage() - _width / 2, -half, half), 0, 0});
  }
  if (onValueChangeHandle) onValueChangeHandle();
}

}  // namespace Pax
