// The game-server client from Lua: a script makes a TCP client, follows its states, sends a
// request and a notify with JSON text, gets the answer and a push, and is kicked.
#include "net/tests/support/TestGameServer.h"
#include "net/transport/NetLog.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using NetTest::TestGameServer;

TEST(NetClientBindings, AScriptConnectsRequestsAndIsKicked) {
  // This sink swallows the client's log lines while the test runs.
  Networks::NetLog::SetSink([](Networks::NetLog::Kind, std::string_view) {});
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp));
  Script::LuaEnv env;
  Script::BindCore(env);
  // The state handler is added before initClient, so the first change of state is already
  // recorded.
  env.DoString("port = " + std::to_string(server.port()) + R"(
    states, answers, connected = {}, {}, false
    client = Networks.VellocClientTcp.New()
    client:AddNetWorkStateChanged(function(s) states[#states + 1] = s end)
    client:initClient("127.0.0.1", port, false, function() connected = true end)
    function frame() client:update(0.016) end
  )");
  // Each poll drives the client by one update and then evaluates the condition in Lua. Without the
  // frame() call the client would not be updated while the test waits. The flag is read before the
  // pop and the wait is bounded by the 5000 given below.
  auto until = [&](const char* condition) {
    return TestGameServer::WaitUntil(
        [&] {
          env.DoString(std::string("frame() done = ") + condition);
          env.PushGlobal("done");
          bool done = lua_toboolean(env.State(), -1);
          lua_pop(env.State(), 1);
          return done;
        },
        5000);
  };
  ASSERT_TRUE(until("connected and #states == 2"));
  // The push handler is in place before the request that makes the server push. One request
  // therefore yields two entries: the answer first, then the push with the same JSON.
  env.DoString(R"(
    assert(client.netWorkState == 2 and states[1] == 1 and states[2] == 2)
    client:addEvent("onPush", function(json) answers[#answers + 1] = "push " .. json end)
    client:request("push", '{"a":1}', function(json) answers[#answers + 1] = json end)
    client:notify("note", '{"b":2}')
  )");
  ASSERT_TRUE(until("#answers == 2"));
  env.DoString(R"(
    assert(answers[1] == '{"a":1}', answers[1])
    assert(answers[2] == 'push {"a":1}', answers[2])
    client:request("kick", "{}", function() end)
  )");
  // The test waits for the last recorded state, so other states may be passed on the way.
  ASSERT_TRUE(until("states[#states] == 7"));
  env.DoString(R"(assert(client.netWorkState == 7))");
  Networks::NetLog::SetSink(nullptr);
}

}  // namespace
