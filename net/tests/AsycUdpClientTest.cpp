// The TCP-plus-UDP client against a small server on loopback: the token echo, data both ways,
// pings either way, the keep-alive, the counters, strangers' datagrams, and disconnecting.
#include "net/AsycUdpClient.h"

#include "net/tests/support/TestGameServer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Net::AsycUdpClient;
using Networks::EndPoint;
using Networks::Socket;
using NetTest::TestGameServer;
using Bytes = std::vector<std::uint8_t>;

// Accepts one TCP client and writes the token "tokn"; takes datagrams on its UDP port, recording
// them and their sender; answers pings when told to.
class PairServer {
 public:
  PairServer() {
    tcp = Socket::Tcp(AF_INET);
    tcp.Bind(*EndPoint::Parse("127.0.0.1", 0));
    ::listen(tcp.fd(), 4);
    udp = Socket::Udp(AF_INET);
    udp.Bind(*EndPoint::Parse("127.0.0.1", 0));
    thread = std::thread([this] { Run(); });
  }
  ~PairServer() {
    stop = true;
    thread.join();
  }
  int tcpPort() const { return tcp.LocalEndPoint()->port(); }
  int udpPort() const { return udp.LocalEndPoint()->port(); }
  std::vector<Bytes> Datagrams() {
    std::lock_guard hold(lock);
    return datagrams;
  }
  void SendTo(Bytes datagram) {
    std::lock_guard hold(lock);
    ::sendto(udp.fd(), datagram.data(), datagram.size(), 0, peer.addr(), peer.length());
  }
  EndPoint Peer() {
    std::lock_guard hold(lock);
    return peer;
  }
  void CloseTcp() {
    std::lock_guard hold(lock);
    conn.Close();
  }

  std::atomic<bool> answerPings{true};
  std::atomic<int> aliveBytes{0};

 private:
  void Run() {
    while (!stop) {
      pollfd polls[3] = {{tcp.fd(), POLLIN, 0}, {udp.fd(), POLLIN, 0}, {-1, POLLIN, 0}};
      {
        std::lock_guard hold(lock);
        polls[2].fd = conn.fd();
      }
      if (::poll(polls, 3, 10) <= 0) continue;
      if (polls[0].revents) {
        std::lock_guard hold(lock);
        conn = Socket(::accept(tcp.fd(), nullptr, nullptr));
        ::send(conn.fd(), "tokn", 4, MSG_NOSIGNAL);
      }
      if (polls[1].revents) {
        std::uint8_t buffer[2048];
        sockaddr_storage from;
        socklen_t length = sizeof from;
        ssize_t n = ::recvfrom(udp.fd(), buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0) continue;
        std::lock_guard hold(lock);
        peer = EndPoint::FromSockaddr(reinterpret_cast<sockaddr*>(&from), length);
        datagrams.emplace_back(buffer, buffer + n);
        if (n == 1 && buffer[0] == 255 && answerPings)
          ::sendto(udp.fd(), buffer, 1, 0, peer.addr(), peer.length());
      }
      if (polls[2].fd >= 0 && polls[2].revents) {
        char byte[64];
        std::lock_guard hold(lock);
        ssize_t n = ::recv(conn.fd(), byte, sizeof byte, MSG_DONTWAIT);
        if (n > 0) aliveBytes += int(n);
        if (n == 0) conn.Close();
      }
    }
  }

  Socket tcp, udp, conn;
  EndPoint peer;
  std::mutex lock;
  std::vector<Bytes> datagrams;
  std::atomic<bool> stop{false};
  std::thread thread;
};

class AsycUdpClientTest : public testing::Test {
 protected:
  AsycUdpClientTest() {
    client.OnConnect.add([this] { ++connects; });
    client.OnDisconnect.add([this] { ++disconnects; });
    client.OnMessage.add([this](const Bytes& b) { messages.push_back(b); });
    client.OnPing.add([this](std::int32_t ms) { pings.push_back(ms); });
  }
  void ConnectTo(PairServer& server) {
    int before = connects;
    client.Connect("127.0.0.1", server.tcpPort(), server.udpPort());
    ASSERT_TRUE(TestGameServer::WaitUntil([&] { return client.Connected() && connects == before + 1; }, 5000));
  }
  bool UpdateUntil(const std::function<bool()>& condition) {
    return TestGameServer::WaitUntil(
        [&] {
          client.Update();
          return condition();
        },
        5000);
  }

