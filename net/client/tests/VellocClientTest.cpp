// The game-server client against the test game server: connection states and their delivery,
// requests, pushes and kicks over TCP, TLS and KCP, address fall-through, KCP reconnects and
// time-outs, servers that misbehave, and NetUpdate.
#include "app/QVNativeCallLua.h"
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "net/client/NetUpdate.h"
#include "net/client/VellocClientKcp.h"
#include "net/client/VellocClientTcp.h"
#include "net/client/VellocClientUdp.h"
#include "net/client/tests/ClientFixture.h"
#include "net/tests/support/TestGameServer.h"
#include "net/transport/QVTransporterSSL.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Networks;
using NetTest::TestGameServer;
using State = NetWorkState;
using States = std::vector<NetWorkState>;

Json::Document Doc(std::string_view text) { return Json::Parse(text, "test"); }

// Exposes the state queue and the address lookup.
template <class Base>
class Probe : public Base {
 public:
  using Base::Base;
  using Base::NetWorkChanged;
  // A filled list replaces the lookup, so a test can decide which addresses are tried and in what
  // order. An empty list falls back to the real lookup of Base.
  std::vector<std::string> LookUpHost(const std::string& host) override {
    return addresses.empty() ? Base::LookUpHost(host) : addresses;
  }
  std::vector<std::string> addresses;
};

class VellocClientTest : public NetTest::ClientFixture {
 protected:
  // Connects a TCP client to server and pumps until CONNECTED.
  void ConnectTcp(VellocClientTcp& client, TestGameServer& server, bool tls = false) {
    // Subscribes before initClient, since a state raised while nobody listens is not queued and
    // CONNECTING would be lost.
    Listen(client);
    client.initClient(tls ? "localhost" : "127.0.0.1", server.port(), tls, [this] { ++connectedCalls; });
    // Checks both because state() changes at once while the listener hears of it in a later
    // update. A failed assertion leaves this helper only; the calling test goes on.
    ASSERT_TRUE(Pump(client, [&] { return client.state() == State::CONNECTED && !states.empty() && states.back() == State::CONNECTED; }));
  }
  int connectedCalls = 0;
};

TEST_F(VellocClientTest, StatesAreQueuedOnlyWithAListenerAndAFinalOneUnsubscribesTheRestOfItsBatch) {
  Probe<VellocClient> client;
  client.NetWorkChanged(State::CONNECTING);  // nobody listens: not queued
  client.update(0);
  EXPECT_EQ(client.state(), State::CONNECTING);
  Listen(client);
  client.update(0);
  EXPECT_TRUE(states.empty()) << "subscribing later delivers only later states";

  // Three states are queued but two arrive: DISCONNECTED is final and removes the listener, so the
  // CONNECTED behind it has nobody to go to.
  client.NetWorkChanged(State::CONNECTED);
  client.NetWorkChanged(State::DISCONNECTED);
  client.NetWorkChanged(State::CONNECTED);
  EXPECT_TRUE(states.empty()) << "delivered by update only";
  client.update(0);
  EXPECT_EQ(states, (States{State::CONNECTED, State::DISCONNECTED}));
  EXPECT_FALSE(client.HasStateListener());
  // The listener is gone by now, so this state is not queued either and the count stays at 2.
  client.NetWorkChanged(State::CONNECTING);
  client.update(0);
  EXPECT_EQ(states.size(), 2u);

  // A listener removed by identity; a state queued while delivering goes with the next update.
  StateCallback other = [&](State s) {
    states.push_back(s);
    if (s == State::CONNECTING) client.NetWorkChanged(State::CONNECTED);
  };
  client.AddNetWorkStateChanged(other);
  client.NetWorkChanged(State::CONNECTING);
  client.update(0);
  EXPECT_EQ(states.back(), State::CONNECTING);
  client.update(0);
  EXPECT_EQ(states.back(), State::CONNECTED);
  client.RemoveNetWorkStateChanged(other);
  EXPECT_FALSE(client.HasStateListener());
}

