// The game-server protocol against the test game server: the handshake and its answer, the
// heartbeat, kicks, socket events, and data both ways, over TCP and KCP.
#include "net/transport/NetLog.h"
#include "net/protocol/Protocol.h"
#include "net/tests/support/TestGameServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Networks;
using NetTest::TestGameServer;

// Records what the protocol does to its client, in call order: delivered messages, and the name of
// each disconnect method called. Tests compare these vectors instead of watching real side
// effects.
class FakeClient : public ProtocolClient {
 public:
  const std::string& host() const override { return hostName; }
  bool isTcpEncrypt() const override { return false; }
  void responseMessage(std::optional<Message> msg) override { messages.push_back(std::move(msg)); }
  void disconnect() override { calls.push_back("disconnect"); }
  void SelfDisconnect() override { calls.push_back("SelfDisconnect"); }
  void DisconnectByKick() override { calls.push_back("DisconnectByKick"); }

  std::string hostName = "127.0.0.1";
  // A response that the message layer drops arrives as an empty optional and still takes a slot,
  // so size() counts it too; check an entry before dereferencing it.
  std::vector<std::optional<Message>> messages;
  std::vector<std::string> calls;
};

// Holds one client and one protocol at a time. Set kcpLink first if KCP is wanted, then call
// Connect and Start, or Handshake for both plus the wait. Nothing received reaches the client's
// records until Frame runs, so waits on client state use PumpUntil, while waits on what the server
// got over TCP can use TestGameServer::WaitUntil alone.
class ProtocolTest : public testing::Test {
 protected:
  void SetUp() override {
    NetLog::SetSink([this](NetLog::Kind kind, std::string_view text) {
      // Log lines may come from threads other than the test's, hence the lock around both lists.
      std::lock_guard hold(lock);
      (kind == NetLog::Kind::Error ? errors : console).emplace_back(text);
    });
  }
  void TearDown() override {
    // The protocol goes first, while the client, the Kcp and the log sink it may use still exist.
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
    protocol.reset();
    NetLog::SetSink(nullptr);
  }

  // Builds the protocol over KCP if kcpLink is set and the server has a non-zero port, otherwise
  // over a connected TCP socket. Assigning protocol replaces the one before it, so a test can
  // connect again.
  void Connect(TestGameServer& server) {
    if (server.endPoint().port() && kcpLink) {
      kcp = std::make_unique<Kcp>(123123, 1);
      kcp->WndSize(64, 64);
      kcp->NoDelay(1, 10, 2, 1);
      // An MTU of 512 less KCP's 24-byte segment header leaves 488 payload bytes a segment.
      kcp->SetMtu(512);
      Socket socket = Socket::Udp(AF_INET);
      // Port 0 lets the system choose a free port, so test runs side by side don't collide.
      socket.Bind(*EndPoint::Parse("127.0.0.1", 0));
      // The protocol gets a raw pointer; the fixture keeps ownership of the Kcp. UDP has no
      // connection here, so the server's address is passed along, whereas the TCP branch passes
      // nullopt.
      protocol = std::make_unique<Protocol>(client, std::move(socket), false, server.endPoint(), kcp.get());
      return;
    }
    Socket socket = Socket::Tcp(AF_INET);
    ASSERT_TRUE(socket.Connect(server.endPoint()));
    protocol = std::make_unique<Protocol>(client, std::move(socket), true, std::nullopt, nullptr);
  }
  // Without a user the handshake is started with a null pointer. Each accepted answer adds one
  // entry to answers, so its size tells how many handshakes have completed.
  void Start(const Json::Value* user = nullptr) {
    protocol->start(user, [this](const Json::Value& answer) { answers.push_back(Json::Write(answer)); });
  }
  // One frame of the client: the KCP clock, then the transporter's packages and events.
  void Frame() {
    // Time is simulated: the clock moves 16 ms a frame whatever the real time between frames, and
    // the first update sees 16. Over TCP there is no Kcp and the clock stands still.
    if (kcp) protocol->transporter->KcpUpdate(clock += 16);
    protocol->transporter->Update();
  }
  // Runs a frame before each check, so the condition sees the effects of everything handled up to
  // then. False means the time ran out.
  bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    return TestGameServer::WaitUntil(
        [&] {
          Frame();
          return condition();
        },
        timeoutMs);
  }
  void Handshake(TestGameServer& server) {
    Connect(server);
    Start();
    ASSERT_TRUE(PumpUntil([&] { return protocol->getState() == ProtocolState::working; }));
  }
  // Returns a copy made under the lock, so the caller can index it while other threads go on
  // logging.
  std::vector<std::string> Errors() {
    std::lock_guard hold(lock);
    return errors;
  }

  bool kcpLink = false;
  FakeClient client;
  // Declared before protocol, and so destroyed after it, because the protocol holds a raw pointer
  // to it.
  std::unique_ptr<Kcp> kcp;
  std::unique_ptr<Protocol> protocol;
  std::uint32_t clock = 0;
  std::vector<std::string> answers;
  // Guards errors and console only.
  std::mutex lock;
  std::vector<std::string> errors, console;
};

