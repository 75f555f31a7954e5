#pragma once
// The locked queue of package arrays between a socket thread and the thread that drains it.
#include "net/PooledBuffer.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace Networks {

class MessageQueue {
 public:
  explicit MessageQueue(std::size_t capacity = 10) { mMessageList.reserve(capacity); }

  void Add(PooledBuffer message);
  // Appends every queued array to list, in order, and empties the queue.
  void MoveTo(std::vector<PooledBuffer>& list);
  bool Empty() const;
  // Returns every queued array to the pool; the queue stays usable.
  void Dispose();

 private:
  mutable std::mutex mMutex;
  std::vector<PooledBuffer> mMessageList;
};

}  // namespace Networks
