// The threaded transporter over TCP, plain UDP and KCP against the test game server: whole
// packages both ways, connection events, closing with threads blocked, handler failures.
#include "net/transport/NetLog.h"
#include "net/codec/PackageProtocol.h"
#include "net/tests/support/ClientLink.h"
#include "net/tests/support/TestGameServer.h"

#include "net/buffer/StreamBufferPool.h"
#include "net/codec/CodecError.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace NetTest;
using namespace Networks;
using Clock = std::chrono::steady_clock;

// Runs transporters through whole sessions on loopback sockets and compares what arrives with what
// was sent. The transporter's threads do the socket work, but packages and events reach a test
// only when it calls Frame(), PumpUntil() or Update(), so tests can choose what is still waiting
// at a given moment. The event for the connection comes first, which puts the reason for a close
// at index 1. Bodies are computed from their index, so the expected bytes can be built again after
// sending. Some tests replace the game server with bare sockets, to look at exact bytes or to
// leave the client blocked.
std::string Body(std::size_t index, std::size_t size) {
  std::string body(size, '\0');
  // Each byte is cut to 8 bits: body 2 starts 26, 27, 28. Neighbouring bodies start 13 apart, so
  // swapped packages and shifted bytes both show.
  for (std::size_t i = 0; i < size; ++i) body[i] = char(index * 13 + i);
  return body;
}

// Network errors recorded while it lives.
class ErrorLog {
 public:
  ErrorLog() {
    // The sink is shared by the whole process and points to this object, so the destructor removes
    // it before the members go.
    NetLog::SetSink([this](NetLog::Kind kind, std::string_view text) {
      std::lock_guard hold(lock_);
      (kind == NetLog::Kind::Error ? errors_ : console_).emplace_back(text);
    });
  }
  ~ErrorLog() { NetLog::SetSink(nullptr); }
  // Returns a copy made under the lock, so the caller can go through it while other threads keep
  // logging.
  std::vector<std::string> errors() {
    std::lock_guard hold(lock_);
    return errors_;
  }
  std::vector<std::string> console() {
    std::lock_guard hold(lock_);
    return console_;
  }

 private:
  std::mutex lock_;
  std::vector<std::string> errors_, console_;
};

TEST(TcpTransport, CarriesWholePackagesBothWays) {
  TestGameServer server(TestGameServer::Echo());
  auto link = ClientLink::Tcp(server.endPoint());
  link->transporter().start();
  // 0 to 5 lie around the length of the 4-byte head. 65538 is 0x010002, which needs all three
  // length bytes of the head, and the largest bodies are far more than one read returns.
  std::vector<std::size_t> sizes = {0, 1, 3, 4, 5, 1000, 65538, 1 << 20, 3 << 20};
  std::mt19937 random(1);
  for (int i = 0; i < 2000; ++i) sizes.push_back(random() % 3000);
  for (std::size_t i = 0; i < sizes.size(); ++i) link->SendPackage(Body(i, sizes[i]));
  ASSERT_TRUE(link->PumpUntil([&] { return link->packages.size() >= sizes.size(); }, 20000));
  // Fatal on the first mismatch, since one lost package would make all the later ones differ too.
  for (std::size_t i = 0; i < sizes.size(); ++i) ASSERT_EQ(link->packages[i], Body(i, sizes[i])) << i;
  ASSERT_FALSE(link->events.empty());
  EXPECT_EQ(link->events[0].result, NxNetworkBase::CONNECTED_OK);
  EXPECT_EQ(link->events[0].msg, "Connect successfully");
  EXPECT_TRUE(link->transporter().IsConnect());
}

TEST(TcpTransport, AWaitForPackagesEndsWhenOneArrivesOrTheTimeIsUp) {
  TestGameServer server(TestGameServer::Echo());
  auto link = ClientLink::Tcp(server.endPoint());
  link->transporter().start();
  // Nothing has been sent yet, so the time has to run out. The event for the connection does not
  // count as a package.
  EXPECT_FALSE(link->transporter().WaitForPackages(std::chrono::milliseconds(20)));
  link->SendPackage("echo");
  ASSERT_TRUE(link->transporter().WaitForPackages(std::chrono::seconds(10)));
  // The wait only reports that a package is there. Frame() takes it out, so the wait of 0 ms below
  // finds nothing.
  link->Frame();
  ASSERT_EQ(link->packages, std::vector<std::string>{"echo"});
  EXPECT_FALSE(link->transporter().WaitForPackages(std::chrono::milliseconds(0)));
}

