// A client's callbacks: answered requests, push handlers and route events.
#include "net/protocol/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Networks::ActionCallback;
using Networks::EventManager;
using Networks::JsonCallback;

const Json::Value kEmpty(rapidjson::kObjectType);

TEST(EventManager, AnAnsweredRequestsCallbackRunsOnceAndIsDropped) {
  EventManager events;
  int calls = 0;
  events.AddCallBack(2, [&](const Json::Value&) { ++calls; });
  events.AddCallBack(0, [&](const Json::Value&) { ++calls; });  // id 0 is never answered: ignored
  EXPECT_EQ(events.PendingCallBacks(), 1u);
  EXPECT_THROW(events.AddCallBack(2, [](const Json::Value&) {}), std::invalid_argument);
  events.InvokeCallBack(2, kEmpty);
  events.InvokeCallBack(2, kEmpty);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(events.PendingCallBacks(), 0u);
  events.AddCallBack(2, [&](const Json::Value&) { calls += 10; });  // the id is free again
  events.InvokeCallBack(2, kEmpty);
  EXPECT_EQ(calls, 11);
}

TEST(EventManager, RemoveEventRemovesTheCallback) {
  EventManager events;
  std::vector<std::string> calls;
  JsonCallback a = [&](const Json::Value&) { calls.push_back("a"); };
  JsonCallback b = [&](const Json::Value&) { calls.push_back("b"); };
  events.AddOnEvent("onChat", a);
  events.AddOnEvent("onChat", b);
  events.RemoveEvent("onChat", a);
  events.RemoveEvent("onOther", b);  // another route: nothing
  events.InvokeOnEvent("onChat", kEmpty);
  EXPECT_EQ(calls, std::vector<std::string>{"b"});
  events.RemoveEvent("onChat", JsonCallback([](const Json::Value&) {}));  // an equal-looking copy is another callback
  events.RemoveEvent("onChat", b);
  events.InvokeOnEvent("onChat", kEmpty);
  EXPECT_EQ(calls.size(), 1u);
}

TEST(EventManager, HandlersMaySubscribeAndUnsubscribeWhileRaised) {
  EventManager events;
  std::vector<std::string> calls;
  JsonCallback later = [&](const Json::Value&) { calls.push_back("later"); };
  JsonCallback removed = [&](const Json::Value&) { calls.push_back("removed"); };
  JsonCallback first = [&](const Json::Value&) {
    calls.push_back("first");
    events.RemoveEvent("onFrameRolesKeyData", removed);
    events.AddOnEvent("onFrameRolesKeyData", later);
  };
  events.AddOnEvent("onFrameRolesKeyData", first);
  events.AddOnEvent("onFrameRolesKeyData", removed);
  events.InvokeOnEvent("onFrameRolesKeyData", kEmpty);
  EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "removed is not called, later not yet";
  calls.clear();
  events.RemoveEvent("onFrameRolesKeyData", first);
  events.InvokeOnEvent("onFrameRolesKeyData", kEmpty);
  EXPECT_EQ(calls, std::vector<std::string>{"later"});
}

TEST(EventManager, RouteEventsWithoutArgumentsFireOnce) {
  EventManager events;
  int calls = 0;
  events.AddEvent("ready", [&] { ++calls; });
  events.AddEvent("ready", [&] {
    ++calls;
    events.AddEvent("ready", [&] { calls += 100; });  // kept for the next raise
  });
  events.InvokeOnEvent("ready");
  EXPECT_EQ(calls, 2);
  events.InvokeOnEvent("ready");
  events.InvokeOnEvent("ready");
  EXPECT_EQ(calls, 102);
  events.AddOnEvent("onPush", [&](const Json::Value&) { ++calls; });
  events.AddCallBack(5, [&](const Json::Value&) { ++calls; });
  events.ClearAllEvent();
  events.InvokeOnEvent("onPush", kEmpty);
  events.InvokeCallBack(5, kEmpty);
  EXPECT_EQ(calls, 102);
}

}  // namespace
