#pragma once
// A callable with an identity, as the scripts' function references have: copies of one
// Callback compare equal, so a registration can be found and removed again.
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace Networks {

template <class... Args>
class Callback {
 public:
  Callback() = default;
  template <class F>
    requires(std::invocable<F&, Args...> && !std::same_as<std::decay_t<F>, Callback>)
  Callback(F f) : fn_(std::make_shared<const std::function<void(Args...)>>(std::move(f))) {}

  void operator()(Args... args) const { (*fn_)(std::forward<Args>(args)...); }
  explicit operator bool() const { return fn_ && *fn_; }
  bool operator==(const Callback& other) const { return fn_ == other.fn_; }

 private:
  std::shared_ptr<const std::function<void(Args...)>> fn_;
};

}  // namespace Networks