// Runs each way of ending from a given start state. A case without a final state expects the call
// to do nothing at all: no state delivered and the client not disposed.
TEST_F(VellocClientTest, DisconnectingActsOnlyWhileConnectingOrConnected) {
  struct Case {
    State start;
    void (VellocClient::*call)();
    std::optional<State> final;
  } cases[] = {
      {State::CONNECTED, &VellocClient::disconnect, State::DISCONNECTED},
      {State::CONNECTING, &VellocClient::SelfDisconnect, State::DISCONNECTED_BYSELF},
      {State::CONNECTED, &VellocClient::DisconnectByKick, State::DISCONNECTED_BY_KICK},
      {State::DISCONNECTED, &VellocClient::disconnect, std::nullopt},
      {State::CLOSED, &VellocClient::SelfDisconnect, std::nullopt},
      {State::TIMEOUT, &VellocClient::DisconnectByKick, std::nullopt},
  };
  for (const Case& c : cases) {
    Probe<VellocClient> client;
    // Sets the start state before Listen, so it is not queued and whatever arrives comes from the
    // call under test. The states vector belongs to the fixture and is cleared for each case.
    client.NetWorkChanged(c.start);
    states.clear();
    Listen(client);
    (client.*c.call)();
    client.update(0);
    if (c.final) {
      EXPECT_EQ(states, States{*c.final});
      EXPECT_TRUE(client.IsDisposed());
    } else {
      EXPECT_TRUE(states.empty()) << NetWorkStateName(c.start);
      EXPECT_FALSE(client.IsDisposed());
    }
  }
}

TEST_F(VellocClientTest, TcpRequestsPushesAndTheBattleLog) {
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp));
  VellocClientTcp client;
  std::vector<std::string> answers;
  // Made before there is a connection: it uses up id 2 and leaves a callback waiting, though
  // nothing is sent. The later requests therefore carry ids 3 and 4.
  client.request("early", [&](const Json::Value& v) { answers.push_back("early " + Json::Write(v)); });
  EXPECT_EQ(client.LastRequestId(), 2u) << "the first request uses id 2";
  ConnectTcp(client, server);
  EXPECT_EQ(states, (States{State::CONNECTING, State::CONNECTED}));
  EXPECT_EQ(connectedCalls, 1);

  client.addEvent("onPush", [&](const Json::Value& v) { answers.push_back("push " + Json::Write(v)); });
  client.request("area.echo", Doc(R"({"a":1})"), [&](const Json::Value& v) { answers.push_back("1 " + Json::Write(v)); });
  client.request("push", Doc(R"({"b":2})"), [&](const Json::Value& v) { answers.push_back("2 " + Json::Write(v)); });
  client.notify("area.note", Doc(R"({"c":3})"));
  ASSERT_TRUE(Pump(client, [&] { return answers.size() == 3; }));
  EXPECT_EQ(answers, (std::vector<std::string>{R"(1 {"a":1})", R"(2 {"b":2})", R"(push {"b":2})"}));
  EXPECT_EQ(client.LastRequestId(), 4u);
  // A notify gets no answer, so the three answers above don't show that it arrived; the server's
  // own list has to be awaited.
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Messages().size() == 3; }, 5000));
  auto messages = server.Messages();
  EXPECT_EQ(messages[0].id, 3u) << "the early request was never sent";
  EXPECT_EQ(messages[1].id, 4u);
  EXPECT_EQ(messages[2].type, 1);
  EXPECT_EQ(messages[2].route, "area.note");
  EXPECT_TRUE(Logged("#### RESPONSE ID:area.echo \nJson:{\"a\":1}"));
  EXPECT_TRUE(Logged("#### PUSH ID:onPush \nJson:{\"b\":2}"));
  // The battle's key frames and the city positions are too frequent to log.
  bool keys = false;
  // Waiting for the handler proves that the push was processed, so its absence from the log is not
  // just a matter of timing.
  client.addEvent("onFrameRolesKeyData", [&](const Json::Value&) { keys = true; });
  server.Push("onFrameRolesKeyData", R"({"frameIndex":1,"ls":[]})");
  ASSERT_TRUE(Pump(client, [&] { return keys; }));
  EXPECT_FALSE(Logged("#### PUSH ID:onFrameRolesKeyData"));

  // A kick ends the connection with its own state, and drops the early request's callback.
  client.request("kick", [](const Json::Value&) {});
  ASSERT_TRUE(Pump(client, [&] { return states.back() == State::DISCONNECTED_BY_KICK; }));
  EXPECT_TRUE(client.IsDisposed());
  EXPECT_EQ(client.Events().PendingCallBacks(), 0u);
  EXPECT_FALSE(client.HasStateListener());
}