TEST(TcpTransport, TheServerClosingRaisesMinusThree) {
  TestGameServer server;
  auto link = ClientLink::Tcp(server.endPoint());
  link->transporter().start();
  // A TCP client can be connected before the server has accepted it. Closing earlier might find no
  // client to close.
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Clients() == 1; }, 5000));
  server.CloseClients();
  ASSERT_TRUE(link->PumpUntil([&] { return link->events.size() == 2; }, 5000));
  EXPECT_EQ(link->events[1].result, NxNetworkBase::RECEIVE_CLOSED);
  // Zero bytes from a read is how TCP reports that the peer has closed in an orderly way.
  EXPECT_EQ(link->events[1].msg, "receive from server 0 bytes,closed it");
  EXPECT_FALSE(link->transporter().IsConnect());
}

TEST(TcpTransport, PackagesWaitingWhenTheLinkClosedAreNotDelivered) {
  TestGameServer server;
  auto link = ClientLink::Tcp(server.endPoint());
  link->transporter().start();
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Clients() == 1; }, 5000));
  server.Send(PackageType::PKG_DATA, "late");
  server.CloseClients();
  // WaitUntil does not run the link's frames, unlike PumpUntil, so "late" cannot be delivered
  // before the link is seen as closed.
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return !link->transporter().IsConnect(); }, 5000));
  link->PumpUntil([&] { return link->events.size() == 2; }, 5000);
  EXPECT_TRUE(link->packages.empty());
}

// A server that accepts and then never reads, so the client's send thread ends up blocked.
class SilentServer {
 public:
  // There is no accept() here: the kernel completes the connection from the listen backlog, and
  // nobody reads the bytes that follow. The address is read after Bind because port 0 lets the
  // system choose.
  SilentServer() : listen_(Socket::Tcp(AF_INET)) {
    listen_.Bind(*EndPoint::Parse("127.0.0.1", 0));
    ::listen(listen_.fd(), 1);
    endPoint_ = *listen_.LocalEndPoint();
  }
  EndPoint endPoint() const { return endPoint_; }

 private:
  Socket listen_;
  EndPoint endPoint_;
};

TEST(TcpTransport, ClosingWakesThreadsBlockedInAReadAndASend) {
  SilentServer server;
  auto link = ClientLink::Tcp(server.endPoint());
  link->transporter().start();
  // 64 MB cannot fit in the socket buffers of a peer that never reads.
  for (int i = 0; i < 64; ++i) link->SendPackage(std::string(1 << 20, 'x'));
  // Gives the send thread time to fill the socket buffers and block. The receive thread is blocked
  // already, as this server sends nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto started = Clock::now();
  link->transporter().close();
  // close() has to wake both threads to finish. Waiting for the peer instead would take without
  // end.
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
  link->Frame();
  ASSERT_EQ(link->events.size(), 2u);
  EXPECT_EQ(link->events[1].result, NxNetworkBase::CLOSED_BY_CLIENT);
  EXPECT_EQ(link->events[1].msg, "Disconnected!");
  link->transporter().close();
  link->Frame();
  EXPECT_EQ(link->events.size(), 2u) << "a second close raises nothing";
}

