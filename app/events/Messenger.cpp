/*
 * Holds the event table and ties its clearing to scene loads. Each access goes through Bus(),
 * which also makes the helper component when a runtime exists and the helper is gone. The helper
 * subscribes to scene loads while enabled and calls Cleanup() on each. The table is static, so its
 * handlers outlast a runtime.
 */
#include "app/events/Messenger.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace App {

void MessengerHelper::OnCreate() {
  // Only an object without a parent is kept across loads from here.
  if (!sceneObject().Parent()) runtime().KeepAcrossLoads(sceneObject());
}

void MessengerHelper::OnEnable() {
  loaded_ = runtime().SceneLoaded().Subscribe([](const Engine::Scene&, Engine::LoadMode) { Messenger::Cleanup(); });
}

// Scene loads no longer clear the bus until the next OnEnable().
void MessengerHelper::OnDisable() { loaded_.Cancel(); }

Messenger::State& Messenger::Bus() {
  static State state;
  static Engine::Handle<MessengerHelper> helper;
  // The helper lives with the runtime: a new runtime (as in tests) gets a new one.
  if (!helper && Engine::Runtime::Exists()) {
    Engine::SceneObject& object = Engine::Runtime::Current().CreateObject("MessengerHelper");
    helper = object.AddComponent<MessengerHelper>();
  }
  return state;
}

Messenger::Entry& Messenger::Admit(std::string_view eventType, std::type_index type, const std::string& typeName) {
  State& bus = Bus();
  auto it = bus.eventTable.find(eventType);
  if (it == bus.eventTable.end()) it = bus.eventTable.emplace(std::string(eventType), Entry{}).first;
  Entry& entry = it->second;
  // Only an entry that has handlers can refuse, so a throw never leaves a newly made entry behind.
  // An entry without handlers takes on the new type.
  if (!entry.handlers.empty() && entry.type != type)
    throw ListenerException("Attempting to add listener with inconsistent signature for event type " +
                            std::string(eventType) + ". Current listeners have type " + entry.typeName +
                            " and listener being added has type " + typeName);
  entry.type = type;
  entry.typeName = typeName;
  return entry;
}

void Messenger::Cleanup() {
  State& bus = Bus();
  // Drops whole entries but keeps the permanent marks, so they hold for later loads too. A
  // broadcast in progress runs on, as it works on its own copy of the handlers.
  std::erase_if(bus.eventTable, [&](const auto& item) {
    return std::find(bus.permanentMessages.begin(), bus.permanentMessages.end(), item.first) ==
           bus.permanentMessages.end();
  });
}

void Messenger::MarkAsPermanent(std::string_view eventType) {
  State& bus = Bus();
  if (std::find(bus.permanentMessages.begin(), bus.permanentMessages.end(), eventType) == bus.permanentMessages.end())
    bus.permanentMessages.emplace_back(eventType);
}

// Removes the event even when it is marked permanent; the mark stays and covers handlers added
// later.
void Messenger::RemovedUIMgrOnBroad(std::string_view eventType) {
  State& bus = Bus();
  if (auto it = bus.eventTable.find(eventType); it != bus.eventTable.end()) bus.eventTable.erase(it);
}

void Messenger::PrintEventTable() {
  for (const auto& item : Bus().eventTable) (void)item;
}

bool Messenger::Has(std::string_view eventType) { return Bus().eventTable.contains(eventType); }

// Gives 0 both for an unknown name and for an entry without handlers.
std::size_t Messenger::HandlerCount(std::string_view eventType) {
  State& bus = Bus();
  auto it = bus.eventTable.find(eventType);
  return it == bus.eventTable.end() ? 0 : it->second.handlers.size();
}

void Messenger::ResetForTests() {
  State& bus = Bus();
  bus.eventTable.clear();
  bus.permanentMessages.clear();
}

}  // namespace App