// An answer with errMsg produces a toast after the wait hook and still reaches its request
// callback. The plain answer produces the wait call alone, which gives three calls for two
// answers.
TEST_F(VellocClientTest, TheScriptsHearOfEveryAnswerAndOfErrorMessages) {
  App::QVNativeCallLua& lua = App::QVNativeCallLua::instance();
  std::vector<std::string> calls;
  lua.RemoveNetWait = [&](std::string route) { calls.push_back("wait " + route); };
  lua.ToastError = [&](std::string text) { calls.push_back("toast " + text); };
  lua.isInit = true;
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp));
  VellocClientTcp client;
  ConnectTcp(client, server);
  int answered = 0;
  client.request("a.b", Doc(R"({"errMsg":"no"})"), [&](const Json::Value&) { ++answered; });
  client.request("a.c", Doc(R"({"ok":1})"), [&](const Json::Value&) { ++answered; });
  bool done = Pump(client, [&] { return answered == 2; });
  // Comes before the assertion, which may leave the test early: the hooks hold a reference to the
  // local calls, and the lua object outlives it.
  lua.ReleaseDelegate();
  ASSERT_TRUE(done);
  EXPECT_EQ(calls, (std::vector<std::string>{"wait a.b", R"(toast {"errMsg":"no"})", "wait a.c"}));
}

TEST_F(VellocClientTest, TlsConnects) {
  TestGameServer::Options options = TestGameServer::Game(TestGameServer::Link::Tls);
  TestGameServer server(options);
  // A static setting, not one of this client, so it has to be in place before the connection
  // starts its handshake.
  QVTransporterSSL::SetCaFile(NetTest::CertFile("ca.crt"));
  Probe<VellocClientTcp> client;
  // Pins localhost to the IPv4 loopback, whatever the machine's own lookup would list first. The
  // client is still given the name, not the number.
  client.addresses = {"127.0.0.1"};
  ConnectTcp(client, server, true);
  std::string answer;
  client.request("r", Doc(R"({"t":1})"), [&](const Json::Value& v) { answer = Json::Write(v); });
  EXPECT_TRUE(Pump(client, [&] { return !answer.empty(); }));
  EXPECT_EQ(answer, R"({"t":1})");
  QVTransporterSSL::SetCaFile("");
}

TEST_F(VellocClientTest, AFailedAddressGivesWayToTheNextWithoutEndingTheClient) {
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp));
  Probe<VellocClientTcp> client;
  client.addresses = {"127.0.0.2", "127.0.0.1"};  // nothing listens on the first
  Listen(client);
  client.initClient("game.test", server.port(), false, [this] { ++connectedCalls; });
  ASSERT_TRUE(Pump(client, [&] { return client.state() == State::CONNECTED && !states.empty() && states.back() == State::CONNECTED; }));
  // One CONNECTING for each address tried. The refusal of the first shows neither as ERROR nor as
  // a final state, which would have removed the listener before CONNECTED.
  EXPECT_EQ(states, (States{State::CONNECTING, State::CONNECTING, State::CONNECTED}));
  EXPECT_EQ(connectedCalls, 1);
  EXPECT_FALSE(client.IsDisposed());
  // The client's own dispose closes the connection that did come up.
  client.SelfDisconnect();
  EXPECT_TRUE(TestGameServer::WaitUntil([&] { return server.Clients() == 0; }, 5000));
}

TEST_F(VellocClientTest, NoAddressLeftGivesErrorAndARecord) {
  // Holding the port keeps other programs from taking it during the test, so the refusal is
  // certain.
  Socket unused = Socket::Tcp(AF_INET);  // bound, not listening: connects are refused
  unused.Bind(*EndPoint::Parse("127.0.0.1", 0));
  Probe<VellocClientTcp> client;
  client.addresses = {"127.0.0.1"};
  Listen(client);
  client.initClient("game.test", unused.LocalEndPoint()->port(), false, ActionCallback());
  ASSERT_TRUE(Pump(client, [&] { return !states.empty() && states.back() == State::ERROR; }));
  EXPECT_TRUE(client.IsDisposed());
  // A single record is written, and it names the host passed to initClient, not the address that
  // was tried.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(Errors()[0].starts_with("Exception:Connection refused, host:game.test, port"));
  // A failed lookup is thrown by initClient itself instead of being delivered as a state. The
  // empty list sends Probe to the real lookup, and names under .invalid are reserved so that they
  // never resolve.
  EXPECT_THROW(
      {
        Probe<VellocClientTcp> none;
        none.addresses = {};
        none.initClient("no-such-host.invalid", 1, false, ActionCallback());
      },
      std::runtime_error);
}

