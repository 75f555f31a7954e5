#pragma once
// A multicast callback list (an "event"): handlers are added and removed by id and run in the
// order they were added. Adding and removing (from any thread) are serialised under a lock and
// publish a new immutable list, so concurrent adds and removes never lose one another and a raise
// in progress keeps the list it started with. Raising never allocates; a raise with no handler
// costs one atomic load and takes no lock.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Game {

using HandlerId = std::uint64_t;

// What every event offers to code that does not know its signature (see HandleUtil).
class EventBase {
 public:
  virtual ~EventBase() = default;
  virtual std::vector<HandlerId> HandlerIds() const = 0;  // in subscription order
  virtual bool Remove(HandlerId id) = 0;                  // false when no such handler
  virtual std::size_t Count() const = 0;
};

template <class... Args>
class Event final : public EventBase {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  HandlerId Add(Handler handler) {
    HandlerId id = nextId_.fetch_add(1, std::memory_order_relaxed);
    Update([&](List& list) { list.push_back({id, std::move(handler)}); return true; });
    return id;
  }

  bool Remove(HandlerId id) override {
    return Update([&](List& list) {
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
          list.erase(it);
          return true;
        }
      }
      return false;
    });
  }

  void Clear() {
    Update([](List& list) { list.clear(); return true; });
  }

  std::vector<HandlerId> HandlerIds() const override {
    std::vector<HandlerId> ids;
    if (auto list = Current()) {
      for (const auto& entry : *list) ids.push_back(entry.id);
    }
    return ids;
  }

  std::size_t Count() const override { return count_.load(std::memory_order_acquire); }
  bool empty() const { return Count() == 0; }

  // Runs every handler with the arguments; a handler added or removed meanwhile takes effect
  // at the next raise.
  void Invoke(Args... args) const {
    if (empty()) return;
    std::shared_ptr<const List> list = Current();
    if (!list) return;
    for (const auto& entry : *list) entry.handler(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct Entry {
    HandlerId id;
    Handler handler;
  };
  using List = std::vector<Entry>;

  std::shared_ptr<const List> Current() const {
    std::lock_guard<std::mutex> lock(lock_);
    return list_;
  }

  template <class Edit>
  bool Update(Edit&& edit) {
    std::lock_guard<std::mutex> lock(lock_);
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    if (!edit(*next)) return false;
    count_.store(next->size(), std::memory_order_release);
    list_ = std::move(next);
    return true;
  }

  mutable std::mutex lock_;
  std::shared_ptr<const List> list_;
  std::atomic<std::size_t> count_{0};
  std::atomic<HandlerId> nextId_{1};
};

}  // namespace Game
