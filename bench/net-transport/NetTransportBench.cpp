// The socket transports on loopback: round trips of 64-byte packages over TCP, TLS and KCP
// against the test game server (echo), throughput of 16 KB packages, and our KCP against the
// Go KCP library at 0 %, 5 % and 20 % loss, beside the Go library talking to itself through the
// same lossy relay in the same run (the baseline).
//
// The client side is pumped as often as it can be (KCP clocked with real milliseconds), so the
// figures are the transport's, not a frame rate's. The machine is shared, so the figures that a
// target rests on come from several rounds: TCP throughput is the median of five rounds, each
// followed by plain sockets framing the same packages over the same peer (what the kernel
// allows at that moment; net.tcp_cpu_over_raw sets the processor time of the two apart); the KCP
// delays pool three rounds, in each of which our client and the Go pair run at the same time.
//
// The bulk race sends 100,000 packages of 1 KB as fast as the windows take them, through the
// lossy relay at 0 %, 5 % and 20 % loss, from our client and from the Go client at the same time
// (each a process of its own, to the same Go echo peer). The relays count what each client sent
// (datagrams, datagrams of acknowledgements only, data segments and their resends) and each
// client reports its processor time: net.kcp_bulk_datagram_ratio_* and net.kcp_bulk_cpu_ratio_*
// are ours over Go's.
//
//   bench-net-transport [rtt | tcp | tput | loss | bulk]   one part only (all without an argument)
//   bench-net-transport bulk-client IP:PORT COUNT SIZE     our side of the bulk race (run by it)
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "bench/net-transport/StreamPeer.h"
#include "net/codec/PackageProtocol.h"
#include "net/tests/support/ChildProcess.h"
#include "net/tests/support/ClientLink.h"
#include "net/tests/support/LossyRelay.h"
#include "net/tests/support/TestGameServer.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace NetTest;
using Networks::EndPoint;
using Clock = std::chrono::steady_clock;
using Link = TestGameServer::Link;
using Networks::PooledBuffer;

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
                                     : kind == Link::Tls ? ClientLink::Tls(server, "localhost")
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

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }
double Best(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

constexpr std::size_t kBulkSize = 16 * 1024;  // bytes of each throughput package, head included
constexpr int kBulkWindow = 1024;             // TCP and TLS packages on the way at once

const std::shared_ptr<const std::vector<std::uint8_t>>& BulkBody() {
  static const auto body = std::make_shared<const std::vector<std::uint8_t>>(kBulkSize - 4, 't');
  return body;
}

PooledBuffer BulkPackage() { return Networks::PackageProtocol::encode(Networks::PackageType::PKG_DATA, *BulkBody()); }

// Processor time (ns) that the threads of this process named `name` ran so far.
std::uint64_t ThreadCpuNs(std::string_view name) {
  std::uint64_t total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm"), schedstat(task.path() / "schedstat");
    std::string taskName;
    std::uint64_t ran = 0;
    if (std::getline(comm, taskName) && taskName == name && schedstat >> ran) total += ran;
  }
  return total;
}

struct Stream {
  double mbPerS = 0;           // one direction
  double cpuUsPerPackage = 0;  // the link's receive and send threads, per package either way
};

