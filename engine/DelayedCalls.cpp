/*
 * Keeps delayed calls in one vector sorted by due time, so those that are due form its front.
 * Components add and cancel entries; RunDue takes out or reschedules one entry before running it,
 * then searches again from the front, because the call may itself have changed the vector.
 */
#include "engine/DelayedCalls.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Log.h"

namespace Engine {

void DelayedCalls::Add(Component& owner, std::string name, double delaySeconds, double intervalSeconds,
                       std::function<void()> call) {
  if (!std::isfinite(delaySeconds)) throw std::invalid_argument("delay must be a finite number of seconds");
  Nanoseconds interval{0};
  if (intervalSeconds != 0) {
    interval = Time::FromSeconds(intervalSeconds);
    // An interval that converts to zero nanoseconds is refused too, since a stored 0 would mean a
    // call that runs once.
    if (!std::isfinite(intervalSeconds) || interval.count() <= 0)
      throw std::invalid_argument("repeat interval must be more than 0 seconds");
  }
  // A negative delay counts as none. The current frame's number is stored so that even a call
  // without delay waits for a later frame.
  Insert({nextOrder_++, &owner, std::move(name), time_.ScaledNow() + Time::FromSeconds(std::max(0.0, delaySeconds)),
          interval, time_.FrameCount(), std::make_shared<std::function<void()>>(std::move(call))});
}

void DelayedCalls::Insert(Call call) {
  // The order number breaks ties; a repeating call keeps its first one each time it is put back.
  auto at = std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  calls_.insert(at, std::move(call));
}

void DelayedCalls::Cancel(const Component& owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner && c.name == name; });
}

bool DelayedCalls::Pending(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == &owner && c.name == name; });
}

void DelayedCalls::RunDue() {
  const std::int64_t frame = time_.FrameCount();
  const Nanoseconds now = time_.ScaledNow();
  for (;;) {
    // The earliest due call that did not begin or run in this frame; calls may come and go meanwhile.
    auto it = calls_.begin();
    while (it != calls_.end() && it->due <= now && it->frame >= frame) ++it;
    if (it == calls_.end() || it->due > now) return;
    // Shares ownership of the function, which would otherwise be destroyed with its entry, below
    // or when the call cancels itself.
    std::shared_ptr<std::function<void()>> call = it->call;
    if (it->interval.count() > 0) {
      Call next = std::move(*it);
      calls_.erase(it);
      // Counts from the old due time, not from now. Due at 1.0 s with interval 0.5 s, a call run
      // in a frame at 2.2 s is next due at 1.5 s, and so catches up by one run a frame.
      next.due += next.interval;
      next.frame = frame;
      // Put back before it runs, so that a CancelInvoke inside the call removes the next run.
      Insert(std::move(next));
    } else {
      calls_.erase(it);
    }
    try {
      (*call)();
    } catch (const std::exception& e) {
      Log::Exception(std::string("delayed call failed: ") + e.what());
    } catch (...) {
      Log::Exception("delayed call failed");
    }
  }
}

}  // namespace Engine
