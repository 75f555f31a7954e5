#pragma once
// Keeps the link alive: every interval its timer thread sends a heartbeat, unless nothing has
// arrived for more than three intervals; then it posts a time-out to the main thread, which
// closes the connection on its next update. The timer thread never closes anything itself.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Networks {

class Protocol;

class HeartBeatService {
 public:
  HeartBeatService(int seconds, Protocol& protocol);
  ~HeartBeatService();
  HeartBeatService(const HeartBeatService&) = delete;
  HeartBeatService& operator=(const HeartBeatService&) = delete;

  // Starts the timer; nothing when the interval is under one second.
  void start();
  void stop();
  // A package arrived (any thread).
  void resetTimeout();
  // The timer's tick (timer thread).
  void sendHeartBeat();

  // Milliseconds since 1970-01-01 UTC.
  static std::int64_t Now();

  const int interval;                // milliseconds
  std::atomic<std::int64_t> timeout{0};   // milliseconds without a package, as of the last tick
  std::atomic<std::int64_t> lastTime{0};  // when the last package arrived

 private:
  Protocol& protocol;
  std::thread timer;
  std::mutex mLock;
  std::condition_variable mWake;
  bool mStopping = false;
  bool mTimedOut = false;  // timer thread only
};

}  // namespace Networks
