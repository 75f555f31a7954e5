/*
 * Sends console and error text through one process-wide sink, or to stderr while the sink is
 * empty.
 */
#include "net/transport/NetLog.h"

#include <cstdio>
#include <mutex>

namespace Networks::NetLog {
namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
Sink& Current() {
  static Sink sink;
  return sink;
}

// The sink runs with the lock held, so it must not log or call SetSink itself.
void Write(Kind kind, std::string_view text) {
  std::lock_guard hold(Lock());
  if (Current()) {
    Current()(kind, text);
  } else {
    std::fprintf(stderr, "%s%.*s\n", kind == Kind::Error ? "network error: " : "", int(text.size()), text.data());
  }
}

}  // namespace

void SetSink(Sink sink) {
  std::lock_guard hold(Lock());
  Current() = std::move(sink);
}
void Console(std::string_view line) { Write(Kind::Console, line); }
void Error(std::string_view text) { Write(Kind::Error, text); }

}  // namespace Networks::NetLog
