#pragma once
// The receipt of a subscription: it unsubscribes when it is cancelled or destroyed.
//
//   class Listener : public Engine::Component {
//     void OnEnable() override { loaded_ = runtime().SceneLoaded().Subscribe(...); }
//     void OnDisable() override { loaded_.Cancel(); }
//     Engine::Subscription loaded_;
//   };
#include <functional>
#include <utility>

namespace Engine {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Cancel();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  ~Subscription() { Cancel(); }

  // After Cancel returns the handler is never called again. Cancelling twice does nothing.
  void Cancel() {
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }
  bool Active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

}  // namespace Engine