TEST(TcpTransport, AClosedTransporterCarriesANewSocketAgain) {
  TestGameServer kcpServer(TestGameServer::Echo(TestGameServer::Link::Kcp)), tcpServer(TestGameServer::Echo());
  auto link = ClientLink::Kcp(kcpServer.endPoint());
  auto& transporter = link->transporter();
  // Init installs a new handler, so from round 1 on this one fills link->packages, leaving out the
  // 4 bytes of the head. Round 0 still uses the handler of ClientLink.
  auto handler = [&](std::span<const std::uint8_t> package) {
    link->packages.emplace_back(reinterpret_cast<const char*>(package.data()) + 4, package.size() - 4);
  };
  // KCP first, then a TCP socket, then another: each round's link is a link of its own kind.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round > 0) {
      // The old link is closed before Init gives the transporter another socket.
      transporter.close();
      Socket socket = Socket::Tcp(AF_INET);
      ASSERT_TRUE(socket.Connect(tcpServer.endPoint()));
      transporter.Init(std::move(socket), handler, "127.0.0.1", nullptr, true, std::nullopt, false);
    }
    transporter.start();
    link->SendPackage("round " + std::to_string(round));
    // The count grows by one each round, so a package of an earlier link delivered twice would
    // show in the check of the last one.
    ASSERT_TRUE(link->PumpUntil([&] { return link->packages.size() == std::size_t(round) + 1; }, 5000));
    EXPECT_EQ(link->packages.back(), "round " + std::to_string(round));
    EXPECT_TRUE(transporter.IsConnect());
  }
}

TEST(TcpTransport, AnIdleLinkUsesNoProcessorTime) {
  TestGameServer server;
  auto link = ClientLink::Tcp(server.endPoint());
  link->transporter().start();
  auto cpu = [] {
    rusage usage;
    // Counts user and system time of the whole process, so every thread in it is included.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec + usage.ru_stime.tv_sec * 1000000L +
           usage.ru_stime.tv_usec;
  };
  long before = cpu();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // 60000 of 300000 microseconds is a fifth of one core. A single thread spinning instead of
  // blocking would use nearly all of it.
  EXPECT_LT(cpu() - before, 60000) << "microseconds of processor time in 300 ms of idling";
}

TEST(TcpTransport, AFailingHandlerDropsTheRestOfItsFrame) {
  ErrorLog log;
  TestGameServer server;
  auto link = ClientLink::Tcp(server.endPoint());
  std::vector<std::string> handled;
  // Replaced before start(), so no package can reach the earlier handler.
  link->transporter().ReceivePkgHandle = [&](std::span<const std::uint8_t> package) {
    std::string body(reinterpret_cast<const char*>(package.data()) + 4, package.size() - 4);
    if (body == "bad") throw std::runtime_error("no good");
    handled.push_back(body);
  };
  link->transporter().start();
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Clients() == 1; }, 5000));
  std::string three;
  // Each head is a type byte and three length bytes, highest first: "one" becomes 4, 0, 0, 3, 'o',
  // 'n', 'e'.
  for (const char* body : {"one", "bad", "three"}) three += std::string{4, 0, 0, char(std::strlen(body))} + body;
  server.SendRaw(three);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // all three arrive before the frame
  link->Frame();
  // "three" had arrived as well, but the exception from "bad" ended the frame and it was dropped
  // with it.
  EXPECT_EQ(handled, std::vector<std::string>{"one"});
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0], "Got the fucking exception :no good\n");
  server.Send(PackageType::PKG_DATA, "next");
  ASSERT_TRUE(link->PumpUntil([&] { return handled.size() == 2; }, 5000));
  EXPECT_EQ(handled[1], "next") << "the next frame goes on";
}

