#pragma once
// Timer records: an id, a repeat interval, the due tick and an action with its stored arguments.
#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>

namespace Util {

class AbsTimerData {
 public:
  virtual ~AbsTimerData() = default;
  std::uint32_t NTimerId() const { return m_nTimerId; }
  std::int32_t NInterval() const { return m_nInterval; }
  std::uint64_t UnNextTick() const { return m_unNextTick; }
  // Runs the action with its arguments; a record without an action does nothing.
  virtual void DoAction() = 0;

  std::uint32_t m_nTimerId = 0;
  std::int32_t m_nInterval = 0;
  std::uint64_t m_unNextTick = 0;
};

template <class... Args>
class TimerData : public AbsTimerData {
 public:
  TimerData(std::function<void(Args...)> action, Args... args)
      : m_action(std::move(action)), m_args(std::move(args)...) {}
  void DoAction() override {
    if (m_action) std::apply(m_action, m_args);
  }

  std::function<void(Args...)> m_action;
  std::tuple<Args...> m_args;
};

}  // namespace Util
