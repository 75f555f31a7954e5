/*
 * Draws one normalised share as a mask width and a label. setValue clamps the value and redraws at
 * once, while startProgress only records a target and a step. OnFrame then adds the step and
 * redraws, calling onProgress while the share is below the target and onProgressEnd when the
 * animation stops.
 */
#include "ui/LProgress.h"

#include <algorithm>

#include "app/format/Format.h"

namespace Pax {

float LProgress::Normalise(float value) const {
  float range = maxValue - minValue;
  return range != 0 ? (value - minValue) / range : 0;
}

void LProgress::ShowFill(float percentage) {
  Engine::UI::RectTransform* m = mask.Get();
  if (!m) return;
  Engine::UI::Vector2 size = Engine::UI::RectOf(sceneObject()).Size();
  m->SetSizeDelta({size.x * percentage, size.y});
}

void LProgress::WriteLabel(float percentage) {
  Engine::UI::Text* text = label.Get();
  if (!text) return;
  if (style == ProgressLabStyle::Value) {
    text->SetText(App::ToText(_value) + "/" + App::ToText(maxValue));
  } else {
    text->SetText(App::FormatNumber(percentage * 100, "0.0") + "%");
  }
}

void LProgress::setValue(float value) {
  _value = std::min(maxValue, std::max(minValue, value));
  float p = getPercentage();
  ShowFill(p);
  if (Engine::UI::RectTransform* m = mask.Get()) m->sceneObject().SetActive(_value != 0);
  WriteLabel(p);
}

// The target is stored as a share, but the step is in value units: with a range of 0 to 200, a
// step of 2 adds one percent per frame.
void LProgress::startProgress(float value, float step) {
  _arrivePercentage = Normalise(value);
  _startProgressStep = step;
  _isStartProgress = true;
}

void LProgress::OnFrame() {
  if (!_isStartProgress) return;
  // A step that cannot climb to a higher target ends the animation where it stands.
  bool climbing = _startProgressStep > 0;
  if (climbing || getPercentage() >= _arrivePercentage) _value += _startProgressStep;
  float p = getPercentage();
  ShowFill(p);
  WriteLabel(p);
  if (p < _arrivePercentage && climbing) {
    if (onProgress) onProgress();
  } else {
    _isStartProgress = false;
    if (onProgressEnd) onProgressEnd();
  }
}

}  // namespace Pax
