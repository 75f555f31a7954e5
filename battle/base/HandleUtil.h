#pragma once
// Removes every handler from a named event of an object. C++ has no reflection, so a class lists
// its events by name in a static NamedEvents() function:
//   static std::span<const Game::NamedEvent<UdpClient>> NamedEvents() {
//     static const Game::NamedEvent<UdpClient> events[] = {
//         {"OnConnect", [](UdpClient& c) -> Game::EventBase& { return c.OnConnect; }}, ...};
//     return events;
//   }
// An accessor may return a static event as well. A type without NamedEvents() has no events.
#include "battle/base/Event.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Game {

template <class T>
struct NamedEvent {
  std::string_view name;
  EventBase& (*get)(T&);
};

template <class T>
concept HasNamedEvents = requires {
  { T::NamedEvents() } -> std::convertible_to<std::span<const NamedEvent<T>>>;
};

class HandleUtil {
 public:
  // The handlers subscribed to the named event, in subscription order; nothing when the type has
  // no such event or the event has no handler.
  template <class T>
  static std::optional<std::vector<HandlerId>> GetObjectEventList(T& object, std::string_view eventName) {
    EventBase* event = Find(object, eventName);
    if (!event) return std::nullopt;
    std::vector<HandlerId> ids = event->HandlerIds();
    if (ids.empty()) return std::nullopt;
    return ids;
  }

  // Unsubscribes, one by one, every handler that GetObjectEventList lists.
  template <class T>
  static void removeHandle(T& object, std::string_view eventName) {
    auto ids = GetObjectEventList(object, eventName);
    if (!ids) return;
    EventBase* event = Find(object, eventName);
    for (HandlerId id : *ids) event->Remove(id);
  }

 private:
  template <class T>
  static EventBase* Find(T& object, std::string_view eventName) {
    if constexpr (HasNamedEvents<T>) {
      for (const NamedEvent<T>& e : T::NamedEvents()) {
        if (e.name == eventName) return &e.get(object);
      }
    }
    return nullptr;
  }
};

}  // namespace Game
