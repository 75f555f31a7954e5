#pragma once
// A gamepad's controls: one-axis controls (buttons, triggers, the halves of a stick's axes) with a
// value from 0 to 1 and a pressed threshold, and two-axis controls (sticks, the D-pad) made of four
// such halves.
#include <cstdint>

#include "engine/Vector2.h"
#include "engine/input/ButtonState.h"

namespace Engine {

// The kinds of control a gamepad has, by number. Action1 to Action4 are the face buttons: bottom,
// right, left and top.
enum class InputControlType : std::int32_t {
  None = 0,
  LeftStickUp = 1, LeftStickDown, LeftStickLeft, LeftStickRight, LeftStickButton,
  RightStickUp = 6, RightStickDown, RightStickLeft, RightStickRight, RightStickButton,
  DPadUp = 11, DPadDown, DPadLeft, DPadRight,
  LeftTrigger = 15, RightTrigger, LeftBumper, RightBumper,
  Action1 = 19, Action2, Action3, Action4,
  Back = 23, Start, Guide,
  Count
};
inline constexpr int kInputControlCount = static_cast<int>(InputControlType::Count);

// One control. Pressed while its value is above its threshold; the edges are per frame.
class InputControl {
 public:
  static constexpr float kDefaultThreshold = 0.5f;

  float Value() const { return value_; }
  bool IsPressed() const { return state_.held; }
  bool WasPressed() const { return state_.down; }   // went down during this frame
  bool WasReleased() const { return state_.up; }    // came up during this frame
  float Threshold() const { return threshold_; }
  void SetThreshold(float threshold) { threshold_ = threshold; }

  // A new value: pressed when value > threshold. Values outside 0..1 are clamped, NaN reads as 0.
  void Set(float value);
  void NewFrame() { state_.NewFrame(); }
  void Reset() { *this = InputControl{threshold_}; }

  InputControl() = default;
  explicit InputControl(float threshold) : threshold_(threshold) {}

 private:
  float value_ = 0;
  float threshold_ = kDefaultThreshold;
  ButtonState state_;
};

// Two axes from -1 to 1 (x to the right, y up), with the four halves as one-axis controls that share
// the state threshold. Pressed while any half is pressed.
class TwoAxisInputControl {
 public:
  float X() const { return value_.x; }
  float Y() const { return value_.y; }
  Vector2 Value() const { return value_; }
  const InputControl& Up() const { return up_; }
  const InputControl& Down() const { return down_; }
  const InputControl& Left() const { return left_; }
  const InputControl& Right() const { return right_; }
  bool IsPressed() const { return state_.held; }
  bool WasPressed() const { return state_.down; }
  bool WasReleased() const { return state_.up; }

  float StateThreshold() const { return up_.Threshold(); }
  void SetStateThreshold(float threshold);

  // Takes a new value (each part clamped to -1..1, NaN as 0).
  void Set(float x, float y);
  // Follows a source value over a frame of deltaTime seconds. There is no smoothing here: the
  // control takes the value at once, with its own threshold.
  void Filter(Vector2 value, float /*deltaTime*/) { Set(value.x, value.y); }
  void NewFrame();
  void Reset();

 private:
  Vector2 value_;
  InputControl up_, down_, left_, right_;
  ButtonState state_;
};

}  // namespace Engine
