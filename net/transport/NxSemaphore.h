#pragma once
// A counting semaphore whose count and waiting share one lock, so a release that comes between
// a waiter's check and its wait is never lost.
#include <condition_variable>
#include <mutex>

namespace Networks {

class NxSemaphore {
 public:
  // Blocks until the count is at least n, then takes n.
  void WaitResource(int n = 1);
  // Blocks until the count is at least 1, then takes all of it; gives what it took.
  int WaitAllResources();
  // Adds n and wakes the waiters.
  void ProduceResrouce(int n = 1);

 private:
  std::mutex mLock;
  std::condition_variable mReady;
  int mResource = 0;
};

}  // namespace Networks
