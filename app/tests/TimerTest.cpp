// The timer heaps and the countdown component.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/tests/AppTest.h"
#include "app/timers/TimerBehaviour.h"
#include "app/timers/TimerHeap.h"

namespace {

using Util::TimerQueue;

// Drives the timer heap by hand and the countdown component by frames. A heap's clock moves only
// when Tick() is given milliseconds, so each test can work out exactly when a timer falls due: the
// clock at the time of adding, plus the delay, plus one. Timers may be added and deleted from
// other threads while one thread ticks. The component is reached through TimerManager and needs
// the runtime's frames to advance.
TEST(TimerQueue, DueOrderAndTheFirstTickPastTheDelay) {
  TimerQueue heap;
  std::string order;
  // Added out of order on purpose: firing by order of adding would give 30 first.
  heap.AddTimer(30, 0, [&] { order += "30,"; });
  heap.AddTimer(10, 0, [&] { order += "10,"; });
  heap.AddTimer(20, 0, [&] { order += "20,"; });
  std::uint32_t zero = heap.AddTimer(0, 0, [&] { order += "0,"; });
  // Ids count up from 1 in the order of adding.
  EXPECT_EQ(zero, 4u);
  heap.Tick(0);
  EXPECT_EQ(order, "");  // due at 1: not at a tick of 0 ms
  heap.Tick(1);
  EXPECT_EQ(order, "0,");
  // The clock goes from 1 to 101 in one step, passing the due times 11, 21 and 31; the actions
  // still run in due order.
  heap.Tick(100);
  EXPECT_EQ(order, "0,10,20,30,");
  EXPECT_EQ(heap.Count(), 0u);
}

TEST(TimerQueue, RepeatingTimerCatchesUpInOneTick) {
  TimerQueue heap;
  std::vector<std::uint64_t> fired;
  // The first number is the delay and the second the repeat interval, where 0 means fire once.
  heap.AddTimer(0, 100, [&] { fired.push_back(heap.Now()); });
  heap.Tick(350);
  EXPECT_EQ(fired.size(), 4u);  // due at 1, 101, 201, 301
  heap.Tick(50);
  EXPECT_EQ(fired.size(), 4u);  // the next is due at 401
  heap.Tick(1);
  // The four late firings all see 350, since the clock is moved to the end of the tick before any
  // action runs.
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{350, 350, 350, 350, 401}));
}

TEST(TimerQueue, DeletionResetAndArguments) {
  TimerQueue heap;
  std::string order;
  std::vector<std::uint32_t> ids;
  for (int i = 1; i <= 5; ++i)
    ids.push_back(heap.AddTimer(static_cast<std::uint32_t>(i * 10), 0, std::function<void(int)>([&](int n) { order += std::to_string(n); }), i));
  // The third timer, the one that would append 3.
  heap.DelTimer(ids[2]);
  heap.DelTimer(999);  // not queued: nothing
  heap.Tick(1000);
  EXPECT_EQ(order, "1245");
  heap.AddTimer(0, 0, std::function<void(std::string, int, bool)>([&](std::string s, int n, bool b) {
                  order = s + std::to_string(n) + (b ? "t" : "f");
                }), std::string("x"), 7, true);
  heap.Tick(1);
  EXPECT_EQ(order, "x7t");
  heap.AddTimer(0, 0, std::function<void()>());  // no action: fires as nothing
  heap.Tick(1);
  heap.Reset();
  EXPECT_EQ(heap.Now(), 0u);
  // Reset() also starts the ids again at 1, so an id kept from before it can name a different
  // timer afterwards.
  EXPECT_EQ(heap.AddTimer(5, 0, [] {}), 1u);
}

TEST(TimerQueue, KeepsFiringPastTheThirtyTwoBitMillisecondMark) {
  TimerQueue heap;
  // The mark is crossed in the second tick, from 50 ms before it to 50 ms after. A 32-bit clock
  // would wrap to a small number there and leave the next due time far ahead.
  heap.SetNowForTests((std::uint64_t{1} << 32) - 150);  // about 49.7 days
  int fired = 0;
  std::uint32_t repeating = heap.AddTimer(0, 100, [&] { ++fired; });
  for (int i = 0; i < 10; ++i) heap.Tick(100);
  EXPECT_EQ(fired, 10);
  // Removed so that the last part counts the single timer alone, which adds 100 to stand out from
  // the repeats.
  heap.DelTimer(repeating);
  heap.AddTimer(1000, 0, [&] { fired += 100; });
  heap.Tick(1000);
  EXPECT_EQ(fired, 10);  // not yet: due one ms later
  heap.Tick(1);
  EXPECT_EQ(fired, 110);
}

