#pragma once
// The locked queue of package arrays between a socket thread and the thread that drains it.
// Empty() reads a counter kept beside the list, so a thread that polls it every frame (or in a
// loop) never holds up the thread that adds; a thread with nothing else to do may instead sleep
// in WaitNotEmpty until an array comes.
#include "net/buffer/PooledBuffer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Networks {

class MessageQueue {
 public:
  explicit MessageQueue(std::size_t capacity = 10) { mMessageList.reserve(capacity); }

  void Add(PooledBuffer message);
  // Appends every array of messages, in order, under one lock, and empties messages.
  void AddAll(std::vector<PooledBuffer>& messages);
  // Appends every queued array to list, in order, and empties the queue.
  void MoveTo(std::vector<PooledBuffer>& list);
  bool Empty() const { return mCount.load() == 0; }
  // Blocks until the queue holds an array or `timeout` passed; true when it holds one.
  bool WaitNotEmpty(std::chrono::microseconds timeout);
  // Returns every queued array to the pool; the queue stays usable.
  void Dispose();

 private:
  mutable std::mutex mMutex;
  std::vector<PooledBuffer> mMessageList;
  std::condition_variable mAdded;
  std::atomic<std::size_t> mCount{0};  // mMessageList.size(), written under mMutex
};

}  // namespace Networks
