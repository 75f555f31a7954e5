#pragma once
// The delayed and repeating calls of a runtime's components (Component::Invoke and friends).
//
// A call is due on scaled time and runs in the routines phase of the first frame after the one in
// which it was made whose time has reached its due time. Due calls run in due order (ties in the
// order they were made). A repeating call runs at most once a frame; each next due time is one
// interval after the previous one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Time.h"

namespace Engine {

class Component;

class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : time_(time) {}

  void Add(Component& owner, std::string name, double delaySeconds, double intervalSeconds, std::function<void()> call);
  void Cancel(const Component& owner);
  void Cancel(const Component& owner, std::string_view name);
  bool Pending(const Component& owner, std::string_view name) const;
  std::size_t Count() const { return calls_.size(); }

  void RunDue();

 private:
  struct Call {
    std::uint64_t order;
    const Component* owner;
    std::string name;
    Nanoseconds due, interval;  // interval 0: once
    std::int64_t frame;         // the frame it was made or last ran in
    std::shared_ptr<std::function<void()>> call;
  };
  void Insert(Call call);

  const Time& time_;
  std::vector<Call> calls_;  // by due time, then order
  std::uint64_t nextOrder_ = 1;
};

}  // namespace Engine