TEST(TimerQueue, ExceptionsReachTheCallerAndTheHeapStaysWhole) {
  TimerQueue heap;
  int after = 0;
  heap.AddTimer(0, 10, [] { throw std::runtime_error("boom"); });
  heap.AddTimer(5, 0, [&] { ++after; });
  EXPECT_THROW(heap.Tick(1), std::runtime_error);
  // The repeating timer has its next due time, 11, although its action threw.
  EXPECT_EQ(heap.Count(), 2u);  // the repeating one is queued again
  // The clock reaches 11. The single timer, due at 6, goes first and is counted before the repeat
  // throws again.
  EXPECT_THROW(heap.Tick(10), std::runtime_error);
  EXPECT_EQ(after, 1);  // fired before the repeat came round again
}

TEST(TimerQueue, AHeadChangedSubscriberMayAddTimers) {
  TimerQueue heap;
  int added = 0;
  auto subscription = heap.queue().SubscribeFirstElementChanged([&](const auto&, const auto&) {
    // Only the first notice adds a timer, so the subscriber cannot set itself off without end.
    if (added++ == 0) heap.AddTimer(1000, 0, [] {});
  });
  heap.AddTimer(10, 0, [] {});  // would deadlock on a plain lock
  EXPECT_EQ(heap.Count(), 2u);
}

TEST(TimerQueue, AddAndDeleteFromOtherThreadsWhileTicking) {
  TimerQueue heap;
  std::atomic<int> fired{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        // Delays of 0 to 4 ms make timers fall due while others are still being added, so adding,
        // deleting and firing overlap.
        std::uint32_t id = heap.AddTimer(static_cast<std::uint32_t>(i % 5), 0, [&] { ++fired; });
        // Deletes the 250 odd ones of each thread. One that has already fired is no longer queued,
        // which is why the total lies between 750 and 1500.
        if (i % 2) heap.DelTimer(id);
      }
    });
  std::thread ticker([&] {
    while (!stop) heap.Tick(1);
  });
  // The adding threads finish before the ticker is stopped, so the last tick runs with no other
  // thread on the heap.
  for (auto& t : threads) t.join();
  stop = true;
  ticker.join();
  // The longest delay is 4 ms, due 5 ms after adding at the latest, so 10 ms empties the heap.
  heap.Tick(10);
  EXPECT_EQ(heap.Count(), 0u);
  EXPECT_LE(fired, 1500);
  EXPECT_GE(fired, 750);  // every timer not deleted fired
}

class TimerBehaviourTest : public AppTests::AppTest {};

TEST_F(TimerBehaviourTest, CountsDownInWholeSeconds) {
  auto& object = runtime_.CreateObject("clock");
  Util::TimerBehaviour& timer = Util::TimerManager::GetTimer(object);
  // A second call returns the component already on the object instead of adding another.
  EXPECT_EQ(&Util::TimerManager::GetTimer(object), &timer);
  runtime_.time().SetTargetFrameRate(50);  // 20 ms frames: exact sums
  std::vector<std::string> journal;
  timer.StartTimer(3, [&](std::uint32_t left) { journal.push_back(std::to_string(left) + "@" + std::to_string(runtime_.time().FrameCount())); },
                   [&] { journal.push_back("done@" + std::to_string(runtime_.time().FrameCount())); });
  // More frames than the 153 needed, so a call after the end would show up in the journal.
  Frame(200);
  // The sum passes 1000 ms at the 51st frame of each second, then starts again at 0.
  EXPECT_EQ(journal, (std::vector<std::string>{"2@51", "1@102", "done@153"}));
  EXPECT_FALSE(timer.IsTimerRunning());
  journal.clear();
  timer.StartTimer(0, [&](std::uint32_t) { journal.push_back("tick"); }, [&] { journal.push_back("now"); });
  // A countdown from 0 finishes inside StartTimer(), without a tick and without waiting for a
  // frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"now"}));
  timer.StartTimer(5, nullptr, nullptr);
  Frame(25);
  // 25 frames of 20 ms: the text is the sum within the current second, in milliseconds with two
  // decimals.
  EXPECT_EQ(timer.GetCurrentTimeString(), "500.00");
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.IsTimerRunning());
}

}  // namespace
