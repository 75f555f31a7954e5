// TLS links: certificates checked against `openssl s_server` with a test CA made at build time,
// and whole sessions through the test game server.
#include "net/transport/NetLog.h"
#include "net/tests/support/ChildProcess.h"
#include "net/tests/support/ClientLink.h"
#include "net/tests/support/TestGameServer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace NetTest;
using namespace Networks;

// Runs TLS clients against servers with good and bad certificates and checks how each attempt
// ends. The handshake takes place inside start(): a refused certificate becomes an event that
// Frame() delivers, while a connection lost midway is thrown to the caller. The CA file and the
// log sink are static settings, so the fixture sets them before each test and resets them
// afterwards. Console lines are collected under a lock because they may be logged on another
// thread than the one reading them.
class TlsLink : public testing::Test {
 protected:
  void SetUp() override {
    QVTransporterSSL::SetCaFile(CertFile("ca.crt"));
    NetLog::SetSink([this](NetLog::Kind kind, std::string_view text) {
      if (kind == NetLog::Kind::Console) {
        std::lock_guard hold(lock);
        console.emplace_back(text);
      }
    });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    NetLog::SetSink(nullptr);
    QVTransporterSSL::SetCaFile("");
  }

  std::mutex lock;
  std::vector<std::string> console;
};

// openssl s_server with one certificate, for one connection.
struct OpensslServer {
  // Port 0 lets the system choose a free port. With -naccept 1 the server ends after one
  // connection, so every link needs a server of its own.
  explicit OpensslServer(const std::string& cert)
      : process({"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", CertFile(cert + ".crt"), "-key",
                 CertFile(cert + ".key"), "-naccept", "1"}) {
    auto line = process.WaitForLine("ACCEPT", 10000);
    if (line) endPoint = *EndPoint::Parse("127.0.0.1", std::stoi(line->substr(line->rfind(':') + 1)));
  }
  ChildProcess process;
  EndPoint endPoint;
};

