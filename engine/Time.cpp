#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

Time::Time(const Clock& clock)
    : clock_(clock), fixedDelta_(FromSeconds(0.02)), maxDelta_(FromSeconds(1.0 / 3.0)) {
  frameStart_ = paceBase_ = clock_.Now();
}

Nanoseconds Time::FromSeconds(double seconds) {
  // About 146 years either way: far enough to mean "never", near enough that adding it to a
  // time of the app cannot overflow.
  constexpr double kLimit = 0x1p62;
  double nanoseconds = seconds * 1e9;
  if (std::isnan(nanoseconds)) return Nanoseconds(0);
  return Nanoseconds(static_cast<std::int64_t>(std::llround(std::clamp(nanoseconds, -kLimit, kLimit))));
}

void Time::SetTimeScale(double scale) {
  if (!(scale >= 0) || !std::isfinite(scale)) throw std::invalid_argument("time scale must be 0 or more");
  scale_ = scale;
}

void Time::SetFixedDeltaTime(double seconds) {
  Nanoseconds step = FromSeconds(seconds);
  if (!(step.count() > 0)) throw std::invalid_argument("fixed delta time must be more than 0");
  fixedDelta_ = step;
}

void Time::SetMaximumDeltaTime(double seconds) {
  Nanoseconds cap = FromSeconds(seconds);
  if (!(cap.count() > 0)) throw std::invalid_argument("maximum delta time must be more than 0");
  maxDelta_ = cap;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
  targetRate_ = framesPerSecond;
  paceBase_ = frameStart_;  // pace from the last frame on
  paceFrames_ = 0;
}

// Frame k after the pacing base is due at base + k / rate seconds, in exact nanoseconds.
Nanoseconds Time::NextFrameDue() const {
  if (targetRate_ <= 0) return clock_.Now();
  return paceBase_ + Nanoseconds((paceFrames_ + 1) * std::int64_t{1'000'000'000} / targetRate_);
}

void Time::BeginFrame() {
  Nanoseconds now = clock_.Now();
  if (targetRate_ > 0) {
    Nanoseconds due = NextFrameDue();
    ++paceFrames_;
    // More than a whole frame late: pace from now rather than rushing to catch up.
    if (now - due >= Nanoseconds(std::int64_t{1'000'000'000} / targetRate_)) {
      paceBase_ = now;
      paceFrames_ = 0;
    }
  }
  unscaledDelta_ = now - frameStart_;
  frameStart_ = now;
  auto capped = std::min(unscaledDelta_, maxDelta_);
  delta_ = Nanoseconds(static_cast<std::int64_t>(std::llround(static_cast<double>(capped.count()) * scale_)));
  unscaled_ += unscaledDelta_;
  scaled_ += delta_;
  accumulator_ += delta_;
  ++frame_;
}

bool Time::TakeFixedStep() {
  if (accumulator_ < fixedDelta_) return false;
  accumulator_ -= fixedDelta_;
  fixedTime_ += fixedDelta_;
  ++fixedSteps_;
  return true;
}

}  // namespace Engine
