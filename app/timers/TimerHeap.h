#pragma once
// Timer heaps: delayed and repeating actions fired in due order by Tick.
//
//   Util::FrameTimerHeap::AddTimer(500, 0, [] { ... });        // once, after more than 500 ms
//   Util::TimerHeap::AddTimer(0, 1000, f, std::string("x"));    // every second, f("x")
//
// A timer added with delay `start` is due at clock + start + 1, so it fires at the first Tick after
// which the clock has advanced by more than `start` ms; an interval above 0 repeats it, a
// repeating timer that fell behind firing once per round of the same Tick until it caught up.
// The clock counts milliseconds in 64 bits (it does not wrap). FrameTimerHeap's clock advances by
// the engine's frame time, TimerHeap's by a stopwatch started at its first Tick.
//
// AddTimer, DelTimer and Reset are safe from any thread; Tick is for one thread and runs actions
// outside the lock, so an action (or a head-changed subscriber of the queue) may add or delete
// timers. An exception from an action reaches the caller of Tick, the heap staying consistent.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "app/timers/KeyedPriorityQueue.h"
#include "app/timers/TimerData.h"

namespace Util {

// One heap, with its clock advanced by hand.
class TimerQueue {
 public:
  using Queue = App::KeyedPriorityQueue<std::uint32_t, std::shared_ptr<AbsTimerData>, std::uint64_t>;

  std::uint32_t AddTimer(std::uint32_t start, std::int32_t interval, std::function<void()> handler) {
    return Add(start, interval, std::make_shared<TimerData<>>(std::move(handler)));
  }
  template <class... Args>
  std::uint32_t AddTimer(std::uint32_t start, std::int32_t interval, std::function<void(Args...)> handler, Args... args) {
    return Add(start, interval, std::make_shared<TimerData<Args...>>(std::move(handler), std::move(args)...));
  }
  void DelTimer(std::uint32_t timerId);
  // Advances the clock by `milliseconds`, then fires every due timer.
  void Tick(std::uint64_t milliseconds);
  void Reset();

  std::uint64_t Now();
  void SetNowForTests(std::uint64_t tick);
  std::size_t Count();
  Queue& queue() { return m_queue; }  // its head-changed event; lock-free use is the caller's care

 private:
  std::uint32_t Add(std::uint32_t start, std::int32_t interval, std::shared_ptr<AbsTimerData> timer);
  std::shared_ptr<AbsTimerData> TakeDue();

  std::uint32_t m_nNextTimerId = 0;
  std::uint64_t m_unTick = 0;
  Queue m_queue;
  std::recursive_mutex m_queueLock;  // recursive: a head-changed subscriber may add a timer
};

// The static face of a heap: Heap::Queue() is its one queue.
template <class Heap>
class StaticTimerHeap {
 public:
  template <class... A>
  static std::uint32_t AddTimer(std::uint32_t start, std::int32_t interval, A&&... a) {
    return Heap::Queue().AddTimer(start, interval, std::forward<A>(a)...);
  }
  static void DelTimer(std::uint32_t timerId) { Heap::Queue().DelTimer(timerId); }
};

class FrameTimerHeap : public StaticTimerHeap<FrameTimerHeap> {
 public:
  // Advances by the current frame's time (whole milliseconds, truncated) and fires.
  static void Tick();
  static void Reset() { Queue().Reset(); }
  static TimerQueue& Queue();
};

class TimerHeap : public StaticTimerHeap<TimerHeap> {
 public:
  // Advances by the stopwatch's whole milliseconds since the previous Tick (0 at the first), fires.
  static void Tick();
  static void Reset();
  static TimerQueue& Queue();
};

}  // namespace Util
