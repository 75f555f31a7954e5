// Records and lines made on other threads reach the logger on the main thread. Also run under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <thread>

#include "app/log/LoggerHelper.h"
#include "app/tests/LoggerFixture.h"

namespace {

using namespace AppTests;

TEST_F(LoggerTest, RecordsAndLinesFromOtherThreadsAreQueuedOnTheMainThread) {
  App::LoggerHelper::Instance().Startup();
  std::thread pool([] {
    Logger::LogError(Type::NetError, true, "socket closed");
    Logger::LogErrorToMainThread("worker {0}", {"failed"});
    Logger::LogToMainThread("just a line");
  });
  pool.join();
  EXPECT_TRUE(Logger::PendingRecords().empty());
  Frame();
  auto pending = Logger::PendingRecords();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].log, "worker failed");  // the helper's lines come first in a frame
  EXPECT_EQ(pending[1].log, "socket closed");
  EXPECT_TRUE(pending[1].stack && !pending[1].stack->empty());
  // The end of the frame wrote them to the store.
  EXPECT_NE(Stored("NOSENDERRORLOG").find("socket closed"), std::string::npos);
  // The helper's repeating tick: the upload at the fifth second.
  Frame(60 * 4);
  EXPECT_TRUE(batches.empty());
  Frame(70);
  EXPECT_EQ(batches.size(), 1u);
}

}  // namespace
