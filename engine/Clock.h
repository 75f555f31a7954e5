#pragma once
// Where the frame pump reads the time and waits for the next frame.
//
// The app runs on RealClock. Tests run on ManualClock: time moves only when the test advances it
// or the pump waits for the next frame, so every frame's time is exact and nothing sleeps.
#include <chrono>

namespace Engine {

using Nanoseconds = std::chrono::nanoseconds;

class Clock {
 public:
  virtual ~Clock() = default;
  // Time since the clock was made; never goes back.
  virtual Nanoseconds Now() const = 0;
  // Returns once Now() >= when.
  virtual void WaitUntil(Nanoseconds when) = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  Nanoseconds Now() const override;
  void WaitUntil(Nanoseconds when) override;

 private:
  std::chrono::steady_clock::time_point start_;
};

class ManualClock final : public Clock {
 public:
  Nanoseconds Now() const override { return now_; }
  // Waiting is jumping ahead: no sleep.
  void WaitUntil(Nanoseconds when) override {
    if (when > now_) now_ = when;
  }
  void Advance(Nanoseconds by) { now_ += by; }

 private:
  Nanoseconds now_{0};
};

}  // namespace Engine