TEST(UdpTransport, SendsEachPackageAsOneDatagram) {
  Socket server = Socket::Udp(AF_INET);
  server.Bind(*EndPoint::Parse("127.0.0.1", 0));
  EndPoint at = *server.LocalEndPoint();
  auto link = std::make_unique<QVTransporterSSL>(1048576, 1048576);
  std::vector<std::string> received;
  Socket client = Socket::Udp(AF_INET);
  // Bound explicitly so that the client's address is known and both sockets below can send to it.
  client.Bind(*EndPoint::Parse("127.0.0.1", 0));
  EndPoint from = *client.LocalEndPoint();
  // A datagram link passes false and the server's address, where the TCP sockets in these tests
  // pass true and no address.
  link->Init(
      std::move(client),
      [&](std::span<const std::uint8_t> p) { received.emplace_back(reinterpret_cast<const char*>(p.data()), p.size()); },
      "127.0.0.1", nullptr, false, at, false);
  link->start();
  link->send(PackageProtocol::encode(PackageType::PKG_HEARTBEAT));
  link->send(PackageProtocol::encode(PackageType::PKG_DATA, std::vector<std::uint8_t>{'h', 'i'}));
  char datagram[64];
  // One recv returns one datagram, so the sizes show the packages were not joined: 4 is a head
  // alone, 6 is a head and "hi".
  ASSERT_EQ(::recv(server.fd(), datagram, sizeof datagram, 0), 4);
  ASSERT_EQ(::recv(server.fd(), datagram, sizeof datagram, 0), 6);
  EXPECT_EQ(std::string(datagram + 4, 2), "hi");

  // Only the server's datagrams are taken.
  Socket stranger = Socket::Udp(AF_INET);
  // Sent before the real reply, so if it were taken it would be in the list by the time the reply
  // is.
  const char fake[] = {4, 0, 0, 1, 'x'};
  ::sendto(stranger.fd(), fake, sizeof fake, 0, from.addr(), from.length());
  const char reply[] = {4, 0, 0, 2, 'o', 'k'};
  ::sendto(server.fd(), reply, sizeof reply, 0, from.addr(), from.length());
  ASSERT_TRUE(TestGameServer::WaitUntil(
      [&] {
        link->Update();
        return !received.empty();
      },
      5000));
  // Another wait and update give a datagram that comes late the chance to appear before the count
  // is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  link->Update();
  ASSERT_EQ(received.size(), 1u);
  // This handler stores the package with its head, so it is compared with all 6 bytes of the
  // reply.
  EXPECT_EQ(received[0], std::string(reply, sizeof reply));
  link->close();
}

TEST(KcpTransport, RefusesAPackageOfTooManyFragments) {
  TestGameServer server(TestGameServer::Echo(TestGameServer::Link::Kcp));
  auto link = ClientLink::Kcp(server.endPoint());
  link->transporter().start();
  // 127 fragments of 488 bytes hold 61976. Less the 4 bytes of the head, the longest body is
  // 61972, and this one is 61973.
  std::string tooLarge(127 * 488 - 4 + 1, 'x');  // with its head one byte more than 127 fragments hold
  EXPECT_THROW(link->SendPackage(tooLarge), std::length_error);
  link->SendPackage(std::string(127 * 488 - 4, 'y'));
  // The first package to arrive must be the allowed one. Fragments left behind by the refused one
  // would come before it.
  ASSERT_TRUE(link->PumpUntil([&] { return !link->packages.empty(); }, 10000));
  EXPECT_EQ(link->packages[0].size(), 127u * 488 - 4) << "the refused package was not sent";
}

TEST(KcpTransport, EachInstanceTalksThroughItsOwnTransporter) {
  // A battle link and a latency probe at once: neither gets the other's datagrams.
  TestGameServer battle(TestGameServer::Game(TestGameServer::Link::Kcp));
  TestGameServer probe(TestGameServer::Game(TestGameServer::Link::Kcp));
  auto first = ClientLink::Kcp(battle.endPoint());
  auto second = ClientLink::Kcp(probe.endPoint());
  first->transporter().start();
  second->transporter().start();
  for (int i = 0; i < 20; ++i) {
    first->SendPackage("battle " + std::to_string(i));
    second->SendPackage("probe " + std::to_string(i));
  }
  // Compares for exactly 20: a package that strayed to the other server would leave one count
  // short and the other too high.
  auto arrived = [](TestGameServer& s) { return s.Count(PackageType::PKG_DATA) == 20; };
  ASSERT_TRUE(TestGameServer::WaitUntil(
      [&] {
        // Both links are run by hand in each turn, because PumpUntil serves only one.
        first->Frame();
        second->Frame();
        return arrived(battle) && arrived(probe);
      },
      10000));
  for (auto& p : battle.Packages()) EXPECT_EQ(p.body.rfind("battle", 0), 0u) << p.body;
  for (auto& p : probe.Packages()) EXPECT_EQ(p.body.rfind("probe", 0), 0u) << p.body;
}

