#pragma once
// The time of the current frame, and the settings that shape the frame pump.
//
// Time is counted in whole nanoseconds, so the sums are exact: with a target of 60 frames per
// second on the manual clock, frame 60 starts at exactly 1 s. Scaled time advances by the frame's
// real time, capped at the maximum delta, times the time scale; fixed steps are cut from scaled
// time. Readings stay the same for the whole frame, except the real time.
#include "engine/Clock.h"

#include <cstdint>

namespace Engine {

class Time {
 public:
  explicit Time(const Clock& clock);

  // Seconds of the current frame.
  double DeltaTime() const { return Seconds(delta_); }                  // scaled
  double UnscaledDeltaTime() const { return Seconds(unscaledDelta_); }  // not scaled, not capped
  double TimeSinceStart() const { return Seconds(scaled_); }            // scaled, at the frame's start
  double UnscaledTimeSinceStart() const { return Seconds(unscaled_); }  // at the frame's start
  double RealTimeSinceStart() const { return Seconds(clock_.Now()); }   // now, not held for the frame
  double FixedTime() const { return Seconds(fixedTime_); }              // scaled time of the last fixed step

  // The number of the current frame: 1 during the first frame, 0 before it.
  std::int64_t FrameCount() const { return frame_; }
  std::int64_t FixedStepCount() const { return fixedSteps_; }

  double TimeScale() const { return scale_; }
  void SetTimeScale(double scale);  // >= 0; 0 stops scaled time and fixed steps
  double FixedDeltaTime() const { return Seconds(fixedDelta_); }
  void SetFixedDeltaTime(double seconds);  // > 0; 0.02 to begin with
  double MaximumDeltaTime() const { return Seconds(maxDelta_); }
  void SetMaximumDeltaTime(double seconds);  // > 0; 1/3 s to begin with
  // Frames per second that RunFrame waits for; 0 or less runs frames back to back. 60 to begin with.
  int TargetFrameRate() const { return targetRate_; }
  void SetTargetFrameRate(int framesPerSecond);

  // The same readings, exact.
  Nanoseconds ScaledNow() const { return scaled_; }
  Nanoseconds UnscaledNow() const { return unscaled_; }

  static double Seconds(Nanoseconds t) { return static_cast<double>(t.count()) / 1e9; }
  // Rounded to whole nanoseconds; held within about 146 years either way; 0 for NaN.
  static Nanoseconds FromSeconds(double seconds);

 private:
  friend class Runtime;  // the frame pump drives these
  Nanoseconds NextFrameDue() const;
  void BeginFrame();
  bool TakeFixedStep();  // true when one more fixed step is due in this frame

  const Clock& clock_;
  Nanoseconds frameStart_{0}, delta_{0}, unscaledDelta_{0}, scaled_{0}, unscaled_{0};
  Nanoseconds fixedDelta_, maxDelta_, fixedTime_{0}, accumulator_{0};
  double scale_ = 1.0;
  std::int64_t frame_ = 0, fixedSteps_ = 0;
  int targetRate_ = 60;
  Nanoseconds paceBase_{0};
  std::int64_t paceFrames_ = 0;
};

}  // namespace Engine