// One client object goes through a refusing server, a silent one and then a good one. Neither bad
// server ends the attempt by itself; the test has to call disconnect before each new start.
TEST_F(VellocClientTest, AHandshakeRefusedOrNeverAnsweredStaysConnectingAndTheClientCanStartAgain) {
  TestGameServer::Options silent = TestGameServer::Game(TestGameServer::Link::Tcp);
  silent.answerHandshake = false;
  TestGameServer wrongCode(TestGameServer::Game(TestGameServer::Link::Tcp, R"({"code":500,"sys":{}})"));
  TestGameServer quiet(silent);
  TestGameServer good(TestGameServer::Game(TestGameServer::Link::Tcp));
  VellocClientTcp client;
  for (TestGameServer* bad : {&wrongCode, &quiet}) {
    states.clear();
    // Needed in each round, because the DISCONNECTED of the round before removed the listener.
    Listen(client);
    client.initClient("127.0.0.1", bad->port(), false, ActionCallback());
    ASSERT_TRUE(Pump(client, [&] { return bad->Count(PackageType::PKG_HANDSHAKE) == 1; }));
    // The condition is never true, so this pumps for the whole time given and lets the refusing
    // answer arrive. Its result is false by design and is not checked.
    Pump(client, [] { return false; }, 100);
    EXPECT_EQ(client.state(), State::CONNECTING);
    client.disconnect();
    // One more update is needed to deliver the DISCONNECTED that disconnect queued.
    client.update(0);
    EXPECT_EQ(states, (States{State::CONNECTING, State::DISCONNECTED}));
  }
  states.clear();
  ConnectTcp(client, good);
  EXPECT_EQ(states, (States{State::CONNECTING, State::CONNECTED}));
}

TEST_F(VellocClientTest, AServerThatClosesOrSendsGarbageEndsTheConnection) {
  for (bool garbage : {false, true}) {
    TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp));
    VellocClientTcp client;
    states.clear();
    ConnectTcp(client, server);
    // The length is passed because the zero bytes would end a C string. The 15 bytes are two
    // 4-byte heads with bodies of 3 and 4 bytes; the second head announces 16 (0x10), so its
    // package stays incomplete.
    if (garbage)
      server.SendRaw(std::string("\x09\x00\x00\x03xyz\x04\x00\x00\x10half", 15));  // unknown type, then cut short
    server.CloseClients();
    ASSERT_TRUE(Pump(client, [&] { return IsFinal(states.back()); })) << garbage;
    // Closing the stream gives the same state as a kick package, with or without the garbage
    // before it.
    EXPECT_EQ(states.back(), State::DISCONNECTED_BY_KICK) << "the server closed the stream";
    EXPECT_TRUE(client.IsDisposed());
  }
}

TEST_F(VellocClientTest, KcpRequestsAndTheClock) {
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Kcp));
  VellocClientKcp client;
  Listen(client);
  client.initClient("127.0.0.1", server.port(), false, ActionCallback());
  // Asserted, not just expected, since the next lines go through the pointer.
  ASSERT_NE(client.kcpSocket(), nullptr);
  EXPECT_EQ(client.kcpSocket()->conv(), 123123u);
  EXPECT_EQ(client.kcpSocket()->user(), 1u);
  EXPECT_EQ(client.kcpSocket()->mtu(), 512);
  ASSERT_TRUE(Pump(client, [&] { return !states.empty() && states.back() == State::CONNECTED; }));
  EXPECT_EQ(states, (States{State::CONNECTING, State::CONNECTED}));
  EXPECT_TRUE(Logged("loginSuccess"));
  std::string answer;
  client.request("area.echo", Doc(R"({"k":1})"), [&](const Json::Value& v) { answer = Json::Write(v); });
  ASSERT_TRUE(Pump(client, [&] { return !answer.empty(); }));
  EXPECT_EQ(answer, R"({"k":1})");
  EXPECT_FALSE(Logged("#### RESPONSE")) << "a KCP client does not log its answers";

  // The clock counts milliseconds from the argument of update, not from real time: 100 steps of
  // 0.016 s add 1600, however quickly the loop runs.
  std::uint32_t clock = client.Clock();
  for (int i = 0; i < 100; ++i) client.update(0.016f);
  EXPECT_EQ(client.Clock(), clock + 1600);
  client.Dispose();
  EXPECT_EQ(client.kcpSocket(), nullptr);
  client.update(0);
  EXPECT_EQ(client.Clock(), clock + 1600) << "no clock once disposed";
}