Json::Document Doc(std::string_view text) { return Json::Parse(text, "test"); }

TEST_F(ProtocolTest, HandshakeAnswerWithoutHeartbeatIsAcknowledged) {
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp, R"({"code":200,"sys":{"heartbeat":0}})"));
  Connect(server);
  Json::Document user = Doc(R"({"uid":7,"name":"a"})");
  Start(&user);
  EXPECT_EQ(protocol->getState(), ProtocolState::handshaking);
  ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
  // The callback doesn't get the whole answer: one with only code and sys gives an empty object.
  EXPECT_EQ(answers, std::vector<std::string>{"{}"});
  EXPECT_EQ(protocol->getState(), ProtocolState::working);
  // Needs no frames: the acknowledgement went out while the answer was handled, and the server
  // reads on its own.
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Packages().size() == 2; }, 5000));
  auto packages = server.Packages();
  EXPECT_EQ(packages[0].type, PackageType::PKG_HANDSHAKE);
  EXPECT_EQ(packages[0].body, R"({"sys":{"version":"0.3.0","type":"ombra-socket"},"user":{"uid":7,"name":"a"}})");
  EXPECT_EQ(packages[1].type, PackageType::PKG_HANDSHAKE_ACK);
  EXPECT_EQ(packages[1].body, "");
  // A heartbeat of 0 still creates the service, with interval 0, so callers see a non-null
  // pointer.
  ASSERT_NE(protocol->heartBeat(), nullptr);
  EXPECT_EQ(protocol->heartBeat()->interval, 0) << "no heartbeat";
  std::lock_guard hold(lock);
  EXPECT_EQ(console, (std::vector<std::string>{"Send ProtocolState.handshaking", "Recv ProtocolState.handshaking",
                                               "Send ProtocolState.handshaking === 2"}));
}

TEST_F(ProtocolTest, RefusedHandshakeAnswersLeaveTheClientHandshaking) {
  // In turn: a code other than 200, no sys, no code, a code that is a string, and a sys that is an
  // array. An answer is accepted only with the number 200 and an object for sys.
  for (const char* answer : {R"({"code":500,"sys":{}})", R"({"code":200})", R"({"sys":{}})",
                             R"({"code":"200","sys":{}})", R"({"code":200,"sys":[]})"}) {
    SCOPED_TRACE(answer);
    errors.clear();
    TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp, answer));
    Connect(server);
    Start();
    ASSERT_TRUE(PumpUntil([&] { return !Errors().empty(); }));
    EXPECT_EQ(Errors()[0], "Got the fucking exception :Handshake error! Please check your handshake config.\n");
    EXPECT_EQ(protocol->getState(), ProtocolState::handshaking);
    EXPECT_EQ(server.Count(PackageType::PKG_HANDSHAKE_ACK), 0u);
    EXPECT_TRUE(answers.empty());
    // The fixture would otherwise keep this protocol beyond the server, which is destroyed at the
    // end of each round.
    protocol.reset();
  }
}

