// Singletons and events under threads: racing first uses, concurrent adds and removes.
#include "battle/base/Event.h"
#include "battle/base/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Game {
namespace {

struct Slow : Singleton<Slow> {
  // The count goes up before the sleep, so a second construction would be recorded at once. The 20
  // ms pause keeps the first construction open long enough for the other thread to run into it.
  Slow() {
    constructed.fetch_add(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  static inline std::atomic<int> constructed{0};
};

TEST(SingletonThreads, RacingFirstUsesShareOneInstance) {
  Slow* seen[2] = {nullptr, nullptr};
  std::thread a([&] { seen[0] = &Slow::instance(); });
  std::thread b([&] { seen[1] = &Slow::instance(); });
  a.join();
  b.join();
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(Slow::constructed.load(), 1);
}

TEST(EventThreads, ConcurrentAddsAndRemovesLoseNothing) {
  Event<int> e;
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        HandlerId keep = e.Add([](int) {});
        HandlerId drop = e.Add([](int) {});
        e.Remove(drop);
        (void)keep;
      }
    });
  }
  std::atomic<int> calls{0};
  // Raises the event while the other threads are changing its handler list, so iteration and
  // modification overlap.
  std::thread raiser([&] {
    for (int i = 0; i < 50; ++i) e.Invoke(i);
    calls = 1;
  });
  for (auto& t : threads) t.join();
  raiser.join();
  // Read after all joins, so the list is settled. Each thread adds 400 handlers and removes 200,
  // which leaves 4 x 200 = 800.
  EXPECT_EQ(e.Count(), std::size_t(kThreads * kEach));
  EXPECT_EQ(e.HandlerIds().size(), std::size_t(kThreads * kEach));
}

}  // namespace
}  // namespace Game