// Our transport against the stream peer: the client sends `packages` packages while it receives
// as many. MB/s of one direction, taken when both are done.
Stream OursToStreamPeer(int packages) {
  NetBench::StreamPeer peer(kBulkSize, std::uint64_t(packages));
  auto link = ClientLink::Tcp(peer.endPoint());
  std::size_t received = 0;
  link->transporter().ReceivePkgHandle = [&](std::span<const std::uint8_t> package) { received += package.size() == kBulkSize; };
  peer.Start();
  link->transporter().start();
  const std::uint64_t all = std::uint64_t(packages) * kBulkSize;
  int sent = 0;
  auto began = Clock::now();
  // Pumped as soon as packages came in: between them the thread sleeps in the transport's wait
  // (a spinning pump takes the processor time the link's threads need to move the bytes). Each
  // wake-up also tops up the window, which is far larger than what the sockets hold, so the
  // send direction never runs dry while the thread sleeps; the wait is cut short after a
  // millisecond for the end, when nothing comes in any more.
  while ((received < std::size_t(packages) || peer.received() < all) && Clock::now() - began < std::chrono::seconds(30)) {
    while (sent < packages && sent - int(peer.received() / kBulkSize) < kBulkWindow) {
      // Head and body gathered by the send thread, the body from its own memory, as plain
      // sockets send it below.
      link->transporter().send(Networks::PackageType::PKG_DATA, BulkBody());
      ++sent;
    }
    link->transporter().WaitForPackages(std::chrono::milliseconds(1));
    Pump(*link);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  if (received < std::size_t(packages) || peer.received() < all) {
    std::fprintf(stderr, "bench-net-transport: the TCP stream did not finish\n");
    return {};
  }
  double cpuNs = double(ThreadCpuNs("net-send") + ThreadCpuNs("net-receive"));
  return {double(all) / 1e6 / seconds, cpuNs / 1e3 / (2.0 * packages)};
}

// The same packages through plain sockets, framed as a sender and a receiver without a
// transport must: a writer thread sends each package as its 4-byte head and its body, gathered
// (writev: no copy into one array), 64 packages a call; the reading thread reads into one large
// array and walks the heads, counting the whole packages (it copies no body out). What the kernel
// and the peer allow on this machine now, for the work a framing link cannot leave out.
double RawToStreamPeer(int packages) {
  NetBench::StreamPeer peer(kBulkSize, std::uint64_t(packages));
  Networks::Socket socket = Networks::Socket::Tcp(AF_INET);
  socket.SetBuffers(1048576, 1048576);
  if (!socket.Connect(peer.endPoint())) return 0;
  peer.Start();
  const std::uint64_t all = std::uint64_t(packages) * kBulkSize;
  auto began = Clock::now();
  std::thread writer([&] {
    constexpr std::size_t kBody = kBulkSize - 4;
    const std::uint8_t head[4] = {std::uint8_t(Networks::PackageType::PKG_DATA), std::uint8_t(kBody >> 16),
                                  std::uint8_t(kBody >> 8), std::uint8_t(kBody)};
    const std::vector<std::uint8_t> body(kBody, 'w');
    iovec parts[128];
    for (std::uint64_t sent = 0; sent < all;) {
      // From where the last call stopped: the rest of a head or of a body, then whole packages.
      std::size_t at = std::size_t(sent % kBulkSize), count = 0;
      std::uint64_t left = all - sent;
      for (bool first = true; count + 2 <= std::size(parts) && left > 0; first = false) {
        std::size_t skip = first ? at : 0;
        if (skip < 4) {
          std::size_t n = std::size_t(std::min<std::uint64_t>(4 - skip, left));
          parts[count++] = {const_cast<std::uint8_t*>(head) + skip, n};
          left -= n;
          skip = 4;
        }
        std::size_t n = std::size_t(std::min<std::uint64_t>(kBulkSize - skip, left));
        if (n > 0) parts[count++] = {const_cast<std::uint8_t*>(body.data()) + (skip - 4), n};
        left -= n;
      }
      msghdr message{};
      message.msg_iov = parts;
      message.msg_iovlen = count;
      ssize_t n = ::sendmsg(socket.fd(), &message, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += std::uint64_t(n);
    }
  });
  std::vector<std::uint8_t> buffer(1048576);
  std::uint64_t got = 0, whole = 0;
  std::size_t toNextHead = 0, headHave = 0;  // body bytes still to skip; bytes of a split head
  std::uint8_t head[4];
  while (got < all) {
    ssize_t n = ::recv(socket.fd(), buffer.data(), buffer.size(), 0);
    if (n <= 0) break;
    got += std::uint64_t(n);
    for (std::size_t at = 0; at < std::size_t(n);) {
      if (toNextHead > 0) {
        std::size_t skip = std::min(toNextHead, std::size_t(n) - at);
        at += skip;
        toNextHead -= skip;
        if (toNextHead == 0) ++whole;
        continue;
      }
      head[headHave++] = buffer[at++];
      if (headHave < 4) continue;
      headHave = 0;
      toNextHead = std::size_t(head[1]) << 16 | std::size_t(head[2]) << 8 | head[3];
      if (toNextHead == 0) ++whole;
    }
  }
  writer.join();
  while (peer.received() < all && Clock::now() - began < std::chrono::seconds(30)) std::this_thread::yield();
  double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  return got < all || whole != std::uint64_t(packages) ? 0 : double(all) / 1e6 / seconds;
}

// Processor time (user and system) of the whole process so far, in seconds.
double ProcessCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Rounds of ours and of plain sockets, one after the other, so both meet the same machine.
void TcpThroughput() {
  const int rounds = 5, packages = 40000;
  std::vector<double> ours, raw, ratio, cpu, cpuRatio;
  std::uint64_t allocations = 0;
  for (int round = 0; round < rounds; ++round) {
    bench::AllocScope scope;
    double before = ProcessCpuSeconds();
    Stream stream = OursToStreamPeer(packages);
    double oursCpu = ProcessCpuSeconds() - before;
    ours.push_back(stream.mbPerS);
    cpu.push_back(stream.cpuUsPerPackage);
    allocations += scope.Count();
    before = ProcessCpuSeconds();
    raw.push_back(RawToStreamPeer(packages));
    double rawCpu = ProcessCpuSeconds() - before;
    ratio.push_back(raw.back() > 0 ? ours.back() / raw.back() : 0);
    cpuRatio.push_back(rawCpu > 0 ? oursCpu / rawCpu : 0);
  }
  bench::Figure("net.tcp_mb_per_s", Median(ours), "MB/s");  // the median round
  bench::Figure("net.tcp_mb_per_s_best", Best(ours), "MB/s");
  bench::Figure("net.tcp_raw_mb_per_s", Median(raw), "MB/s");
  bench::Figure("net.tcp_raw_ratio", Median(ratio), "x");
  bench::Figure("net.tcp_thread_cpu_us_per_package", Median(cpu), "us");
  // The processor time of the whole process in a round of ours over that of plain sockets (the
  // stream peer's threads, the same in both, included).
  bench::Figure("net.tcp_cpu_over_raw", Median(cpuRatio), "x");
  // Both directions: the arrays sent and received, and everything a link costs to set up.
  bench::Figure("net.tcp_allocs_per_package", double(allocations) / (2.0 * rounds * packages), "allocations/package");
}

// Packages echoed by the test game server (one thread for both directions, so it also measures
// the server): TLS and KCP, and TCP beside the figure above.
void EchoThroughput(Link kind, const char* name, int packages) {
  TestGameServer server(TestGameServer::Echo(kind));
  auto link = Open(kind, server.endPoint());
  std::size_t received = 0, bytes = 0;
  link->transporter().ReceivePkgHandle = [&](std::span<const std::uint8_t> package) {
    ++received;
    bytes += package.size();
  };
  const int window = kind == Link::Kcp ? 16 : kBulkWindow;
  int sent = 0;
  auto began = Clock::now();
  while (received < std::size_t(packages) && Clock::now() - began < std::chrono::seconds(30)) {
    while (sent < packages && sent - int(received) < window) {
      link->transporter().send(BulkPackage());
      ++sent;
    }
    Pump(*link);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  // Every byte went to the server and back: this counts it once.
  bench::Figure(std::string("net.") + name + "_mb_per_s", double(bytes) / 1e6 / seconds, "MB/s");
}

const int kLossCount = 2500;        // packages of each lossy run
const int kLossIntervalMs = 2;      // one sent every ... ms
const std::size_t kLossSize = 64;   // bytes, head included
const int kLossRounds = 3;

// Our KCP client through relay to the Go echo peer: the delay of each package delivered (us).
std::vector<double> OursThrough(const EndPoint& relay) {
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
  return delays;
}

// The Go library's own client through relay to the same Go echo peer, as a child process.
std::vector<double> GoResults(ChildProcess& pair) {
  std::istringstream lines(pair.ReadUntilEnd(60000));
  std::vector<double> delays;
  for (std::string line; std::getline(lines, line);) {
    unsigned long seq, us;
    if (std::sscanf(line.c_str(), "delay_us %lu %lu", &seq, &us) == 2) delays.push_back(double(us));
  }
  return delays;
}

// Where the Go echo peer that was just started listens; nullopt (with the reason on standard
// error) when it did not start.
std::optional<EndPoint> EchoOf(ChildProcess& peer) {
  auto line = peer.WaitForLine("listening ", 10000);
  if (!line) {
    std::fprintf(stderr, "bench-net-transport: the Go KCP peer did not start\n");
    return std::nullopt;
  }
  std::string address = line->substr(line->find(' ') + 1);
  return EndPoint::Parse(address.substr(0, address.rfind(':')), std::stoi(address.substr(address.rfind(':') + 1)));
}

// Each round runs our client and the Go pair at the same time, each through a relay of its own
// with the same faults and seed, so both meet the same machine; the delays of all rounds are
// pooled before the percentiles are taken.
void AgainstTheGoLibrary() {
  ChildProcess peer({FIGHTCORE_BINARY_DIR "/bin/kcp-peer", "echo"});
  auto started = EchoOf(peer);
  if (!started) return;
  const EndPoint echo = *started;
  for (int loss : {0, 5, 20}) {
    std::vector<double> ours, go, ratios;
    for (int round = 0; round < kLossRounds; ++round) {
      LossyRelay::Faults faults{loss / 100.0, loss ? 0.02 : 0.0, loss ? 0.01 : 0.0, std::uint32_t(100 + loss + 1000 * round)};
      LossyRelay oursRelay(echo, faults), goRelay(echo, faults);
      ChildProcess pair({FIGHTCORE_BINARY_DIR "/bin/kcp-peer", "pair", goRelay.endPoint().ToString(), std::to_string(kLossCount),
                         std::to_string(kLossSize - 4), std::to_string(kLossIntervalMs)});
      std::vector<double> oursRound = OursThrough(oursRelay.endPoint());
      std::vector<double> goRound = GoResults(pair);
      if (!goRound.empty()) ratios.push_back(Percentile(oursRound, 0.99) / Percentile(goRound, 0.99));
      ours.insert(ours.end(), oursRound.begin(), oursRound.end());
      go.insert(go.end(), goRound.begin(), goRound.end());
    }
    const double all = double(kLossRounds * kLossCount);
    std::string at = std::to_string(loss) + "pct";
    bench::Figure("net.kcp_delivered_fraction_" + at, double(ours.size()) / all, "");
    bench::Figure("net.kcp_delay_p50_us_" + at, Percentile(ours, 0.50), "us");
    bench::Figure("net.kcp_delay_p99_us_" + at, Percentile(ours, 0.99), "us");
    bench::Figure("net.go_kcp_delivered_fraction_" + at, double(go.size()) / all, "");
    bench::Figure("net.go_kcp_delay_p50_us_" + at, Percentile(go, 0.50), "us");
    bench::Figure("net.go_kcp_delay_p99_us_" + at, Percentile(go, 0.99), "us");
    double goP99 = Percentile(go, 0.99);
    bench::Figure("net.kcp_delay_p99_ratio_" + at, goP99 > 0 ? Percentile(ours, 0.99) / goP99 : 0, "x");
    // The spread between rounds: how far one round alone could have strayed.
    if (!ratios.empty()) {
      bench::Figure("net.kcp_delay_p99_ratio_" + at + "_round_min", *std::min_element(ratios.begin(), ratios.end()), "x");
      bench::Figure("net.kcp_delay_p99_ratio_" + at + "_round_max", *std::max_element(ratios.begin(), ratios.end()), "x");
    }
  }
}

// Our client of the bulk race: COUNT packages of SIZE bytes (head included, the first 4 body bytes
// the sequence number) to the echo behind address, at most kBulkOutstanding not yet echoed back
// (about the send window: three segments a package), pumped every millisecond. Prints
// "delivered N" and "cpu_us N".
constexpr int kBulkOutstanding = 21;
constexpr int kBulkCount = 100000;
constexpr std::size_t kBulkPackage = 1024;

int BulkClient(const EndPoint& server, int count, std::size_t size) {
  auto link = Open(Link::Kcp, server);
  std::string body(size - 4, 'b');
  int sent = 0, delivered = 0;
  auto last = Clock::now();
  while (delivered < count && Clock::now() - last < std::chrono::seconds(5)) {
    while (sent < count && sent - delivered < kBulkOutstanding) {
      std::memcpy(body.data(), &sent, 4);
      link->SendPackage(body);
      ++sent;
    }
    Pump(*link);
    if (!link->packages.empty()) last = Clock::now();
    delivered += int(link->packages.size());
    link->packages.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
                  usage.ru_stime.tv_usec;
  std::printf("delivered %d\ncpu_us %lld\n", delivered, cpu);
  return delivered == count ? 0 : 1;
}

// The number after "KEY " at the start of a line of a child's output, or -1.
double Reported(const std::string& output, const std::string& key) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(key + " ", 0) == 0) return std::atof(line.c_str() + key.size() + 1);
  return -1;
}

void BulkRace() {
  ChildProcess peer({FIGHTCORE_BINARY_DIR "/bin/kcp-peer", "echo"});
  auto started = EchoOf(peer);
  if (!started) return;
  const EndPoint echo = *started;
  for (int loss : {0, 5, 20}) {
    std::fprintf(stderr, "bench-net-transport: bulk race at %d %% loss\n", loss);
    LossyRelay::Faults faults{loss / 100.0, loss ? 0.02 : 0.0, loss ? 0.01 : 0.0, std::uint32_t(500 + loss)};
    LossyRelay oursRelay(echo, faults), goRelay(echo, faults);
    auto began = Clock::now();
    ChildProcess go({FIGHTCORE_BINARY_DIR "/bin/kcp-peer", "pair", goRelay.endPoint().ToString(),
                     std::to_string(kBulkCount), std::to_string(kBulkPackage - 4), "0"});
    ChildProcess ours({"/proc/self/exe", "bulk-client", oursRelay.endPoint().ToString(), std::to_string(kBulkCount),
                       std::to_string(kBulkPackage)});
    const std::string goOut = go.ReadUntilEnd(900000);
    const std::string oursOut = ours.ReadUntilEnd(900000);
    double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    const std::string at = std::to_string(loss) + "pct";
    struct Side {
      const char* name;
      LossyRelay::ClientTraffic traffic;
      double delivered, cpuUs;
    };
    const Side sides[] = {{"kcp_bulk", oursRelay.clientTraffic(), Reported(oursOut, "delivered"), Reported(oursOut, "cpu_us")},
                          {"go_kcp_bulk", goRelay.clientTraffic(), Reported(goOut, "delivered"), Reported(goOut, "cpu_us")}};
    for (const Side& side : sides) {
      std::string n = std::string("net.") + side.name + "_";
      bench::Figure(n + "delivered_fraction_" + at, side.delivered / kBulkCount, "");
      bench::Figure(n + "datagrams_" + at, double(side.traffic.datagrams), "datagrams");
      bench::Figure(n + "ack_datagrams_" + at, double(side.traffic.ackDatagrams), "datagrams");
      bench::Figure(n + "sends_per_segment_" + at,
                    side.traffic.segments ? double(side.traffic.pushes) / double(side.traffic.segments) : 0, "");
      bench::Figure(n + "cpu_ms_" + at, side.cpuUs / 1000, "ms");
    }
    const Side& o = sides[0];
    const Side& g = sides[1];
    bench::Figure("net.kcp_bulk_seconds_" + at, seconds, "s");
    bench::Figure("net.kcp_bulk_datagram_ratio_" + at,
                  g.traffic.datagrams ? double(o.traffic.datagrams) / double(g.traffic.datagrams) : 0, "x");
    bench::Figure("net.kcp_bulk_cpu_ratio_" + at, g.cpuUs > 0 ? o.cpuUs / g.cpuUs : 0, "x");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "bulk-client") {
    std::string address = argv[2];  // IP:PORT, [IPv6]:PORT
    std::string ip = address.substr(0, address.rfind(':'));
    if (ip.size() > 2 && ip.front() == '[') ip = ip.substr(1, ip.size() - 2);
    auto server = EndPoint::Parse(ip, std::atoi(address.c_str() + address.rfind(':') + 1));
    if (!server) return 2;
    return BulkClient(*server, std::atoi(argv[3]), std::size_t(std::atoi(argv[4])));
  }
  const std::string only = argc > 1 ? argv[1] : "";
  if (argc > 2 ||
      (!only.empty() && only != "rtt" && only != "tcp" && only != "tput" && only != "loss" && only != "bulk")) {
    std::fprintf(stderr, "usage: bench-net-transport [rtt | tcp | tput | loss | bulk]\n");
    return 2;
  }
  auto run = [&](const char* part) { return only.empty() || only == part; };
  Networks::QVTransporterSSL::SetCaFile(CertFile("ca.crt"));
  if (run("rtt")) {
    RoundTrips(Link::Tcp, "tcp");
    RoundTrips(Link::Tls, "tls");
    RoundTrips(Link::Kcp, "kcp");
  }
  if (run("tcp")) {
    TcpThroughput();
    EchoThroughput(Link::Tcp, "tcp_echo", 60000);
  }
  if (run("tput")) {
    EchoThroughput(Link::Tls, "tls", 40000);
    EchoThroughput(Link::Kcp, "kcp", 2000);
  }
  if (run("loss")) AgainstTheGoLibrary();
  if (run("bulk")) BulkRace();
  return 0;
}
