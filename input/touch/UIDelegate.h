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

  void Add(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  void Remove(const Handler& h) {
    for (auto& x : handlers_) {
      if (x == h) x = nullptr;
    }
    if (running_ == 0) Sweep();
  }
  void Set(Handler h) {
    for (auto& x : handlers_) x = nullptr;
    if (running_ == 0) Sweep();
    Add(std::move(h));
  }
  void Clear() { Set(nullptr); }
  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& x : handlers_) n += x ? 1 : 0;
    return n;
  }
  explicit operator bool() const { return Count() > 0; }

  void operator()(Args... args) {
    ++running_;
    struct Done {
      UIDelegate* d;
      ~Done() {
        if (--d->running_ == 0) d->Sweep();
      }
    } done{this};
    std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Handler h = handlers_[i];  // kept alive while it runs, even if removed meanwhile
      if (h) (*h)(args...);
    }
  }

 private:
  void Sweep() { std::erase(handlers_, nullptr); }
  std::vector<Handler> handlers_;
  int running_ = 0;
};

}  // namespace Game
