#pragma once
// A delegate field with any number of handlers, as the scripts and the widgets use them: a handler
// is held by a shared pointer, so that the one who added it can remove that same handler again.
// Set replaces every handler with one; an empty pointer is never added. Handlers may add or remove
// handlers while the delegate runs: a removed one is not called after its removal, an added one
// is first called by the next run. An exception from a handler reaches the caller.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Game {

template <class... Args>
class UIDelegate {
 public:
  using Function = std::function<void(Args...)>;
  using Handler = std::shared_ptr<const Function>;

  static Handler Make(Function f) { return f ? std::make_shared<const Function>(std::move(f)) : nullptr; }

  UIDelegate() = default;
  // A copy has the same handlers, and its own list.
  UIDelegate(const UIDelegate& other) : state_(std::make_shared<State>()) { state_->handlers = other.Live(); }
  UIDelegate& operator=(const UIDelegate& other) {
    if (this != &other) {
      std::vector<Handler> live = other.Live();
      Set(nullptr);
      for (auto& h : live) Add(std::move(h));
    }
    return *this;
  }

  void Add(Handler h) {
    if (h) state_->handlers.push_back(std::move(h));
  }
  void Remove(const Handler& h) {
    for (auto& x : state_->handlers) {
      if (x == h) x = nullptr;
    }
    state_->SweepIfIdle();
  }
  void Set(Handler h) {
    for (auto& x : state_->handlers) x = nullptr;
    state_->SweepIfIdle();
    Add(std::move(h));
  }
  void Clear() { Set(nullptr); }
  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& h : state_->handlers) n += h ? 1 : 0;
    return n;
  }
  explicit operator bool() const { return Count() > 0; }

  void operator()(Args... args) {
    std::shared_ptr<State> state = state_;  // a handler may destroy the delegate's owner
    ++state->running;
    struct Done {
      State& s;
      ~Done() {
        --s.running;
        s.SweepIfIdle();
      }
    } done{*state};
    std::size_t count = state->handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
      Handler h = state->handlers[i];  // kept alive while it runs, even if removed meanwhile
      if (h) (*h)(args...);
    }
  }

 private:
  struct State {
    std::vector<Handler> handlers;
    int running = 0;
    void SweepIfIdle() {
      if (running == 0) std::erase(handlers, nullptr);
    }
  };
  std::vector<Handler> Live() const {
    std::vector<Handler> live;
    for (const auto& h : state_->handlers) {
      if (h) live.push_back(h);
    }
    return live;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Game
