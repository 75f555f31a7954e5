#pragma once
// A progress line on standard error for long work ("fc-battle: battle 37 of 200"), rewritten in
// place at most ten times a second. It shows on a terminal, or wherever FIGHTCORE_PROGRESS=1 asks
// for it; otherwise it stays silent, so logs and pipes get only the result.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace tools {

class Progress {
 public:
  Progress(std::string prefix, std::uint64_t total) : prefix_(std::move(prefix)), total_(total) {
    const char* force = std::getenv("FIGHTCORE_PROGRESS");
    shown_ = force ? std::string_view(force) == "1" : ::isatty(2) == 1;
  }
  ~Progress() { Done(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Work item `done` (counted from 1) has started.
  void Show(std::uint64_t done) {
    if (!shown_) return;
    auto now = std::chrono::steady_clock::now();
    if (written_ && now - last_ < std::chrono::milliseconds(100) && done != total_) return;
    last_ = now;
    written_ = true;
    std::cerr << '\r' << prefix_ << ' ' << done << " of " << total_ << std::flush;
  }
  // Ends the line (once).
  void Done() {
    if (written_) std::cerr << '\n' << std::flush;
    written_ = false;
  }

 private:
  std::string prefix_;
  std::uint64_t total_;
  bool shown_ = false;
  bool written_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace tools
