/*
 * Limits incoming values and derives pressed states from them: a two-axis value is split into four
 * non-negative halves, and the pair is pressed while any half is above the threshold.
 */
#include "engine/input/InputControl.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// NaN is tested first, since std::clamp would hand it back unchanged.
float Clamp(float value, float low, float high) { return std::isnan(value) ? 0.0f : std::clamp(value, low, high); }

}  // namespace

void InputControl::Set(float value) {
  value_ = Clamp(value, 0.0f, 1.0f);
  state_.Set(value_ > threshold_);
}

void TwoAxisInputControl::SetStateThreshold(float threshold) {
  for (InputControl* half : {&up_, &down_, &left_, &right_}) half->SetThreshold(threshold);
  // Setting the same value again brings the pressed states in line with the new threshold.
  Set(value_.x, value_.y);
}

void TwoAxisInputControl::Set(float x, float y) {
  value_ = {Clamp(x, -1.0f, 1.0f), Clamp(y, -1.0f, 1.0f)};
  right_.Set(std::max(value_.x, 0.0f));
  left_.Set(std::max(-value_.x, 0.0f));
  up_.Set(std::max(value_.y, 0.0f));
  down_.Set(std::max(-value_.y, 0.0f));
  state_.Set(up_.IsPressed() || down_.IsPressed() || left_.IsPressed() || right_.IsPressed());
}

void TwoAxisInputControl::NewFrame() {
  for (InputControl* half : {&up_, &down_, &left_, &right_}) half->NewFrame();
  state_.NewFrame();
}

void TwoAxisInputControl::Reset() {
  // Read before the assignment below, which brings back the default threshold.
  float threshold = StateThreshold();
  *this = TwoAxisInputControl{};
  SetStateThreshold(threshold);
}

}  // namespace Engine
