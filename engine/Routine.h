#pragma once
// Routines: C++20 coroutines that a component runs across frames.
//
//   Engine::Routine Blink(Lamp& lamp) {
//     for (;;) {
//       lamp.Toggle();
//       co_await Engine::WaitSeconds(0.5);
//     }
//   }
//   RoutineHandle blink = StartRoutine(Blink(*this));
//
// Starting a routine runs it at once up to its first wait. A routine can wait for
//   NextFrame()            the routines phase of the next frame;
//   WaitSeconds(s)         the routines phase of the first later frame whose scaled time has
//                          reached the wait's start + s (never while the time scale is 0);
//   WaitRealSeconds(s)     the same on unscaled time;
//   WaitUntil(f), WaitWhile(f)   the routines phase of the first later frame in which f() is true
//                          (false); no wait at all when it already is;
//   an AsyncOperation&     likewise, until the operation is done;
//   WaitFixedStep()        the end of the next fixed step, after every component's fixed step;
//   WaitEndOfFrame()       the end of the current frame (of the next one when waited for during
//                          the end of a frame, or between frames);
//   another routine        its end (finished or stopped): co_await Child() runs Child as a nested
//                          routine that stops with this one; co_await handle waits for a routine
//                          started on its own. A routine that ends wakes its waiters at the next
//                          routine point: at once when it ended inside one.
// Waits that end in the same place resume in the order they began.
//
// A routine belongs to the component that started it and stops when that component is disabled or
// destroyed (a routine that stops itself goes on to its next wait, even one already over, and ends
// there). Stopping destroys its coroutine frame, so its locals are destroyed. A routine that throws
// logs the exception and ends.
// Do not make a routine from a lambda that captures: the lambda dies before the routine runs.
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class RoutineScheduler;

// Something that finishes later (a load, a download), with its progress from 0 to 1.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool IsDone() const = 0;
  virtual float Progress() const = 0;
};

struct NextFrame {};
struct WaitFixedStep {};
struct WaitEndOfFrame {};
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
};
struct WaitRealSeconds {
  explicit WaitRealSeconds(double s) : seconds(s) {}
  double seconds;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> f) : condition(std::move(f)) {}
  std::function<bool()> condition;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> f) : condition(std::move(f)) {}
  std::function<bool()> condition;
};

// A started routine, to stop it or wait for it. Reads as not running once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool Running() const;
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(std::uint64_t scheduler, std::uint32_t slot, std::uint32_t generation)
      : scheduler_(scheduler), slot_(slot), generation_(generation) {}
  std::uint64_t scheduler_ = 0;
  std::uint32_t slot_ = 0, generation_ = 0;
};

namespace detail {

enum class WaitKind : std::uint8_t { Frame, Seconds, RealSeconds, Condition, Operation, FixedStep, EndOfFrame, Routine };

struct Wait {
  WaitKind kind = WaitKind::Frame;
  bool negate = false;                  // WaitWhile
  bool nested = false;                  // a nested routine
  std::chrono::nanoseconds seconds{0};  // Seconds, RealSeconds
  std::unique_ptr<std::function<bool()>> condition;
  const AsyncOperation* operation = nullptr;
  RoutineHandle routine;
};

class WaitAwaiter {
 public:
  WaitAwaiter(RoutineScheduler& scheduler, std::uint32_t slot, Wait wait, bool ready)
      : scheduler_(scheduler), slot_(slot), wait_(std::move(wait)), ready_(ready) {}
  bool await_ready() const noexcept { return ready_; }
  void await_suspend(std::coroutine_handle<>);
  void await_resume() const noexcept {}

 private:
  RoutineScheduler& scheduler_;
  std::uint32_t slot_;
  Wait wait_;
  bool ready_;
};

}  // namespace detail

class Routine {
 public:
  class promise_type;

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

 private:
  friend class RoutineScheduler;
  using Frame = std::coroutine_handle<promise_type>;
  explicit Routine(Frame frame) : frame_(frame) {}
  Frame frame_;  // owned until started
};

class Routine::promise_type {
 public:
  Routine get_return_object() noexcept { return Routine(Frame::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Frame frame) noexcept;
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  detail::WaitAwaiter await_transform(NextFrame);
  detail::WaitAwaiter await_transform(WaitFixedStep);
  detail::WaitAwaiter await_transform(WaitEndOfFrame);
  detail::WaitAwaiter await_transform(WaitSeconds wait);
  detail::WaitAwaiter await_transform(WaitRealSeconds wait);
  detail::WaitAwaiter await_transform(WaitUntil wait);
  detail::WaitAwaiter await_transform(WaitWhile wait);
  detail::WaitAwaiter await_transform(const AsyncOperation& operation);
  detail::WaitAwaiter await_transform(RoutineHandle routine);
  detail::WaitAwaiter await_transform(Routine nested);

 private:
  friend class RoutineScheduler;
  detail::WaitAwaiter Make(detail::Wait wait, bool ready);
  RoutineScheduler* scheduler_ = nullptr;
  std::uint32_t slot_ = 0;
};

}  // namespace Engine