// Time comes from the argument of update alone, so the loop needs no waiting. The first try and
// four reconnects make five CONNECTING states before TIMEOUT.
TEST_F(VellocClientTest, KcpWithoutAnswerReconnectsFourTimesThenTimesOut) {
  Socket silent = Socket::Udp(AF_INET);  // takes the datagrams, never answers
  silent.Bind(*EndPoint::Parse("127.0.0.1", 0));
  VellocClientKcp client;
  client.connectTimeoutMSec = 100;  // 6 frames a try
  Listen(client);
  client.initClient("127.0.0.1", silent.LocalEndPoint()->port(), false, ActionCallback());
  int updates = 0;
  while (states.empty() || states.back() != State::TIMEOUT) {
    client.update(0.016f);
    // Counts the updates and also stops the loop if TIMEOUT never comes.
    ASSERT_LT(++updates, 1000);
  }
  EXPECT_EQ(states, (States{State::CONNECTING, State::CONNECTING, State::CONNECTING, State::CONNECTING,
                            State::CONNECTING, State::TIMEOUT}));
  // Six steps of 16 ms make 96 and fit in the 100 ms; the seventh update ends the try. Five tries
  // of 7 updates give 35.
  EXPECT_EQ(updates, 5 * 7);
  EXPECT_TRUE(client.IsDisposed());
  EXPECT_EQ(client.kcpSocket(), nullptr);
  int reconnects = 0;
  for (const std::string& line : battleLog) reconnects += line == "reConnect";
  EXPECT_EQ(reconnects, 4);
}

// Leaves connectTimeoutMSec at its default. Five tries of 481 updates are 2405, well under the
// bound of 5000 in the loop; one try covers 481 x 16 = 7696 ms of client time.
TEST_F(VellocClientTest, KcpDefaultTimeoutIs481UpdatesATry) {
  Socket silent = Socket::Udp(AF_INET);
  silent.Bind(*EndPoint::Parse("127.0.0.1", 0));
  VellocClientKcp client;
  Listen(client);
  client.initClient("127.0.0.1", silent.LocalEndPoint()->port(), false, ActionCallback());
  int updates = 0;
  while (states.empty() || states.back() != State::TIMEOUT) {
    client.update(0.016f);
    ASSERT_LT(++updates, 5000);
  }
  EXPECT_EQ(updates, 5 * 481);
}

TEST_F(VellocClientTest, KcpReconnectSendsANewHandshakeThroughTheSameInstanceAndClock) {
  TestGameServer::Options options = TestGameServer::Game(TestGameServer::Link::Kcp);
  // Both ends of a KCP session must use the same conversation number, so this matches the 7 given
  // to the client below.
  options.kcpConv = 7;
  options.answerHandshake = false;
  TestGameServer server(options);
  VellocClientKcp client(7, 9);
  client.connectTimeoutMSec = 100;  // 6 frames a try
  Listen(client);
  client.initClient("127.0.0.1", server.port(), false, ActionCallback());
  Kcp* kcp = client.kcpSocket();
  EXPECT_EQ(kcp->conv(), 7u);
  EXPECT_EQ(kcp->user(), 9u);
  // The seventh update ends the first try and reconnects; the eighth already belongs to the second
  // try. Together they bring the clock to 128.
  for (int i = 0; i < 8; ++i) client.update(0.016f);
  EXPECT_EQ(client.kcpSocket(), kcp);
  EXPECT_EQ(client.Clock(), 8u * 16) << "the clock goes on through the reconnect";
  EXPECT_TRUE(Logged("reConnect"));
  EXPECT_EQ(states, (States{State::CONNECTING, State::CONNECTING}));
  // Asks for at least 2, because pumping on without an answer may run into further reconnects.
  ASSERT_TRUE(Pump(client, [&] { return server.Count(PackageType::PKG_HANDSHAKE) >= 2; }));
  EXPECT_EQ(server.Clients(), 1) << "one KCP session: the same socket and instance";
}

