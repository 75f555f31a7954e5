// The socket transports on loopback: round trips of 64-byte packages over TCP, TLS and KCP
// against the test game server (echo), throughput of 16 KB packages, and our KCP against the
// Go KCP library at 0 %, 5 % and 20 % loss, beside the Go library talking to itself through the
// same lossy relay in the same run (the baseline).
//
// The client side is pumped as often as it can be (KCP clocked with real milliseconds), so the
// figures are the transport's, not a frame rate's.
#include "bench/common/Figures.h"
#include "net/PackageProtocol.h"
#include "net/tests/support/ChildProcess.h"
#include "net/tests/support/ClientLink.h"
#include "net/tests/support/LossyRelay.h"
#include "net/tests/support/TestGameServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace NetTest;
using Networks::EndPoint;
using Clock = std::chrono::steady_clock;
using Link = TestGameServer::Link;

const Clock::time_point kStart = Clock::now();

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }
std::uint32_t NowMs() {
  return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - kStart).count());
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// One pump of the client: KCP with the real clock, then the transporter update.
void Pump(ClientLink& link) {
  if (link.kcp()) link.transporter().KcpUpdate(NowMs());
  link.transporter().Update();
}

std::unique_ptr<ClientLink> Open(Link kind, const EndPoint& server) {
  std::unique_ptr<ClientLink> link = kind == Link::Kcp ? ClientLink::Kcp(server)
                                     : kind == Link::Tls ? ClientLink::Tcp(server, "localhost")
                                                         : ClientLink::Tcp(server);
  link->transporter().start();
  return link;
}

void RoundTrips(Link kind, const char* name) {
  TestGameServer server(TestGameServer::Echo(kind));
  auto link = Open(kind, server.endPoint());
  const std::string body(60, 'r');  // with its head, 64 bytes
  std::vector<double> rtt;
  const int count = kind == Link::Kcp ? 5000 : 20000;
  auto began = Clock::now();
  for (int i = 0; i < count + 100; ++i) {
    if (i == 100) began = Clock::now();  // the first hundred warm up
    link->packages.clear();
    auto sent = Clock::now();
    link->SendPackage(body);
    while (link->packages.empty()) {
      Pump(*link);
      if (Clock::now() - sent > std::chrono::seconds(5)) {
        std::fprintf(stderr, "bench-net-transport: a %s round trip timed out\n", name);
        return;
      }
    }
    if (i >= 100) rtt.push_back(Micros(Clock::now() - sent));
  }
  double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  bench::Figure(std::string("net.rtt_p50_us_") + name, Percentile(rtt, 0.50), "us");
  bench::Figure(std::string("net.rtt_p99_us_") + name, Percentile(rtt, 0.99), "us");
  bench::Figure(std::string("net.rtt_per_s_") + name, double(rtt.size()) / seconds, "round trips/s");
}

