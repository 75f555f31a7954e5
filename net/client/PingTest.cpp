/*
 * Starts one endless measurement per target and watches from OnFrame that each keeps moving,
 * restarting any that stalls.
 */
#include "net/client/PingTest.h"

namespace Networks {

PingTest::PingTest() {
  for (int i = 0; i < 3; ++i) targets[std::size_t(i)] = std::make_unique<PingData>(ProbeAddresses[std::size_t(i)], i + 1);
}

void PingTest::OnStart() {
  started = true;
  for (auto& target : targets) target->isPinging = true;
  for (std::size_t i : {std::size_t(2), std::size_t(0), std::size_t(1)}) running[i] = StartRoutine(targets[i]->PingNet());
}

void PingTest::OnFrame() {
  // Before OnStart no routine runs, so there is nothing to count or restart.
  if (!started) return;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    PingData& target = *targets[i];
    target.nTimeOut += 1;
    if (target.nTimeOut > TIMEOUT_FRAMES) {
      target.nTimeOut = 0;
      target.nPingLose += 1;
      // The old routine must end first, or two would write samples and counts into the same
      // target.
      StopRoutine(running[i]);
      running[i] = StartRoutine(target.PingNet());
    }
  }
}

}  // namespace Networks