// The handshake answer turns heartbeats on and the server then ignores them. The client gives up
// by itself, so the state is DISCONNECTED and not the one for a stream closed by the server.
TEST_F(VellocClientTest, HeartbeatSilenceDisconnects) {
  TestGameServer::Options options = TestGameServer::Game(TestGameServer::Link::Tcp, R"({"code":200,"sys":{"heartbeat":1}})");
  options.answerHeartbeat = false;
  TestGameServer server(options);
  VellocClientTcp client;
  ConnectTcp(client, server);
  ASSERT_TRUE(Pump(client, [&] { return IsFinal(states.back()); }, 8000));
  EXPECT_EQ(states.back(), State::DISCONNECTED);
  EXPECT_GE(server.Count(PackageType::PKG_HEARTBEAT), 2u);
}

TEST_F(VellocClientTest, UdpConnectsThroughOneDatagramAPackageAndTimesOutWithoutAnswer) {
  // A plain UDP game server: answers the handshake datagram with the handshake answer.
  Socket server = Socket::Udp(AF_INET);
  server.Bind(*EndPoint::Parse("127.0.0.1", 0));
  int port = server.LocalEndPoint()->port();
  // Atomic because the test thread writes them while the responder reads them.
  std::atomic<bool> answer{true}, stop{false};
  std::thread responder([&] {
    std::uint8_t buffer[2048];
    while (!stop) {
      sockaddr_storage from;
      socklen_t length = sizeof from;
      pollfd ready{server.fd(), POLLIN, 0};
      // Waits at most 10 ms, so that the loop looks at stop again even when no datagram comes.
      if (::poll(&ready, 1, 10) <= 0) continue;
      ssize_t n = ::recvfrom(server.fd(), buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
      // Replies only to a datagram that holds a whole 4-byte head and has type 1, and only while
      // answer is set; the rest are read and dropped.
      if (n >= 4 && buffer[0] == 1 && answer) {
        std::string body = R"({"code":200,"sys":{"heartbeat":0}})";
        // The head is the type and a three-byte length, highest byte first. The body has 34
        // characters, so the last byte alone can hold its length.
        std::string reply = {char(1), char(0), char(0), char(body.size())};
        reply += body;
        ::sendto(server.fd(), reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
      }
    }
  });
  VellocClientUdp client;
  Listen(client);
  int called = 0;
  client.initClient("127.0.0.1", port, false, [&] { ++called; });
  // Expectations are used from here on because an assertion would return with the responder still
  // joinable, and destroying such a thread terminates the program.
  EXPECT_TRUE(Pump(client, [&] { return !states.empty() && states.back() == State::CONNECTED; }));
  EXPECT_EQ(called, 1);

  // The socket stays open and goes on reading, so the second client meets silence and not a closed
  // port.
  answer = false;
  VellocClientUdp late;
  late.timeoutMSec = 50;
  states.clear();
  Listen(late);
  late.initClient("127.0.0.1", port, false, ActionCallback());
  EXPECT_TRUE(Pump(late, [&] { return !states.empty() && states.back() == State::TIMEOUT; }, 2000));
  EXPECT_TRUE(late.IsDisposed());
  // The failure comes as an exception out of the call itself, not as a state delivered by a later
  // update.
  EXPECT_THROW(late.initClient("localhost", port, false, ActionCallback()), std::runtime_error);
  // Has to precede join, which would otherwise wait forever on the responder's loop.
  stop = true;
  responder.join();
}

TEST_F(VellocClientTest, NetUpdatePumpsItsClientsAndEndsThemWhenDestroyed) {
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp));
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  Engine::Runtime runtime(std::move(options));
  // Shared with the list of NetUpdate; the test keeps its own pointer so that it can still look at
  // the client after the scene object is destroyed.
  auto client = std::make_shared<VellocClientTcp>();
  NetUpdate& pump = NetUpdate::Instance();
  pump.listTcpClient.push_back(client);
  Listen(*client);
  client->initClient("127.0.0.1", server.port(), false, ActionCallback());
  // The test never updates the client itself; running the runtime's frames does it through
  // NetUpdate. WaitUntil bounds the wait because the sockets work in real time, although the
  // runtime has a manual clock.
  ASSERT_TRUE(TestGameServer::WaitUntil(
      [&] {
        runtime.RunFrame();
        return !states.empty() && states.back() == State::CONNECTED;
      },
      5000));
  runtime.DestroyNow(pump.sceneObject());
  // Read from state() directly, since no further frame is run that could deliver the state to the
  // listener.
  EXPECT_EQ(client->state(), State::DISCONNECTED_BYSELF);
  EXPECT_TRUE(client->IsDisposed());
}

}  // namespace
