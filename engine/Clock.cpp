/*
 * Counts from construction on the steady clock, so adjusting the system's wall time disturbs
 * neither Now nor WaitUntil.
 */
#include "engine/Clock.h"

#include <thread>

namespace Engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

Nanoseconds RealClock::Now() const {
  return std::chrono::duration_cast<Nanoseconds>(std::chrono::steady_clock::now() - start_);
}

void RealClock::WaitUntil(Nanoseconds when) { std::this_thread::sleep_until(start_ + when); }

}  // namespace Engine
