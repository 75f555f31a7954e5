#pragma once
// A bar showing a value between minValue and maxValue by sizing a clipping mask over its fill,
// with an optional label and a timed fill animation (startProgress: `step` added every frame).
//
// The label's percentage is the normalised value, (value - min) / (max - min); a range with
// max = min shows 0.
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Pax {

enum class ProgressLabStyle : int { Normal = 0, Value = 1 };

class LProgress : public Engine::Component {
 public:
  float maxValue = 100;
  float minValue = 0;
  float _value = 15;
  Engine::Handle<Engine::UI::RectTransform> mask;
  Engine::Handle<Engine::UI::Text> label;
  bool _isStartProgress = false;
  float _arrivePercentage = 0;
  float _startProgressStep = 0;
  std::function<void()> onProgress, onProgressEnd;
  ProgressLabStyle style = ProgressLabStyle::Normal;
  float _width = 0, _height = 0;

  virtual void setValue(float value);
  float getPercentage() const { return Normalise(_value); }
  float getValue() const { return _value; }
  void startProgress(float value, float step);
  void OnFrame() override;

 protected:
  float Normalise(float value) const;
  void ShowFill(float percentage);
  void WriteLabel(float percentage);
};

}  // namespace Pax