  AsycUdpClient client;
  std::atomic<int> connects{0}, disconnects{0};
  std::vector<Bytes> messages;  // owner's thread
  std::vector<std::int32_t> pings;  // the receive thread writes, read after Pinging() clears
};

TEST_F(AsycUdpClientTest, TheTokenComesBackAsTheFirstDatagramThenDataFlowsBothWays) {
  PairServer server;
  server.answerPings = false;  // the client answers the server's ping: two answering ends never stop
  ConnectTo(server);
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return !server.Datagrams().empty(); }, 5000));
  EXPECT_EQ(server.Datagrams()[0], (Bytes{'t', 'o', 'k', 'n'}));

  AsycUdpClient::UpBytes();
  std::int32_t upTotal = AsycUdpClient::UpBytesTotal();
  client.Send({1, 2, 3});
  client.Send({4, 5});
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Datagrams().size() == 3; }, 5000));
  EXPECT_EQ(server.Datagrams()[1], (Bytes{1, 2, 3}));
  EXPECT_EQ(server.Datagrams()[2], (Bytes{4, 5}));
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return AsycUdpClient::UpBytesTotal() == upTotal + 5; }, 5000));
  EXPECT_EQ(AsycUdpClient::UpBytes(), 5);
  EXPECT_EQ(AsycUdpClient::UpBytes(), 0);

  // The peer's ping is answered at once and is no message; another one-byte datagram is one.
  server.SendTo({255});
  server.SendTo({7});
  ASSERT_TRUE(UpdateUntil([&] { return !messages.empty(); }));
  EXPECT_EQ(messages, std::vector<Bytes>{Bytes{7}});
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Datagrams().size() == 4; }, 5000));
  EXPECT_EQ(server.Datagrams()[3], Bytes{255});

  // A stranger's datagram never reaches the client: its socket is connected to the server.
  Socket stranger = Socket::Udp(AF_INET);
  EndPoint clientEnd = server.Peer();
  ::sendto(stranger.fd(), "\x09\x09", 2, 0, clientEnd.addr(), clientEnd.length());
  server.SendTo({8});
  ASSERT_TRUE(UpdateUntil([&] { return messages.size() == 2; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  client.Update();
  EXPECT_EQ(messages, (std::vector<Bytes>{Bytes{7}, Bytes{8}}));
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.aliveBytes >= 1; }, 3000)) << "the keep-alive";
}

TEST_F(AsycUdpClientTest, APingIsAnsweredInWholeMillisecondsAndNotRepeatedWhileUnderWay) {
  PairServer server;
  server.answerPings = false;
  ConnectTo(server);
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Datagrams().size() == 1; }, 5000));
  client.Ping();
  EXPECT_TRUE(client.Pinging());
  client.Ping();  // under way: nothing sent
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  server.SendTo({255});
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return !client.Pinging(); }, 5000));
  EXPECT_EQ(server.Datagrams().size(), 2u);
  ASSERT_EQ(pings.size(), 1u);
  EXPECT_GE(pings[0], 30);
  EXPECT_LT(pings[0], 5000);
  EXPECT_GE(AsycUdpClient::Ping(*EndPoint::Parse("127.0.0.1", server.udpPort())), 0);
}

TEST_F(AsycUdpClientTest, DisconnectRaisesOnceAndTheServerEndingTheStreamDisconnects) {
  PairServer server;
  ConnectTo(server);
  client.Connect("127.0.0.1", server.tcpPort(), server.udpPort());  // connected: nothing
  client.Disconnect();
  client.Disconnect();
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(client.Connected());
  EXPECT_THROW(client.Connect("localhost", 1, 2), std::invalid_argument);

  PairServer other;
  ConnectTo(other);
  other.CloseTcp();
  EXPECT_TRUE(TestGameServer::WaitUntil([&] { return disconnects == 2; }, 5000));
  client.Dispose();  // joins the threads
  EXPECT_FALSE(client.Connected());
}

TEST_F(AsycUdpClientTest, AFailedConnectIsReportedAndLeavesTheClientDisconnected) {
  Socket closed = Socket::Tcp(AF_INET);
  closed.Bind(*EndPoint::Parse("127.0.0.1", 0));
  std::atomic<int> failures{0};
  client.OnException.add([&](const std::exception&) { ++failures; });
  client.Connect("127.0.0.1", closed.LocalEndPoint()->port(), 9);
  EXPECT_TRUE(TestGameServer::WaitUntil([&] { return failures == 1; }, 5000));
  EXPECT_FALSE(client.Connected());
}

}  // namespace
