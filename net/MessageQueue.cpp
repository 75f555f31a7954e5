/*
 * Passes pooled arrays between threads through one mutex-guarded vector, moving them in and out so
 * that each keeps a single owner.
 */
#include "net/MessageQueue.h"

#include <iterator>

namespace Networks {

void MessageQueue::Add(PooledBuffer message) {
  std::lock_guard hold(mMutex);
  mMessageList.push_back(std::move(message));
}

void MessageQueue::MoveTo(std::vector<PooledBuffer>& list) {
  std::lock_guard hold(mMutex);
  list.insert(list.end(), std::make_move_iterator(mMessageList.begin()), std::make_move_iterator(mMessageList.end()));
  mMessageList.clear();
}

bool MessageQueue::Empty() const {
  std::lock_guard hold(mMutex);
  return mMessageList.empty();
}

void MessageQueue::Dispose() {
  // Declared outside the locked block, so the arrays return to the pool after the mutex is
  // released.
  std::vector<PooledBuffer> dropped;
  {
    std::lock_guard hold(mMutex);
    dropped.swap(mMessageList);
  }
}

}  // namespace Networks
