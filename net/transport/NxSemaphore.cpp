/*
 * Blocks threads until enough units are there, checking and taking them under one lock.
 */
#include "net/transport/NxSemaphore.h"

namespace Networks {

void NxSemaphore::WaitResource(int n) {
  std::unique_lock hold(mLock);
  mReady.wait(hold, [&] { return mResource >= n; });
  mResource -= n;
}

int NxSemaphore::WaitAllResources() {
  std::unique_lock hold(mLock);
  mReady.wait(hold, [&] { return mResource >= 1; });
  int taken = mResource;
  mResource = 0;
  return taken;
}

void NxSemaphore::ProduceResrouce(int n) {
  {
    std::lock_guard hold(mLock);
    mResource += n;
  }
  // Waiters may ask for different amounts, so all wake and recheck.
  mReady.notify_all();
}

}  // namespace Networks
