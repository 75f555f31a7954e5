#pragma once
// The locked queue of arrays between a socket thread and the thread that drains it (received
// packages, or the pieces a send thread writes). Empty() reads a counter kept beside the list, so
// a thread that polls it every frame (or in a loop) never holds up the thread that adds; a thread
// with nothing else to do may instead sleep in WaitNotEmpty until an array comes.
#include "net/buffer/PooledBuffer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <vector>

namespace Networks {

// What a queue lets go of when it is disposed: pooled arrays go back under one lock of the pool.
void ReleaseQueued(std::vector<PooledBuffer>& dropped);
template <class U>
void ReleaseQueued(std::vector<U>& dropped) { dropped.clear(); }

template <class T>
class BasicMessageQueue {
 public:
  explicit BasicMessageQueue(std::size_t capacity = 10) { mMessageList.reserve(capacity); }

  void Add(T message) {
    {
      std::lock_guard hold(mMutex);
      mMessageList.push_back(std::move(message));
      mCount = mMessageList.size();
    }
    mAdded.notify_all();
  }
  // Appends every element of messages, in order, under one lock, and empties messages.
  void AddAll(std::vector<T>& messages) {
    if (messages.empty()) return;
    {
      std::lock_guard hold(mMutex);
      mMessageList.insert(mMessageList.end(), std::make_move_iterator(messages.begin()),
                          std::make_move_iterator(messages.end()));
      mCount = mMessageList.size();
    }
    mAdded.notify_all();
    messages.clear();
  }
  // Appends every queued element to list, in order, and empties the queue.
  void MoveTo(std::vector<T>& list) {
    std::lock_guard hold(mMutex);
    list.insert(list.end(), std::make_move_iterator(mMessageList.begin()), std::make_move_iterator(mMessageList.end()));
    mMessageList.clear();
    mCount = 0;
  }
  bool Empty() const { return mCount.load() == 0; }
  // Blocks until the queue holds an element or `timeout` passed; true when it holds one.
  bool WaitNotEmpty(std::chrono::microseconds timeout) {
    std::unique_lock hold(mMutex);
    return mAdded.wait_for(hold, timeout, [this] { return !mMessageList.empty(); });
  }
  // Lets every queued element go (pooled arrays back to the pool); the queue stays usable.
  void Dispose() {
    std::vector<T> dropped;
    {
      std::lock_guard hold(mMutex);
      dropped.swap(mMessageList);
      mCount = 0;
    }
    ReleaseQueued(dropped);
  }

 private:
  mutable std::mutex mMutex;
  std::vector<T> mMessageList;
  std::condition_variable mAdded;
  std::atomic<std::size_t> mCount{0};  // mMessageList.size(), written under mMutex
};

using MessageQueue = BasicMessageQueue<PooledBuffer>;

}  // namespace Networks
