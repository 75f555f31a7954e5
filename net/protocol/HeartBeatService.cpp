/*
 * Runs a timer thread that waits one interval at a time and then either sends a heartbeat or
 * reports silence. Arriving packages only refresh lastTime, and the tick measures the gap from it.
 * The stop flag is not cleared again, so each handshake gets a new service.
 */
#include "net/protocol/HeartBeatService.h"

#include "net/transport/NetLog.h"
#include "net/protocol/Protocol.h"

#include <chrono>
#include <exception>

namespace Networks {

// The upper bound keeps the product within int: 1999999 seconds give 1999999000 ms. Other values
// outside the range give 0, which start() takes as no heartbeat.
HeartBeatService::HeartBeatService(int seconds, Protocol& protocol)
    : interval(seconds > 0 && seconds < 2000000 ? seconds * 1000 : 0), protocol(protocol) {}

HeartBeatService::~HeartBeatService() { stop(); }

std::int64_t HeartBeatService::Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void HeartBeatService::start() {
  if (interval < 1000 || timer.joinable()) return;
  timeout = 0;
  lastTime = Now();
  timer = std::thread([this] {
    std::unique_lock hold(mLock);
    while (!mWake.wait_for(hold, std::chrono::milliseconds(interval), [this] { return mStopping; })) {
      // Released during the tick, so stop() can set its flag while a send is running.
      hold.unlock();
      try {
        sendHeartBeat();
      } catch (const std::exception& e) {
        NetLog::Error(std::string("heartbeat: ") + e.what());
      }
      hold.lock();
    }
  });
}

void HeartBeatService::stop() {
  {
    std::lock_guard hold(mLock);
    mStopping = true;
  }
  mWake.notify_all();
  // A thread cannot join itself, so a call from the tick only sets the flag.
  if (timer.joinable() && timer.get_id() != std::this_thread::get_id()) timer.join();
}

void HeartBeatService::resetTimeout() {
  timeout = 0;
  lastTime = Now();
}

void HeartBeatService::sendHeartBeat() {
  timeout = Now() - lastTime;
  // With a 10 second interval, a gap of 30000 ms still sends a heartbeat and 30001 ms reports the
  // time-out, once.
  if (timeout > 3 * std::int64_t(interval)) {
    if (!mTimedOut) protocol.PostHeartBeatTimeout();
    mTimedOut = true;
    return;
  }
  protocol.send(PackageType::PKG_HEARTBEAT);
}

}  // namespace Networks