TEST(KcpTransport, ClosingStopsTheLinkAndFurtherSendsAreDropped) {
  TestGameServer server(TestGameServer::Echo(TestGameServer::Link::Kcp));
  auto link = ClientLink::Kcp(server.endPoint());
  link->transporter().start();
  link->SendPackage("before");
  // Waiting for the echo before closing fixes the count at 1, so any later package would be
  // noticed.
  ASSERT_TRUE(link->PumpUntil([&] { return link->packages.size() == 1; }, 5000));
  link->transporter().close();
  link->SendPackage("after");  // the instance is no longer the transporter's: nothing happens
  link->Frame();
  EXPECT_EQ(link->events.back().result, NxNetworkBase::CLOSED_BY_CLIENT);
  EXPECT_EQ(link->packages.size(), 1u);
}

// A loopback listener that takes one connection and keeps every byte it reads, up to `expected`
// bytes or 20 seconds.
class ByteSink {
 public:
  explicit ByteSink(std::size_t expected) : listener_(Socket::Tcp(AF_INET)) {
    auto local = EndPoint::Parse("127.0.0.1", 0);
    // Non-fatal checks, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(listener_.Bind(*local));
    EXPECT_EQ(::listen(listener_.fd(), 1), 0);
    endPoint_ = *listener_.LocalEndPoint();
    // Started last, when the listener and the address are ready and all members, bytes_ among
    // them, have been built.
    reader_ = std::thread([this, expected] {
      Socket conn(::accept(listener_.fd(), nullptr, nullptr));
      std::vector<char> chunk(1 << 16);
      // The 20 seconds start when a client has connected. accept() itself has no time limit, so a
      // test must connect a link to its sink.
      auto until = Clock::now() + std::chrono::seconds(20);
      while (bytes_.size() < expected && Clock::now() < until) {
        pollfd wait{conn.fd(), POLLIN, 0};
        // Waking every 100 ms lets the loop look at the deadline even when no bytes come.
        if (::poll(&wait, 1, 100) <= 0) continue;
        ssize_t n = ::recv(conn.fd(), chunk.data(), chunk.size(), 0);
        // 0 means the peer has closed and a negative value is an error. Both end the reading with
        // what has come so far.
        if (n <= 0) break;
        bytes_.append(chunk.data(), std::size_t(n));
      }
    });
  }
  ~ByteSink() {
    // The thread uses the members, so it must end before they do. After Wait() it is no longer
    // joinable and there is nothing to do.
    if (reader_.joinable()) reader_.join();
  }
  const EndPoint& endPoint() const { return endPoint_; }
  // May be called once, as a second join would throw. Joining first means bytes_ can be read
  // without a lock, and the reference holds as long as the sink lives.
  const std::string& Wait() {
    reader_.join();
    return bytes_;
  }

 private:
  Socket listener_;
  EndPoint endPoint_;
  std::thread reader_;
  std::string bytes_;
};

