#pragma once
// The callbacks of one client: pending requests by request id, push handlers by route, and
// one-shot route events without arguments. Main thread only.
//
// A request's callback is called once and then dropped. Handlers may add and remove handlers
// while an event is raised: a handler removed meanwhile is not called any more, one added
// meanwhile is called from the next raise on.
#include "json/Json.h"
#include "net/protocol/Callback.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Networks {

using JsonCallback = Callback<const Json::Value&>;
using ActionCallback = Callback<>;

class EventManager {
 public:
  // Id 0 and an empty callback are ignored; an id still waiting raises std::invalid_argument.
  void AddCallBack(std::uint32_t id, JsonCallback callback);
  void InvokeCallBack(std::uint32_t id, const Json::Value& data);
  void AddOnEvent(std::string route, JsonCallback callback);
  // Removes the route's registration of callback (the last one, when it was added twice).
  void RemoveEvent(std::string_view route, const JsonCallback& callback);
  void AddEvent(std::string route, ActionCallback callback);
  void InvokeOnEvent(std::string_view route, const Json::Value& data);
  // Calls the route's events without arguments once each; they are dropped.
  void InvokeOnEvent(std::string_view route);
  void ClearAllEvent();
  void Dispose() { ClearAllEvent(); }

  std::size_t PendingCallBacks() const { return callBackMap.size(); }

 private:
  std::unordered_map<std::uint32_t, JsonCallback> callBackMap;
  std::unordered_map<std::string, std::vector<JsonCallback>> eventMap;
  std::unordered_map<std::string, std::vector<ActionCallback>> eventMapAction;
};

}  // namespace Networks
