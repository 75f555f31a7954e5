// The pool under the threads that share it: the main thread, the transports' receive and send
// threads and the heartbeat timer.
#include "net/buffer/StreamBufferPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace Networks;

TEST(StreamBufferPoolThreads, TakesAndReturnsFromManyThreads) {
  std::atomic<int> dirty{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([t, &dirty] {
      std::mt19937 random{unsigned(t)};
      std::vector<PooledBuffer> held;
      for (int i = 0; i < 4000; ++i) {
        PooledBuffer b = StreamBufferPool::GetBuffer(int(random() % 2000) + 1);
        if (b[0] != 0 || b[b.size() - 1] != 0) dirty.fetch_add(1);
        b[0] = b[b.size() - 1] = 0xFF;
        held.push_back(std::move(b));
        if (held.size() > 40) held.erase(held.begin(), held.begin() + long(random() % 40));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(dirty.load(), 0);
  EXPECT_LE(StreamBufferPool::BufferCount(), StreamBufferPool::BUFFER_POOL_SIZE + 1);
  EXPECT_LE(StreamBufferPool::BufferBytes(), StreamBufferPool::BUFFER_POOL_BYTES);
}

}  // namespace