TEST_F(ProtocolTest, RequestsGetResponsesAndPushesReachTheClient) {
  // The dict gives the route "echo" the code 9. The client sends that code and the server turns it
  // back into the name, which is what sent[0] checks.
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp, R"({"code":200,"sys":{"dict":{"echo":9}}})"));
  Connect(server);
  Start();
  Json::Document early = Doc(R"({"x":1})");
  protocol->send("echo", 1, early);  // not working yet: dropped
  ASSERT_TRUE(PumpUntil([&] { return protocol->getState() == ProtocolState::working; }));

  protocol->send("echo", 2, Doc(R"({"a":1})"));
  protocol->send("push", 3, Doc(R"({"b":[1,2]})"));
  protocol->send("note", Doc(R"({"c":true})"));
  // Four sends make three messages: a response each for ids 2 and 3, and the server's onPush. The
  // early request was dropped and the notification gets no reply.
  ASSERT_TRUE(PumpUntil([&] { return client.messages.size() == 3; }));
  ASSERT_TRUE(client.messages[0] && client.messages[1] && client.messages[2]);
  EXPECT_EQ(client.messages[0]->type, MessageType::MSG_RESPONSE);
  EXPECT_EQ(client.messages[0]->id, 2u);
  EXPECT_EQ(client.messages[0]->route, "echo");
  EXPECT_EQ(Json::Write(client.messages[0]->data), R"({"a":1})");
  EXPECT_EQ(client.messages[1]->route, "push");
  EXPECT_EQ(client.messages[2]->type, MessageType::MSG_PUSH);
  EXPECT_EQ(client.messages[2]->route, "onPush");
  EXPECT_EQ(Json::Write(client.messages[2]->data), R"({"b":[1,2]})");

  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Messages().size() == 3; }, 5000));
  auto sent = server.Messages();
  EXPECT_EQ(sent[0].route, "echo") << "sent by its code";
  EXPECT_EQ(sent[0].id, 2u);
  EXPECT_EQ(sent[2].type, int(MessageType::MSG_NOTIFY));
  EXPECT_EQ(sent[2].route, "note");

  server.Send(PackageType::PKG_HANDSHAKE, R"({"code":200,"sys":{}})");  // a second answer is ignored
  // The first byte is 2 << 1 = 4, message type 2 above a zero low bit; the second is the id 77,
  // which no request used. TCP keeps the order, so once this message is seen the second handshake
  // answer has been handled too, and the count of answers below is conclusive.
  server.Send(PackageType::PKG_DATA, std::string{char(2 << 1), 77} + "{}");  // a response to nothing
  ASSERT_TRUE(PumpUntil([&] { return client.messages.size() == 4; }));
  EXPECT_FALSE(client.messages[3]) << "dropped by the message layer";
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ProtocolTest, AKickBeforeTheAnswerStillDisconnects) {
  auto options = TestGameServer::Game();
  // Without an answer the client stays in handshaking, the state in which the kick has to work.
  options.answerHandshake = false;
  TestGameServer server(options);
  Connect(server);
  Start();
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Count(PackageType::PKG_HANDSHAKE) == 1; }, 5000));
  server.Send(PackageType::PKG_KICK, "");
  ASSERT_TRUE(PumpUntil([&] { return !client.calls.empty(); }));
  EXPECT_EQ(client.calls[0], "DisconnectByKick");
  EXPECT_EQ(protocol->getState(), ProtocolState::closed);
  protocol->send(PackageType::PKG_HEARTBEAT);  // nothing is sent once closed
}

TEST_F(ProtocolTest, SocketEventsBecomeDisconnects) {
  {
    TestGameServer server;
    Handshake(server);
    server.CloseClients();  // -3: the server closed the connection
    ASSERT_TRUE(PumpUntil([&] { return !client.calls.empty(); }));
    EXPECT_EQ(client.calls, std::vector<std::string>{"DisconnectByKick"});
  }
  // Leaves only the second connection's events to compare. Handshake replaces the old protocol,
  // whose server is already gone.
  client.calls.clear();
  TestGameServer server;
  Handshake(server);
  protocol->close();  // -5: closed by the client
  // close() only queues the event; the client hears of it in the next frame.
  Frame();
  EXPECT_EQ(client.calls, std::vector<std::string>{"SelfDisconnect"});
  EXPECT_EQ(protocol->getState(), ProtocolState::closed);
}

TEST_F(ProtocolTest, HeartbeatSilenceOfThreeIntervalsDisconnectsOnTheMainThread) {
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp, R"({"code":200,"sys":{"heartbeat":10}})"));
  Handshake(server);
  HeartBeatService& heartBeat = *protocol->heartBeat();
  // The server gives seconds and the service keeps milliseconds: 10 becomes 10000, and three
  // intervals are 30000.
  EXPECT_EQ(heartBeat.interval, 10000);

  // Moving lastTime back simulates silence without waiting; 29000 is just under the limit and
  // 31000 just over it.
  heartBeat.lastTime = HeartBeatService::Now() - 29000;
  heartBeat.sendHeartBeat();  // the tick: 29 s of silence is fine
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Count(PackageType::PKG_HEARTBEAT) == 1; }, 5000));
  // The reply has to be handled before the second tick, or it could reset the time-out while that
  // is being checked.
  ASSERT_TRUE(PumpUntil([&] { return heartBeat.timeout == 0; })) << "the server's heartbeat resets it";

  heartBeat.lastTime = HeartBeatService::Now() - 31000;
  heartBeat.sendHeartBeat();
  EXPECT_GT(heartBeat.timeout, 30000);
  EXPECT_TRUE(client.calls.empty()) << "the timer thread disconnects nothing itself";
  Frame();
  EXPECT_EQ(client.calls, std::vector<std::string>{"disconnect"});
  EXPECT_EQ(server.Count(PackageType::PKG_HEARTBEAT), 1u) << "no heartbeat after the time-out";
}

