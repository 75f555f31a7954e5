/*
 * Moves a millisecond clock forward and runs the actions whose due tick it has reached. Tick
 * alternates TakeDue, which picks one record under m_queueLock, with DoAction outside the lock.
 * The two static heaps share this logic, each with its own queue, and differ in how they measure
 * elapsed time: engine frame time or the steady clock.
 */
#include "app/timers/TimerHeap.h"

#include <cmath>

#include "engine/Runtime.h"

namespace Util {

std::uint32_t TimerQueue::Add(std::uint32_t start, std::int32_t interval, std::shared_ptr<AbsTimerData> timer) {
  std::lock_guard lock(m_queueLock);
  timer->m_nTimerId = ++m_nNextTimerId;
  timer->m_nInterval = interval;
  // With the clock at 100, a start of 500 is due at 601: a clock of 600 does not fire it.
  timer->m_unNextTick = std::uint64_t{start} + m_unTick + 1;
  // Id and due tick are copied out because timer is moved from in the Enqueue call.
  std::uint32_t id = timer->m_nTimerId;
  std::uint64_t due = timer->m_unNextTick;
  m_queue.Enqueue(id, std::move(timer), due);
  return id;
}

void TimerQueue::DelTimer(std::uint32_t timerId) {
  std::lock_guard lock(m_queueLock);
  m_queue.Remove(timerId);
}

std::shared_ptr<AbsTimerData> TimerQueue::TakeDue() {
  std::lock_guard lock(m_queueLock);
  if (m_queue.Count() == 0) return nullptr;
  std::shared_ptr<AbsTimerData> head = m_queue.Peek();
  if (head->m_unNextTick > m_unTick) return nullptr;
  m_queue.Dequeue();
  if (head->m_nInterval > 0) {
    // Counted from the old due tick, so lateness does not add up: due 1001, interval 1000, clock
    // 3500 fires for 1001, 2001 and 3001, then waits for 4001. Queued again before the action
    // runs, so the action can delete its own timer by id.
    head->m_unNextTick += static_cast<std::uint64_t>(head->m_nInterval);
    m_queue.Enqueue(head->m_nTimerId, head, head->m_unNextTick);
  }
  return head;
}

void TimerQueue::Tick(std::uint64_t milliseconds) {
  {
    std::lock_guard lock(m_queueLock);  // AddTimer on another thread reads the clock
    m_unTick += milliseconds;
  }
  while (std::shared_ptr<AbsTimerData> timer = TakeDue()) timer->DoAction();
}

void TimerQueue::Reset() {
  std::lock_guard lock(m_queueLock);
  while (m_queue.Count() > 0) m_queue.Dequeue();
  m_unTick = 0;
  // Ids start at 1 again, so one kept from before the reset may match a newer timer.
  m_nNextTimerId = 0;
}

std::uint64_t TimerQueue::Now() {
  std::lock_guard lock(m_queueLock);
  return m_unTick;
}

void TimerQueue::SetNowForTests(std::uint64_t tick) {
  std::lock_guard lock(m_queueLock);
  m_unTick = tick;
}

std::size_t TimerQueue::Count() {
  std::lock_guard lock(m_queueLock);
  return static_cast<std::size_t>(m_queue.Count());
}

TimerQueue& FrameTimerHeap::Queue() {
  static TimerQueue queue;
  return queue;
}

void FrameTimerHeap::Tick() {
  double ms = Engine::Runtime::Current().time().DeltaTime() * 1000.0;
  // The fraction is lost each frame: 16.7 ms counts as 16.
  Queue().Tick(ms > 0 ? static_cast<std::uint64_t>(std::trunc(ms)) : 0);
}

namespace {
std::optional<std::chrono::steady_clock::time_point>& StopwatchStart() {
  static std::optional<std::chrono::steady_clock::time_point> start;  // stopped until the first Tick
  return start;
}
}  // namespace

TimerQueue& TimerHeap::Queue() {
  static TimerQueue queue;
  return queue;
}

void TimerHeap::Tick() {
  auto now = std::chrono::steady_clock::now();
  std::uint64_t elapsed = 0;
  if (StopwatchStart())
    elapsed = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now - *StopwatchStart()).count());
  // The whole milliseconds counted; the rest carries over to the next Tick.
  StopwatchStart() = StopwatchStart() ? *StopwatchStart() + std::chrono::milliseconds(elapsed) : now;
  Queue().Tick(elapsed);
}

void TimerHeap::Reset() {
  Queue().Reset();
  // Without this the next Tick would count the time from before the reset.
  StopwatchStart().reset();
}

}  // namespace Util
