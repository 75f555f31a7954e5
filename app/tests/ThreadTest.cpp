// The parts of the app services that other threads use: the timer heap's adds and deletes, and
// the digests. These also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "app/hash/HashHelper.h"
#include "app/timers/TimerHeap.h"

namespace {

using App::HashHelper;
using Util::TimerQueue;

TEST(TimerQueue, AddAndDeleteFromOtherThreadsWhileTicking) {
  TimerQueue heap;
  std::atomic<int> fired{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        std::uint32_t id = heap.AddTimer(static_cast<std::uint32_t>(i % 5), 0, [&] { ++fired; });
        if (i % 2) heap.DelTimer(id);
      }
    });
  std::thread ticker([&] {
    while (!stop) heap.Tick(1);
  });
  for (auto& t : threads) t.join();
  stop = true;
  ticker.join();
  heap.Tick(10);
  EXPECT_EQ(heap.Count(), 0u);
  EXPECT_LE(fired, 1500);
  EXPECT_GE(fired, 750);  // every timer not deleted fired
}

TEST(HashHelper, StringToMD5FromManyThreads) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      std::string text = "thread" + std::to_string(t);
      std::string want = HashHelper::StringToMD5(text);
      for (int i = 0; i < 2000; ++i) wrong += HashHelper::StringToMD5(text) != want;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