void Throughput(Link kind, const char* name, int packages) {
  TestGameServer server(TestGameServer::Echo(kind));
  auto link = Open(kind, server.endPoint());
  std::size_t received = 0, bytes = 0;
  link->transporter().ReceivePkgHandle = [&](std::span<const std::uint8_t> package) {
    ++received;
    bytes += package.size();
  };
  const std::vector<std::uint8_t> body(16 * 1024 - 4, 't');  // with its head, 16 KB
  const int window = kind == Link::Kcp ? 16 : 1024;           // packages on the way at once
  int sent = 0;
  auto began = Clock::now();
  while (received < std::size_t(packages) && Clock::now() - began < std::chrono::seconds(30)) {
    while (sent < packages && sent - int(received) < window) {
      link->transporter().send(Networks::PackageProtocol::encode(Networks::PackageType::PKG_DATA, body));
      ++sent;
    }
    Pump(*link);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  // Every byte went to the server and back: this counts it once.
  bench::Figure(std::string("net.") + name + "_mb_per_s", double(bytes) / 1e6 / seconds, "MB/s");
}

struct Delays {
  double delivered = 0;  // fraction
  double p50 = 0, p99 = 0;
};

const int kLossCount = 2500;        // packages of each lossy run
const int kLossIntervalMs = 2;      // one sent every ... ms
const std::size_t kLossSize = 64;   // bytes, head included

// Our KCP client through relay to the Go echo peer.
Delays OursThrough(const EndPoint& relay) {
  auto link = Open(Link::Kcp, relay);
  std::vector<Clock::time_point> sentAt(kLossCount);
  std::vector<double> delays;
  std::vector<bool> seen(kLossCount);
  int sent = 0;
  auto began = Clock::now();
  auto last = began;
  while (Clock::now() - last < std::chrono::seconds(5) && int(delays.size()) < kLossCount) {
    auto now = Clock::now();
    if (sent < kLossCount && now >= began + std::chrono::milliseconds(sent * kLossIntervalMs)) {
      std::string body(kLossSize - 4, 'd');
      std::memcpy(body.data(), &sent, 4);
      sentAt[std::size_t(sent)] = Clock::now();
      link->SendPackage(body);
      last = Clock::now();
      ++sent;
    }
    Pump(*link);
    for (const std::string& p : link->packages) {
      int index = 0;
      std::memcpy(&index, p.data(), 4);
      if (index >= 0 && index < kLossCount && !seen[std::size_t(index)]) {
        seen[std::size_t(index)] = true;
        delays.push_back(Micros(Clock::now() - sentAt[std::size_t(index)]));
      }
    }
    link->packages.clear();
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  return {double(delays.size()) / kLossCount, Percentile(delays, 0.50), Percentile(delays, 0.99)};
}

// The Go library's own client through relay to the same Go echo peer.
Delays GoThrough(const EndPoint& relay) {
  ChildProcess pair({FIGHTCORE_BINARY_DIR "/bin/kcp-peer", "pair", relay.ToString(), std::to_string(kLossCount),
                     std::to_string(kLossSize - 4), std::to_string(kLossIntervalMs)});
  std::istringstream lines(pair.ReadUntilEnd(60000));
  std::vector<double> delays;
  for (std::string line; std::getline(lines, line);) {
    unsigned long seq, us;
    if (std::sscanf(line.c_str(), "delay_us %lu %lu", &seq, &us) == 2) delays.push_back(double(us));
  }
  return {double(delays.size()) / kLossCount, Percentile(delays, 0.50), Percentile(delays, 0.99)};
}

void AgainstTheGoLibrary() {
  ChildProcess peer({FIGHTCORE_BINARY_DIR "/bin/kcp-peer", "echo"});
  auto line = peer.WaitForLine("listening ", 10000);
  if (!line) {
    std::fprintf(stderr, "bench-net-transport: the Go KCP peer did not start\n");
    return;
  }
  std::string address = line->substr(line->find(' ') + 1);
  EndPoint echo = *EndPoint::Parse(address.substr(0, address.rfind(':')), std::stoi(address.substr(address.rfind(':') + 1)));
  for (int loss : {0, 5, 20}) {
    LossyRelay::Faults faults{loss / 100.0, loss ? 0.02 : 0.0, loss ? 0.01 : 0.0, std::uint32_t(100 + loss)};
    Delays ours, go;
    {
      LossyRelay relay(echo, faults);
      ours = OursThrough(relay.endPoint());
    }
    {
      LossyRelay relay(echo, faults);
      go = GoThrough(relay.endPoint());
    }
    std::string at = std::to_string(loss) + "pct";
    bench::Figure("net.kcp_delivered_fraction_" + at, ours.delivered, "");
    bench::Figure("net.kcp_delay_p50_us_" + at, ours.p50, "us");
    bench::Figure("net.kcp_delay_p99_us_" + at, ours.p99, "us");
    bench::Figure("net.go_kcp_delivered_fraction_" + at, go.delivered, "");
    bench::Figure("net.go_kcp_delay_p50_us_" + at, go.p50, "us");
    bench::Figure("net.go_kcp_delay_p99_us_" + at, go.p99, "us");
    bench::Figure("net.kcp_delay_p99_ratio_" + at, go.p99 > 0 ? ours.p99 / go.p99 : 0, "x");
  }
}

}  // namespace

int main() {
  Networks::QVTransporterSSL::SetCaFile(CertFile("ca.crt"));
  RoundTrips(Link::Tcp, "tcp");
  RoundTrips(Link::Tls, "tls");
  RoundTrips(Link::Kcp, "kcp");
  Throughput(Link::Tcp, "tcp", 100000);
  Throughput(Link::Tls, "tls", 40000);
  Throughput(Link::Kcp, "kcp", 2000);
  AgainstTheGoLibrary();
  return 0;
}