// Only a view: the string must outlive its use. A temporary passed in a call lasts to the end of
// that full expression.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Bodies sent from their own memory (a pooled array handed over, or bytes shared by many sends)
// put on the wire exactly the bytes of whole encoded packages, whatever the split of the writes.
TEST(TcpTransport, BodiesSentWithoutACopyPutTheEncodedPackagesOnTheWire) {
  struct Case {
    const char* name;
    std::vector<std::size_t> sizes;
  };
  std::vector<std::size_t> many;
  std::mt19937 random(7);
  // Every fifth body is empty, so heads without a body occur among packages of up to 1999 bytes.
  for (int i = 0; i < 3000; ++i) many.push_back(i % 5 == 0 ? 0 : random() % 2000);
  const std::vector<Case> cases = {
      {"empty", {0}},
      {"small", {1, 3, 4, 5, 60}},
      {"large", {1 << 20, (3 << 20) + 7, PackageProtocol::MAX_BODY_LENGTH}},
      {"many", many},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole packages go between the split ones, as the heartbeat and the handshake send them.
    auto heartbeatAfter = [](std::size_t i) { return i % 7 == 3; };
    std::string expected;
    auto expect = [&](const PooledBuffer& package) { expected.append(reinterpret_cast<const char*>(package.data()), package.size()); };
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      // The reference bytes come from encoding each package whole. The type runs from 1 to 6, so a
      // head put on the wrong body shows as well.
      expect(PackageProtocol::encode(PackageType(1 + i % 6), Bytes(Body(i, c.sizes[i]))));
      if (heartbeatAfter(i)) expect(PackageProtocol::encode(PackageType::PKG_HEARTBEAT));
    }
    ByteSink sink(expected.size());
    auto link = ClientLink::Tcp(sink.endPoint());
    link->transporter().start();
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      // This string ends with each turn while the send may still be waiting, so both calls pass
      // bytes that have an owner of their own.
      std::string body = Body(i, c.sizes[i]);
      auto type = PackageType(1 + i % 6);
      if (i % 2 == 0) {
        link->transporter().send(type, StreamBufferPool::DeepCopy(Bytes(body)));
      } else {
        link->transporter().send(type, std::make_shared<const std::vector<std::uint8_t>>(body.begin(), body.end()));
      }
      if (heartbeatAfter(i)) link->transporter().send(PackageProtocol::encode(PackageType::PKG_HEARTBEAT));
    }
    const std::string& wire = sink.Wait();
    ASSERT_EQ(wire.size(), expected.size());
    // EXPECT_EQ would print both strings on a mismatch, and these can be many megabytes long.
    EXPECT_TRUE(wire == expected);
  }
}

TEST(TcpTransport, ABodyTooLongForItsHeadIsRefusedAndNothingIsSent) {
  ByteSink sink(4);
  auto link = ClientLink::Tcp(sink.endPoint());
  link->transporter().start();
  // The error is thrown on the calling thread, before any of the package is queued.
  EXPECT_THROW(link->transporter().send(PackageType::PKG_DATA,
                                        StreamBufferPool::GetBuffer(int(PackageProtocol::MAX_BODY_LENGTH) + 1)),
               CodecError);
  // An empty heartbeat is a head alone. Anything left over from the refused package would stand
  // before these 4 bytes.
  link->transporter().send(PackageType::PKG_HEARTBEAT, PooledBuffer());
  // The length is given because the text contains zero bytes and would otherwise end after the
  // first character.
  EXPECT_EQ(sink.Wait(), std::string("\x03\0\0\0", 4));
}

// Over TLS and KCP the same sends arrive whole (they take the package in one array).
TEST(TransportBodies, SentWithoutACopyArriveOverTlsAndKcp) {
  for (auto kind : {TestGameServer::Link::Tls, TestGameServer::Link::Kcp}) {
    SCOPED_TRACE(kind == TestGameServer::Link::Tls ? "tls" : "kcp");
    QVTransporterSSL::SetCaFile(kind == TestGameServer::Link::Tls ? CertFile("ca.crt") : "");
    TestGameServer server(TestGameServer::Echo(kind));
    auto link = kind == TestGameServer::Link::Tls ? ClientLink::Tls(server.endPoint(), "localhost")
                                                  : ClientLink::Kcp(server.endPoint());
    link->transporter().start();
    // With its head, the body of 20000 takes 41 KCP fragments of 488 bytes, well within the 127
    // allowed.
    const std::vector<std::size_t> sizes = {0, 1, 60, 5000, 20000};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      std::string body = Body(i, sizes[i]);
      // Alternates between a pooled array handed over and a shared vector, so both ways of sending
      // are used on each link.
      if (i % 2 == 0) {
        link->transporter().send(PackageType::PKG_DATA, StreamBufferPool::DeepCopy(Bytes(body)));
      } else {
        link->transporter().send(PackageType::PKG_DATA,
                                 std::make_shared<const std::vector<std::uint8_t>>(body.begin(), body.end()));
      }
    }
    ASSERT_TRUE(link->PumpUntil([&] { return link->packages.size() >= sizes.size(); }, 20000));
    for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(link->packages[i], Body(i, sizes[i])) << i;
  }
  // There is no fixture here to reset the static CA file, so the test does it for those that
  // follow.
  QVTransporterSSL::SetCaFile("");
}

}  // namespace
