// The scripts' transports: NxTcpNetwork's length framing (split reads, empty packages, lengths
// out of range), and Transporter over TCP and over KCP against the Go KCP peer, with its handlers
// on the main thread.
#include "net/buffer/StreamBufferPool.h"
#include "net/transport/NetLog.h"
#include "net/transport/NxTcpNetwork.h"
#include "net/transport/Transporter.h"
#include "net/tests/support/ChildProcess.h"
#include "net/tests/support/TestGameServer.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Networks;
using NetTest::TestGameServer;

// Builds a frame of NxTcpNetwork: a four-byte little-endian length, then the payload. Le(3, "one")
// is 03 00 00 00 and "one", 7 bytes. The length is a separate argument so that tests can send one
// that doesn't match the payload.
std::string Le(std::int32_t n, std::string_view payload) {
  std::string out = {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
  return out + std::string(payload);
}

// A TCP listener on loopback that accepts one client.
struct Listener {
  Listener() {
    socket = Socket::Tcp(AF_INET);
    socket.Bind(*EndPoint::Parse("127.0.0.1", 0));
    ::listen(socket.fd(), 2);
  }
  int port() const { return socket.LocalEndPoint()->port(); }
  // Blocks until a client connects; the returned Socket takes over the descriptor.
  Socket Accept() { return Socket(::accept(socket.fd(), nullptr, nullptr)); }
  // MSG_NOSIGNAL makes a write to a closed connection fail with an error instead of raising
  // SIGPIPE, which would end the test process.
  void Write(Socket& s, std::string_view bytes) { ::send(s.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  Socket socket;
};

// Starts each test with an established link: network is the client side and server the accepted
// end. The handlers run from UpdateNetwork, so a test has to Pump before it can see an event or a
// package.
class NxTcpNetworkTest : public testing::Test {
 protected:
  void SetUp() override {
    network.OnConnect = [this](NxNetworkBase&, int result, const std::string&) {
      events.push_back(result);
      // Once false it stays false, so one check at the end of a test covers every callback before
      // it.
      onMain = onMain && std::this_thread::get_id() == main;
    };
    // Connect results and close reasons share one list: events[0] is the connect, and a later
    // close becomes events[1].
    network.OnClosed = network.OnConnect;
    network.ReceivePkgHandle = [this](std::span<const std::uint8_t> p) {
      // The span is only a view of the received bytes, so they are copied.
      packages.emplace_back(p.begin(), p.end());
      onMain = onMain && std::this_thread::get_id() == main;
    };
    network.SetHostPort("127.0.0.1", listener.port());
    network.Connect();
    server = listener.Accept();
    ASSERT_TRUE(Pump([&] { return !events.empty(); }));
    ASSERT_EQ(events[0], NxNetworkBase::CONNECTED_OK);
  }
  bool Pump(const std::function<bool()>& condition) {
    return TestGameServer::WaitUntil(
        [&] {
          network.UpdateNetwork();
          return condition();
        },
        5000);
  }

  Listener listener;
  Socket server;
  NxTcpNetwork network{65536, 65536, false};
  std::vector<int> events;
  std::vector<std::string> packages;
  const std::thread::id main = std::this_thread::get_id();
  bool onMain = true;
};

TEST_F(NxTcpNetworkTest, SplitReadsEmptyPackagesAndWhatGoesOut) {
  std::string third = Le(5, "three");
  // Sends 7 + 4 + 6 = 17 bytes. The last 6 are the third frame's length and "th", so two packages
  // are complete and the third lacks 3 of its 5 payload bytes.
  listener.Write(server, Le(3, "one") + Le(0, "") + third.substr(0, 6));
  ASSERT_TRUE(Pump([&] { return packages.size() == 2; }));
  // The length prefix is stripped, and a length of 0 is delivered as an empty package rather than
  // skipped.
  EXPECT_EQ(packages, (std::vector<std::string>{"one", ""}));
  listener.Write(server, third.substr(6));
  ASSERT_TRUE(Pump([&] { return packages.size() == 3; }));
  EXPECT_EQ(packages[2], "three");

  std::string out = Le(2, "hi");
  // Sending adds no prefix: the caller supplies the whole frame, here 4 + 2 = 6 bytes.
  network.SendMessage(StreamBufferPool::DeepCopy(std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size())));
  char in[16] = {};
  ASSERT_EQ(::recv(server.fd(), in, sizeof in, 0), 6);
  EXPECT_EQ(std::string(in, 6), out) << "sent unchanged";
  EXPECT_TRUE(onMain);
}

TEST_F(NxTcpNetworkTest, ALengthOutOfRangeClosesTheLinkInsteadOfWaiting) {
  NetLog::SetSink([](NetLog::Kind, std::string_view) {});
  // -1 goes out as four FF bytes. No amount of further data could complete such a frame, so the
  // link must close.
  listener.Write(server, Le(-1, "x"));
  ASSERT_TRUE(Pump([&] { return events.size() == 2; }));
  EXPECT_EQ(events[1], NxNetworkBase::NETWORK_FAILED);
  NetLog::SetSink(nullptr);
}

TEST_F(NxTcpNetworkTest, ALengthBeyondTheBufferClosesTheLink) {
  NetLog::SetSink([](NetLog::Kind, std::string_view) {});
  // 65536 is the size the fixture gives the network's constructor; with its prefix this frame
  // would take 65540 bytes.
  listener.Write(server, Le(65536, "y"));
  ASSERT_TRUE(Pump([&] { return events.size() == 2; }));
  EXPECT_EQ(events[1], NxNetworkBase::NETWORK_FAILED);
  EXPECT_TRUE(packages.empty());
  NetLog::SetSink(nullptr);
}

TEST(NxTcpNetworkConnect, ARefusedConnectIsAnEventOnTheMainThread) {
  Socket unused = Socket::Tcp(AF_INET);
  // Bound but never listening: the port stays reserved, so no other program can take it, and a
  // connect to it is refused.
  unused.Bind(*EndPoint::Parse("127.0.0.1", 0));
  NxTcpNetwork network(4096, 4096, false);
  std::vector<int> events;
  network.OnConnect = [&](NxNetworkBase&, int result, const std::string&) { events.push_back(result); };
  network.SetHostPort("127.0.0.1", unused.LocalEndPoint()->port());
  network.Connect();
  // Even a quick refusal is not reported from inside Connect; it waits for UpdateNetwork.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(TestGameServer::WaitUntil(
      [&] {
        network.UpdateNetwork();
        return !events.empty();
      },
      5000));
  EXPECT_EQ(events, std::vector<int>{NxNetworkBase::NETWORK_FAILED});
  std::string host;
  int family = 0;
  // A host name comes back unchanged, with the family set to AF_INET.
  IPv6SupportMidleware::getIPType("game.test", 1, host, family);
  EXPECT_EQ(host, "game.test");
  EXPECT_EQ(family, AF_INET);
}

