#pragma once
// Timing helpers of the benchmark programs.
#include <algorithm>
#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The fastest of several rounds: the least disturbed by the machine.
template <class F>
double BestSeconds(int rounds, F&& round) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    auto start = Clock::now();
    round();
    best = std::min(best, Seconds(Clock::now() - start));
  }
  return best;
}

}  // namespace bench
