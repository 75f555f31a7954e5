#pragma once
// A handler that can be found again: two copies of one Callback compare equal, two Callbacks made
// apart do not, unless they are made with the same identity (the script bindings give a Lua
// function's handlers one identity, so removing "the same function" works).
//
//   App::Callback<> onStart([] { ... });
//   Messenger::AddListener("GameLaunchStart", onStart);
//   Messenger::RemoveListener("GameLaunchStart", onStart);
#include <cstdint>
#include <functional>
#include <memory>

namespace App {

template <class... Args>
class Callback {
 public:
  Callback() = default;
  template <class F>
    requires std::is_invocable_v<F&, Args...>
  Callback(F f) : function_(std::make_shared<std::function<void(Args...)>>(std::move(f))) {
    identity_ = reinterpret_cast<std::uintptr_t>(function_.get());
  }
  // A handler whose identity is chosen by the caller (never 0).
  template <class F>
  Callback(std::uintptr_t identity, F f)
      : function_(std::make_shared<std::function<void(Args...)>>(std::move(f))), identity_(identity) {}

  explicit operator bool() const { return function_ && *function_; }
  void operator()(Args... args) const { (*function_)(args...); }
  std::uintptr_t Identity() const { return identity_; }
  friend bool operator==(const Callback& a, const Callback& b) { return a.identity_ == b.identity_; }

 private:
  std::shared_ptr<std::function<void(Args...)>> function_;
  std::uintptr_t identity_ = 0;
};

}  // namespace App