TEST_F(TlsLink, AcceptsOnlyACertificateOfATrustedCaForTheHostInDate) {
  // The link connects to the server's loopback address in every row. The host is only the name the
  // certificate is held to, so "other.example" is never looked up.
  struct Case {
    const char* cert;
    const char* host;
    const char* caFile;  // null: the test CA
    const char* refusal;  // null: accepted
  } cases[] = {
      {"localhost", "localhost", nullptr, nullptr},
      {"localhost", "127.0.0.1", nullptr, nullptr},
      {"localhost", "localhost", "", "unable to get local issuer certificate"},  // the system store
      {"untrusted", "localhost", nullptr, "self-signed certificate"},
      {"otherhost", "localhost", nullptr, "hostname mismatch"},
      {"localhost", "other.example", nullptr, "hostname mismatch"},
      {"expired", "localhost", nullptr, "certificate has expired"},
      // A name the certificate cannot be checked against must not leave it unchecked.
      {"localhost", "", nullptr, "no host name"},
      {"localhost", "[::1]", nullptr, "IP address mismatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cert) + " for " + c.host);
    // Set anew for each row, since an earlier one may have changed it. Null and "" differ here:
    // null takes the test CA, "" goes without it.
    QVTransporterSSL::SetCaFile(c.caFile ? c.caFile : CertFile("ca.crt"));
    OpensslServer server(c.cert);
    ASSERT_GT(server.endPoint.port(), 0) << "openssl s_server did not start";
    auto link = ClientLink::Tls(server.endPoint, c.host);
    // Drops the lines of earlier rows, so that front() and back() below belong to this attempt.
    console.clear();
    link->transporter().start();
    link->Frame();
    ASSERT_EQ(link->events.size(), 1u);
    if (!c.refusal) {
      EXPECT_EQ(link->events[0].result, NxNetworkBase::CONNECTED_OK);
      EXPECT_TRUE(link->transporter().IsConnect());
      link->SendPackage("hello over tls");
      std::string seen;
      // The text is searched for, not compared, because a package has a head before its body and
      // s_server prints lines of its own. The number of reads is bounded so that a lost package
      // fails the test instead of hanging it.
      for (int i = 0; i < 500 && seen.find("hello over tls") == std::string::npos; ++i)
        seen = server.process.ReadUntilEnd(10);
      EXPECT_NE(seen.find("hello over tls"), std::string::npos) << "s_server did not get the package";
    } else {
      EXPECT_EQ(link->events[0].result, NxNetworkBase::NETWORK_FAILED) << "a refusal is a network failure";
      EXPECT_NE(link->events[0].msg.find(c.refusal), std::string::npos) << link->events[0].msg;
      EXPECT_FALSE(link->transporter().IsConnect()) << "no threads start";
      std::lock_guard hold(lock);
      // front() and back() need a non-empty vector, hence the fatal check.
      ASSERT_GE(console.size(), 2u);
      // rfind with position 0 returns 0 only if the text starts with the prefix.
      EXPECT_EQ(console.front().rfind("Exception: ", 0), 0u);
      EXPECT_EQ(console.back(), "Authentication failed - closing the connection.");
    }
  }
}

TEST_F(TlsLink, ANewSocketHasItsCertificateCheckedAgain) {
  OpensslServer trusted("localhost"), untrusted("untrusted");
  ASSERT_GT(trusted.endPoint.port(), 0);
  ASSERT_GT(untrusted.endPoint.port(), 0);
  auto link = ClientLink::Tls(trusted.endPoint, "localhost");
  auto& transporter = link->transporter();
  transporter.start();
  link->Frame();
  ASSERT_EQ(link->events.size(), 1u);
  ASSERT_EQ(link->events[0].result, NxNetworkBase::CONNECTED_OK);
  transporter.close();
  Socket socket = Socket::Tcp(AF_INET);
  ASSERT_TRUE(socket.Connect(untrusted.endPoint));
  // The same transporter and host name are used again, so only the new certificate can cause the
  // refusal. An acceptance remembered from the first socket would show up here as a connection.
  transporter.Init(std::move(socket), [](std::span<const std::uint8_t>) {}, "localhost", nullptr, true, std::nullopt,
                   true);
  transporter.start();
  link->Frame();
  ASSERT_EQ(link->events.size(), 3u);  // connected, closed by the client, then the refusal
  EXPECT_EQ(link->events[2].result, NxNetworkBase::NETWORK_FAILED);
  EXPECT_NE(link->events[2].msg.find("self-signed certificate"), std::string::npos) << link->events[2].msg;
  EXPECT_FALSE(transporter.IsConnect());
}

TEST_F(TlsLink, CarriesASessionBothWays) {
  TestGameServer server(TestGameServer::Echo(TestGameServer::Link::Tls));
  auto link = ClientLink::Tls(server.endPoint(), "localhost");
  link->transporter().start();
  // The fixed seed gives the same sizes on every run.
  std::mt19937 random(2);
  std::vector<std::string> sent;
  for (int i = 0; i < 1500; ++i) {
    // An empty body comes first, then one of 1 MiB, then bodies of 0 to 3999 bytes.
    std::size_t size = i == 0 ? 0 : i == 1 ? (1 << 20) : random() % 4000;
    sent.push_back(std::string(size, char('a' + i % 26)));
    link->SendPackage(sent.back());
  }
  ASSERT_TRUE(link->PumpUntil([&] { return link->packages.size() >= sent.size(); }, 20000))
      << link->packages.size() << " of " << sent.size();
  // Comparing the whole vectors checks the order as well as the contents, and the letter changes
  // from one package to the next.
  EXPECT_EQ(link->packages, sent);
  server.CloseClients();  // without a TLS close, as servers often do
  ASSERT_TRUE(link->PumpUntil([&] { return link->events.size() == 2; }, 5000));
  // An abrupt end is reported in the same way as an orderly one. Event 0 is the connection itself.
  EXPECT_EQ(link->events[1].result, NxNetworkBase::RECEIVE_CLOSED) << link->events[1].msg;
}

TEST_F(TlsLink, AConnectionLostDuringTheHandshakeFailsTheStart) {
  // A plain server, which does not answer the client's handshake.
  TestGameServer server;
  auto link = ClientLink::Tls(server.endPoint(), "localhost");
  // The server must have taken the connection before it can close it, and must have dropped it
  // before start() runs, so the handshake meets a dead link each time.
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Clients() == 1; }, 5000));
  server.CloseClients();
  ASSERT_TRUE(TestGameServer::WaitUntil([&] { return server.Clients() == 0; }, 5000));
  EXPECT_THROW(link->transporter().start(), std::runtime_error) << "not a refused certificate";
  EXPECT_FALSE(link->transporter().IsConnect());
}

}  // namespace
