#pragma once
// The string-keyed event bus of the app: handlers by event name, run in the order they were added.
//
// An event holds handlers of one signature only: adding a handler of another raises
// ListenerException, broadcasting with another raises BroadcastException; neither changes
// anything. Every scene load clears the bus, except the events marked permanent (the component
// MessengerHelper, made on first use under the object "MessengerHelper", does that). Main thread only.
//
// A handler may add or remove handlers while it runs; the broadcast in progress runs the handlers
// that were there when it began. Broadcast takes the handler's argument types exactly
// (Broadcast("e", std::string("a")) for a Callback<std::string>).
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/events/Callback.h"
#include "engine/Component.h"
#include "engine/Subscription.h"
#include "engine/TypeName.h"

namespace App {

class ListenerException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class BroadcastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Clears the bus after every scene load; lives on a kept object.
class MessengerHelper : public Engine::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Subscription loaded_;
};

class Messenger {
 public:
  template <class... Args>
  static void AddListener(std::string_view eventType, const Callback<Args...>& handler) {
    Entry& entry = Admit(eventType, typeid(Callback<Args...>), SignatureName<Args...>());
    entry.handlers.push_back(std::make_shared<Callback<Args...>>(handler));
  }
  template <class... Args>
  static void RemoveListener(std::string_view eventType, const Callback<Args...>& handler);
  template <class... Args>
  static void Broadcast(std::string_view eventType, Args... args);

  static void Cleanup();
  static void MarkAsPermanent(std::string_view eventType);
  static void RemovedUIMgrOnBroad(std::string_view eventType);
  static void PrintEventTable();

  // For tests: whether the table holds the name, and the number of its handlers.
  static bool Has(std::string_view eventType);
  static std::size_t HandlerCount(std::string_view eventType);
  // Forgets everything, permanent marks included (the bus as before its first use).
  static void ResetForTests();

 private:
  struct Entry {
    std::type_index type = typeid(void);  // void: entered with no handler
    std::string typeName;
    std::vector<std::shared_ptr<void>> handlers;
  };
  struct State {
    std::map<std::string, Entry, std::less<>> eventTable;
    std::vector<std::string> permanentMessages;
  };
  static State& Bus();  // made on first use, with its helper object when a runtime exists
  static Entry& Admit(std::string_view eventType, std::type_index type, const std::string& typeName);

  template <class... Args>
  static std::string SignatureName() {
    std::string name = "Callback";
    if constexpr (sizeof...(Args) > 0) {
      name += "<";
      bool first = true;
      ((name += (first ? "" : ", ") + ArgName<Args>(), first = false), ...);
      name += ">";
    }
    return name;
  }
  template <class T>
  static std::string ArgName();
};

template <class... Args>
void Messenger::RemoveListener(std::string_view eventType, const Callback<Args...>& handler) {
  State& bus = Bus();
  auto it = bus.eventTable.find(eventType);
  if (it == bus.eventTable.end() || it->second.type != typeid(Callback<Args...>)) return;
  auto& handlers = it->second.handlers;
  for (auto h = handlers.rbegin(); h != handlers.rend(); ++h) {
    if (*static_cast<const Callback<Args...>*>(h->get()) == handler) {
      handlers.erase(std::next(h).base());
      break;
    }
  }
  if (handlers.empty()) bus.eventTable.erase(it);
}

template <class... Args>
void Messenger::Broadcast(std::string_view eventType, Args... args) {
  State& bus = Bus();
  auto it = bus.eventTable.find(eventType);
  if (it == bus.eventTable.end()) return;
  if (it->second.handlers.empty() || it->second.type != typeid(Callback<Args...>))
    throw BroadcastException("Broadcasting message \"" + std::string(eventType) +
                             "\" but listeners have a different signature than the broadcaster.");
  std::vector<std::shared_ptr<void>> handlers = it->second.handlers;  // handlers may change the table
  for (const auto& h : handlers) (*static_cast<const Callback<Args...>*>(h.get()))(args...);
}

template <class T>
std::string Messenger::ArgName() {
  if constexpr (std::is_same_v<T, int>) return "int";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else if constexpr (std::is_same_v<T, std::string>) return "string";
  else return Engine::PlainTypeName(typeid(T));
}

}  // namespace App