// Builds a package as Transporter frames it: a first byte of 4, then a three-byte big-endian body
// length, unlike the little-endian Le. "ab" becomes 04 00 00 02 and the two letters.
std::string Package(std::string_view body) {
  std::string out = {char(4), char(body.size() >> 16), char(body.size() >> 8), char(body.size())};
  return out + std::string(body);
}

TEST(Transporter, TcpPackagesAndTheDisconnectReachTheMainThread) {
  std::vector<std::string> console;
  std::mutex lock;
  NetLog::SetSink([&](NetLog::Kind, std::string_view text) {
    std::lock_guard hold(lock);
    console.emplace_back(text);
  });
  Listener listener;
  Socket socket = Socket::Tcp(AF_INET);
  ASSERT_TRUE(socket.Connect(*EndPoint::Parse("127.0.0.1", listener.port())));
  Socket server = listener.Accept();
  std::vector<std::string> packages;
  const auto main = std::this_thread::get_id();
  bool onMain = true, lost = false;
  Transporter transporter(
      std::move(socket),
      [&](std::span<const std::uint8_t> p) {
        packages.emplace_back(p.begin(), p.end());
        onMain = onMain && std::this_thread::get_id() == main;
      },
      nullptr, true, std::nullopt);
  // Becomes true only if the handler runs on the main thread; a call from another thread leaves it
  // false and the wait below times out.
  transporter.onDisconnect = [&] { lost = std::this_thread::get_id() == main; };
  transporter.start();
  // start() is already receiving, so this second call does nothing but log the one line checked
  // below.
  transporter.receive();
  {
    std::lock_guard hold(lock);
    EXPECT_EQ(console, std::vector<std::string>{"==========================重复调用receive"});
  }
  std::string two = Package("ab") + Package("cde");
  // The split falls inside the first body: 4 header bytes and "a" come first, then "b" and the
  // whole second package.
  listener.Write(server, two.substr(0, 5));
  listener.Write(server, two.substr(5));
  auto update = [&](const std::function<bool()>& condition) {
    return TestGameServer::WaitUntil(
        [&] {
          transporter.Update();
          return condition();
        },
        5000);
  };
  ASSERT_TRUE(update([&] { return packages.size() == 2; }));
  // Transporter hands over the header with the body, where NxTcpNetwork gives the payload alone.
  EXPECT_EQ(packages[0], Package("ab"));
  EXPECT_EQ(packages[1], Package("cde"));
  EXPECT_TRUE(onMain);
  std::string out = Package("up");
  transporter.send(std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
  char in[16] = {};
  EXPECT_EQ(::recv(server.fd(), in, sizeof in, 0), 6);
  server.Close();
  EXPECT_TRUE(update([&] { return lost; }));
  // The sink refers to the local console and lock, so it is removed before they go out of scope.
  NetLog::SetSink(nullptr);
}

TEST(Transporter, KcpAgainstTheGoPeer) {
  NetTest::ChildProcess peer(std::vector<std::string>{FIGHTCORE_BINARY_DIR "/bin/kcp-peer", "echo"});
  auto line = peer.WaitForLine("listening ", 10000);
  ASSERT_TRUE(line);
  std::string address = line->substr(std::string("listening ").size());
  // Searching from the end splits at the port's colon even if the host contains colons itself.
  auto colon = address.rfind(':');
  EndPoint end = *EndPoint::Parse(address.substr(0, colon), std::stoi(address.substr(colon + 1)));
  Kcp kcp(123123, 1);
  kcp.WndSize(64, 64);
  kcp.NoDelay(1, 10, 2, 1);
  kcp.SetMtu(512);
  Socket socket = Socket::Udp(AF_INET);
  socket.Bind(*EndPoint::Parse("127.0.0.1", 0));
  std::vector<std::string> packages;
  Transporter transporter(
      std::move(socket), [&](std::span<const std::uint8_t> p) { packages.emplace_back(p.begin(), p.end()); }, &kcp,
      false, end);
  transporter.start();
  std::string big(3000, 'k');
  // One send carries 9 + 3004 = 3013 bytes, 7 segments of at most 488. The receiver has to join
  // them again and find both package borders.
  std::string out = Package("small") + Package(big);
  transporter.send(std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()));
  std::uint32_t clock = 0;
  bool done = TestGameServer::WaitUntil(
      [&] {
        // KCP sends and resends only as its clock moves, so it is updated in every round, 10 ms at
        // a time, before received packages are handed out.
        transporter.KcpUpdate(clock += 10);
        transporter.Update();
        return packages.size() == 2;
      },
      5000);
  ASSERT_TRUE(done);
  EXPECT_EQ(packages[0], Package("small"));
  EXPECT_EQ(packages[1], Package(big));
  transporter.close();
  peer.CloseInput();
}

}  // namespace
