// The log: subscribers, subscribers that log or leave, and lines from many threads.
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using Engine::Log;
using Engine::LogLevel;

// The console switch is shared by the whole log, so each test turns it off and the destructor
// turns it back on for whatever runs next.
class LogTest : public ::testing::Test {
 protected:
  LogTest() { Log::SetConsole(false); }
  ~LogTest() override { Log::SetConsole(true); }
};

TEST_F(LogTest, SubscribersGetTheMessageTheStackAndTheLevel) {
  std::vector<std::tuple<std::string, bool, LogLevel>> got;
  auto subscription = Log::Subscribe([&](std::string_view message, std::string_view stack, LogLevel level) {
    // The message is copied out of its view, and of the stack just its presence is kept, since its
    // text depends on the caller.
    got.emplace_back(std::string(message), !stack.empty(), level);
  });
  Log::Info("hello");
  Log::Warning("careful");
  Log::Error("broken");
  Log::Exception("thrown", "at somewhere");
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], std::make_tuple("hello", false, LogLevel::Info));
  EXPECT_EQ(got[1], std::make_tuple("careful", false, LogLevel::Warning));
  EXPECT_EQ(got[2], std::make_tuple("broken", true, LogLevel::Error));  // errors carry the caller's stack
  EXPECT_EQ(got[3], std::make_tuple("thrown", true, LogLevel::Exception));
  subscription.Cancel();
  Log::Info("after");
  EXPECT_EQ(got.size(), 4u);
}

TEST_F(LogTest, ASubscriberThatLogsOrCancelsItselfDoesNotLoop) {
  int calls = 0;
  // Declared before the callback so the callback can reach it. Cancelling from inside the running
  // call is allowed, and "second" is then not delivered: calls stays 1.
  Engine::Subscription subscription;
  subscription = Log::Subscribe([&](std::string_view, std::string_view, LogLevel) {
    ++calls;
    Log::Info("from inside");  // console only
    subscription.Cancel();
  });
  Log::Info("first");
  Log::Info("second");
  EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, LinesFromManyThreadsReachSubscribersOneAtATime) {
  constexpr int kThreads = 8, kLines = 500;
  long lines = 0;  // not atomic: subscribers are never called at once
  std::atomic<bool> cancelled{false};
  std::atomic<int> afterCancel{0};
  auto counting = Log::Subscribe([&](std::string_view, std::string_view, LogLevel) { ++lines; });
  auto cancelling = Log::Subscribe([&](std::string_view, std::string_view, LogLevel) {
    if (cancelled.load()) afterCancel.fetch_add(1);
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Info("thread " + std::to_string(t));
    });
  }
  cancelling.Cancel();  // from this thread, while the others write
  // Set after Cancel has returned, so a callback that reads true was running after the cancel. For
  // afterCancel to stay 0, Cancel must wait for a call in progress on another thread and let no
  // new one begin.
  cancelled.store(true);
  // The joins come before the count is read: 8 threads of 500 lines make 4000.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(lines, kThreads * kLines);
  EXPECT_EQ(afterCancel.load(), 0);
}

}  // namespace
