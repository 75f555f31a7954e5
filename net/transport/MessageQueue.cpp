#include "net/transport/MessageQueue.h"

#include "net/buffer/StreamBufferPool.h"

#include <iterator>

namespace Networks {

void MessageQueue::Add(PooledBuffer message) {
  {
    std::lock_guard hold(mMutex);
    mMessageList.push_back(std::move(message));
    mCount = mMessageList.size();
  }
  mAdded.notify_all();
}

void MessageQueue::AddAll(std::vector<PooledBuffer>& messages) {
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

bool MessageQueue::WaitNotEmpty(std::chrono::microseconds timeout) {
  std::unique_lock hold(mMutex);
  return mAdded.wait_for(hold, timeout, [this] { return !mMessageList.empty(); });
}

void MessageQueue::MoveTo(std::vector<PooledBuffer>& list) {
  std::lock_guard hold(mMutex);
  list.insert(list.end(), std::make_move_iterator(mMessageList.begin()), std::make_move_iterator(mMessageList.end()));
  mMessageList.clear();
  mCount = 0;
}

void MessageQueue::Dispose() {
  std::vector<PooledBuffer> dropped;
  {
    std::lock_guard hold(mMutex);
    dropped.swap(mMessageList);
    mCount = 0;
  }
  StreamBufferPool::RecycleAll(dropped);
}

}  // namespace Networks
