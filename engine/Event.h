#pragma once
// A main-thread event with any number of handlers, called in the order they subscribed.
//
// Handlers may subscribe and cancel while the event is being raised: a handler cancelled during a
// raise is not called after its cancellation, and one added during a raise is first called by the
// next raise. An exception from a handler is logged and the remaining handlers still run.
#include "engine/Subscription.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

namespace detail {
void LogHandlerException(const char* what);
}

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    std::uint64_t id = state_->nextId++;
    state_->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), false}));
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      if (auto state = weak.lock()) state->Cancel(id);
    });
  }

  void Raise(Args... args) {
    std::shared_ptr<State> state = state_;  // a handler may destroy the event's owner
    ++state->raising;
    std::size_t count = state->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = *state->entries[i];
      if (entry.cancelled) continue;
      try {
        entry.handler(args...);
      } catch (const std::exception& e) {
        detail::LogHandlerException(e.what());
      } catch (...) {
        detail::LogHandlerException("unknown exception");
      }
    }
    if (--state->raising == 0) state->Sweep();
  }

  std::size_t HandlerCount() const {
    std::size_t n = 0;
    for (const auto& entry : state_->entries) n += entry->cancelled ? 0 : 1;
    return n;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
    bool cancelled;
  };
  struct State {
    std::vector<std::unique_ptr<Entry>> entries;  // stable addresses while a handler runs
    std::uint64_t nextId = 1;
    int raising = 0;

    void Cancel(std::uint64_t id) {
      for (auto& entry : entries) {
        if (entry->id == id) entry->cancelled = true;
      }
      if (raising == 0) Sweep();
    }
    void Sweep() { std::erase_if(entries, [](const auto& entry) { return entry->cancelled; }); }
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Engine
