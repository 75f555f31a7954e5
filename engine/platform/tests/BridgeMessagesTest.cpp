// The way back from the Android side: posts from any thread, delivery on the main thread. Also
// run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/BridgeMessages.h"
#include "engine/tests/EngineTest.h"

namespace {

using namespace EngineTests;

// Order is promised per thread only; how the four threads interleave is left open.
TEST(BridgeMessagesTest, PostsFromManyThreadsKeepEachThreadsOrder) {
  Engine::ManualClock* clock = nullptr;
  Engine::Runtime runtime(ManualOptions(clock));
  struct Sink : Engine::Component {
    std::vector<std::string> got;
    void OnCreate() override {
      ReceiveMessage<std::string>("M", [this](const std::string& t) { got.push_back(t); });
    }
  };
  auto& sink = runtime.CreateObject("Sink").AddComponent<Sink>();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 500; ++i) Engine::BridgeMessages::Post("Sink", "M", std::to_string(t) + ":" + std::to_string(i));
    });
  // Joining first means all 4 x 500 posts are queued, so a single Tick has to deliver the full
  // 2000.
  for (auto& thread : threads) thread.join();
  runtime.Tick();
  ASSERT_EQ(sink.got.size(), 2000u);
  int next[4] = {0, 0, 0, 0};
  for (const auto& text : sink.got) {
    // "2:17" gives thread 2 and number "17"; cutting at index 2 relies on thread numbers of one
    // digit. Each thread's counter then expects its next number, which catches loss, duplicates
    // and reordering.
    int t = text[0] - '0';
    EXPECT_EQ(text.substr(2), std::to_string(next[t]++));
  }
}

}  // namespace