TEST_F(ProtocolTest, TheHeartbeatTimerSendsOneEveryInterval) {
  auto options = TestGameServer::Game(TestGameServer::Link::Tcp, R"({"code":200,"sys":{"heartbeat":1}})");
  TestGameServer server(options);
  Handshake(server);
  // The interval is 1 s, so 3000 ms leaves room for the first tick. Frames run meanwhile, so the
  // server's reply is handled as well.
  EXPECT_TRUE(PumpUntil([&] { return server.Count(PackageType::PKG_HEARTBEAT) >= 1; }, 3000));
  EXPECT_TRUE(PumpUntil([&] { return protocol->heartBeat()->timeout == 0; }, 2000)) << "the answer resets it";
  EXPECT_TRUE(client.calls.empty());
}

TEST_F(ProtocolTest, ATestPackageGoesAroundTheHandshakeForTheTestHost) {
  HandShakeService::SetTestPackageHost("127.0.0.1");
  TestGameServer server;
  Connect(server);
  Start();
  // The host is set through a static method and would outlast this test, so it is replaced at
  // once, before a failing ASSERT could return. The packages below show that start has used it by
  // then.
  HandShakeService::SetTestPackageHost("");
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Packages().size() >= 3; }, 5000));
  auto packages = server.Packages();
  EXPECT_EQ(packages[0].type, PackageType::PKG_TEST);
  EXPECT_EQ(packages[0].body, "Test Package");
  EXPECT_EQ(packages[1].type, PackageType::PKG_HANDSHAKE);
  EXPECT_EQ(packages[2].type, PackageType::PKG_TEST);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Send Test Package", "Send Test Package"}));
}

TEST_F(ProtocolTest, OverKcpAReconnectHandshakesAgainThroughTheSameInstance) {
  kcpLink = true;
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Kcp));
  Handshake(server);
  protocol->send("echo", 2, Doc(R"({"n":1})"));
  ASSERT_TRUE(PumpUntil([&] { return client.messages.size() == 1; }));
  EXPECT_EQ(client.messages[0]->id, 2u);

  // Kept only to compare addresses; it must not be dereferenced after the reconnect.
  const MessageProtocol* first = protocol->messageProtocol.get();
  protocol->send("echo", 3, Doc(R"({"n":2})"));  // its response comes after the new answer
  Start();  // the reconnect
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2; }));
  EXPECT_NE(protocol->messageProtocol.get(), first) << "the answer replaced the message layer";
  EXPECT_EQ(server.Count(PackageType::PKG_HANDSHAKE), 2u);
  // Both handshakes use the same Kcp and socket, so the server still counts a single client.
  EXPECT_EQ(server.Clients(), 1) << "one KCP session";
  std::uint32_t before = clock;
  Frame();
  EXPECT_EQ(clock, before + 16) << "the clock goes on";
}

TEST_F(ProtocolTest, ARequestThatCannotBeSentWaitsForNoResponse) {
  kcpLink = true;
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Kcp));
  Handshake(server);
  // The text alone, at 488 bytes a segment, would need 144 fragments.
  Json::Document large = Doc(R"({"text":")" + std::string(70000, 'x') + R"("})");
  EXPECT_THROW(protocol->send("echo", 5, large), std::length_error) << "more fragments than KCP takes";
  // A failed send must leave no pending entry behind, since its id is used again below.
  EXPECT_EQ(protocol->messageProtocol->pendingRequests(), 0u);
  protocol->send("echo", 5, Doc(R"({"n":5})"));  // the same id again
  ASSERT_TRUE(PumpUntil([&] { return client.messages.size() == 1; }));
  ASSERT_TRUE(client.messages[0]);
  EXPECT_EQ(client.messages[0]->id, 5u);
}

}  // namespace
