/*
 * Keeps callbacks in three tables, one keyed by request id and two by route. A response takes its
 * entry out before the call, a route event without arguments gives up its whole list before the
 * calls, and a push handler stays until it is removed. Since a raise works on moved or copied
 * callbacks, they may call back into the same object.
 */
#include "net/protocol/EventManager.h"

#include <algorithm>
#include <stdexcept>

namespace Networks {

void EventManager::AddCallBack(std::uint32_t id, JsonCallback callback) {
  if (id == 0 || !callback) return;
  // emplace leaves an existing entry untouched, so the first request keeps its callback when a
  // second one with its id throws.
  if (!callBackMap.emplace(id, std::move(callback)).second)
    throw std::invalid_argument("request id " + std::to_string(id) + " is already waiting for a response");
}

void EventManager::InvokeCallBack(std::uint32_t id, const Json::Value& data) {
  auto it = callBackMap.find(id);
  if (it == callBackMap.end()) return;
  JsonCallback callback = std::move(it->second);
  callBackMap.erase(it);
  callback(data);
}

void EventManager::AddOnEvent(std::string route, JsonCallback callback) {
  if (callback) eventMap[std::move(route)].push_back(std::move(callback));
}

void EventManager::RemoveEvent(std::string_view route, const JsonCallback& callback) {
  auto it = eventMap.find(std::string(route));
  if (it == eventMap.end()) return;
  auto& list = it->second;
  // Searches from the back, and next(found).base() is the forward iterator to the same element:
  // removing A from [A, B, A] leaves [A, B].
  auto found = std::find(list.rbegin(), list.rend(), callback);
  if (found != list.rend()) list.erase(std::next(found).base());
  if (list.empty()) eventMap.erase(it);
}

void EventManager::AddEvent(std::string route, ActionCallback callback) {
  if (callback) eventMapAction[std::move(route)].push_back(std::move(callback));
}

void EventManager::InvokeOnEvent(std::string_view route, const Json::Value& data) {
  std::string key(route);
  auto it = eventMap.find(key);
  if (it == eventMap.end()) return;
  const std::vector<JsonCallback> raised = it->second;  // handlers may change the list
  for (const JsonCallback& callback : raised) {
    // Looked up afresh for each handler, because the one before may have erased the route or made
    // the map rehash.
    auto live = eventMap.find(key);
    if (live == eventMap.end()) return;
    if (std::find(live->second.begin(), live->second.end(), callback) == live->second.end()) continue;
    callback(data);
  }
}

void EventManager::InvokeOnEvent(std::string_view route) {
  auto it = eventMapAction.find(std::string(route));
  if (it == eventMapAction.end()) return;
  // An event added to this route by a callback lands in a new list and waits for the next raise.
  std::vector<ActionCallback> raised = std::move(it->second);
  eventMapAction.erase(it);
  for (const ActionCallback& callback : raised) callback();
}

void EventManager::ClearAllEvent() {
  callBackMap.clear();
  eventMap.clear();
  eventMapAction.clear();
}

}  // namespace Networks
