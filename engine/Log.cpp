/*
 * Passes each log line to standard error and to the subscribers, and turns the current call stack
 * into text. The level functions all go through Write, which echoes first, then takes the hub's
 * lock and calls the subscribers on the writing thread. Cancelling only marks an entry, and marked
 * entries are removed once no line is being handed out, so the list never shrinks under Write's
 * loop. A thread-local flag keeps a subscriber's own lines out of that loop.
 */
#include "engine/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Event.h"

namespace Engine {

namespace {

struct Entry {
  std::uint64_t id;
  Log::Subscriber subscriber;
  bool cancelled;
};

// One lock serialises writes and subscription changes; it is recursive so that a subscriber may
// cancel its own subscription while it runs.
struct Hub {
  std::recursive_mutex lock;
  // Held by pointer so that an Entry stays where it is when a running subscriber adds another and
  // the vector grows.
  std::vector<std::unique_ptr<Entry>> entries;
  std::uint64_t nextId = 1;
  int dispatching = 0;
  std::atomic<bool> console{true};

  void Sweep() { std::erase_if(entries, [](const auto& e) { return e->cancelled; }); }
};

Hub& TheHub() {
  static Hub* hub = new Hub;  // never destroyed: threads may log during exit
  return *hub;
}

thread_local bool insideSubscriber = false;

void Echo(LogLevel level, std::string_view message) {
  std::fprintf(stderr, "[%.*s] %.*s\n", int(LevelName(level).size()), LevelName(level).data(), int(message.size()),
               message.data());
}

}  // namespace

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Assert: return "assert";
    case LogLevel::Warning: return "warning";
    case LogLevel::Info: return "info";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message, {}); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message, {}); }
// The 1 leaves out this function's own frame, so the stack starts at the code that reported the
// error.
void Log::Error(std::string_view message) { Write(LogLevel::Error, message, CallStack(1)); }
void Log::Exception(std::string_view message, std::string_view stack) { Write(LogLevel::Exception, message, stack); }

void Log::Write(LogLevel level, std::string_view message, std::string_view stack) {
  Hub& hub = TheHub();
  if (hub.console.load(std::memory_order_relaxed)) Echo(level, message);
  if (insideSubscriber) return;
  std::lock_guard guard(hub.lock);
  ++hub.dispatching;
  insideSubscriber = true;
  // Taken before the loop: a subscriber added while this line is handled first hears the next one.
  std::size_t count = hub.entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *hub.entries[i];
    if (entry.cancelled) continue;
    try {
      entry.subscriber(message, stack, level);
    } catch (...) {
      // A failing subscriber must not take the writer down with it.
    }
  }
  insideSubscriber = false;
  if (--hub.dispatching == 0) hub.Sweep();
}

Subscription Log::Subscribe(Subscriber subscriber) {
  Hub& hub = TheHub();
  std::lock_guard guard(hub.lock);
  std::uint64_t id = hub.nextId++;
  hub.entries.push_back(std::make_unique<Entry>(Entry{id, std::move(subscriber), false}));
  // Holds the id rather than the entry's address, so cancelling an entry that is already gone
  // finds nothing and changes nothing.
  return Subscription([id] {
    Hub& hub = TheHub();
    std::lock_guard guard(hub.lock);  // waits for a line being handled on another thread
    for (auto& entry : hub.entries) {
      if (entry->id == id) entry->cancelled = true;
    }
    // When a subscriber cancels itself, dispatching is 1 and the entry stays until Write sweeps;
    // erasing it here would destroy the function that is still running.
    if (hub.dispatching == 0) hub.Sweep();
  });
}

void Log::SetConsole(bool on) { TheHub().console.store(on, std::memory_order_relaxed); }

std::string CallStack(int skip) {
  void* frames[64];
  int count = backtrace(frames, 64);
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  std::string text;
  for (int i = 1 + skip; i < count; ++i) {
    std::string_view line = symbols ? symbols.get()[i] : "?";
    // "binary(mangled+0x1f) [0x...]": demangle the symbol when there is one.
    auto open = line.find('('), plus = line.find('+', open);
    // Needs at least one character between the two marks: app(_Z3foov+0x1f) yields _Z3foov, shown
    // as foo(), while app(+0x1f) has no name and is kept whole.
    if (open != std::string_view::npos && plus != std::string_view::npos && plus > open + 1) {
      std::string mangled(line.substr(open + 1, plus - open - 1));
      int status = 0;
      std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                        &std::free);
      // A plain C name such as main does not demangle and is written as it stands.
      text += status == 0 && plain ? plain.get() : mangled;
    } else {
      text += line;
    }
    text += '\n';
  }
  return text;
}

namespace detail {
void LogHandlerException(const char* what) { Log::Exception(std::string("event handler failed: ") + what); }
}  // namespace detail

}  // namespace Engine
