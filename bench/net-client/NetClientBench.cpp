// The game-server client on loopback: the cost of an idle frame, request round trips through the
// client over TCP and KCP against the test game server, and the two-client lockstep battle through
// the server's relay: at full speed on a clean link, and the delay of a key frame's send to its
// relayed arrival at 5 % loss (2 % reordering), beside the Go KCP library talking to its own echo
// peer through a relay with the same faults in the same run (the baseline).
//
//   bench-net-client [idle | rtt | battle]   one part only (all without an argument)
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "battle/base/Fps.h"
#include "battle/data/BattleDataSetup.h"
#include "net/client/VellocClientKcp.h"
#include "net/client/VellocClientTcp.h"
#include "net/client/tests/RelayBattle.h"
#include "net/tests/support/ChildProcess.h"
#include "net/tests/support/LossyRelay.h"
#include "net/tests/support/TestGameServer.h"
#include "net/transport/NetLog.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Networks;
using bench::Clock;
using NetTest::ChildProcess;
using NetTest::LossyRelay;
using NetTest::TestGameServer;

// Takes its own copy of the samples, so the caller's order survives the sort. The index is p times
// the count, cut to a whole number: 5000 values at 0.99 give index 4950, and 4 values at 0.50 give
// index 2, the upper of the middle pair. The clamp keeps p = 1 on the last element, and no samples
// give 0.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// Updates the client until condition holds: as fast as it can, or (frames) 1 ms apart, as a KCP
// connect needs: its time-out counts frames.
bool PumpUntil(VellocClient& client, const std::function<bool()>& condition, bool frames = false) {
  // The ten-second limit is wall-clock time, while each update is told 0.016 s however little time
  // has really passed. The condition is tested first, so one that already holds returns true
  // without an update.
  auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    client.update(0.016f);
    if (frames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void Idle() {
  TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp));
  VellocClientTcp client;
  client.initClient("127.0.0.1", server.port(), false, ActionCallback());
  client.AddNetWorkStateChanged([](NetWorkState) {});
  if (!PumpUntil(client, [&] { return client.state() == NetWorkState::CONNECTED; }, true)) {
    std::fprintf(stderr, "bench-net-client: no connection\n");
    return;
  }
  // One more update runs outside the timed batches.
  client.update(0);
  constexpr int kUpdates = 2000000;
  // The result covers a whole batch of kUpdates calls, so the figure divides it down: 0.02 s for
  // 2,000,000 updates is 10 ns each.
  double seconds = bench::BestSeconds(5, [&] {
    for (int i = 0; i < kUpdates; ++i) client.update(0.016f);
  });
  bench::Figure("net.client_idle_update_ns", seconds * 1e9 / kUpdates, "ns");
}

// Expects a client on which initClient has already been called, and pumps it until connected.
// Requests then go strictly one at a time, so the requests/s figure reflects latency and not how
// many the link could carry at once.
void RoundTrips(VellocClient& client, const char* name) {
  if (!PumpUntil(client, [&] { return client.state() == NetWorkState::CONNECTED; }, true)) {
    std::fprintf(stderr, "bench-net-client: no %s connection\n", name);
    return;
  }
  Json::Document body = Json::Parse(R"({"seq":1,"payload":"0123456789abcdef0123456789abcdef"})", "bench");
  std::vector<double> rtt;
  constexpr int kRequests = 5000;
  auto start = Clock::now();
  for (int i = 0; i < kRequests; ++i) {
    bool answered = false;
    auto sent = Clock::now();
    client.request("bench.echo", body, [&](const Json::Value&) { answered = true; });
    // Pumps without the 1 ms sleep, which would otherwise be added to the measured round trip. If
    // ten seconds pass without an answer the loop stops, and the percentiles use the answers
    // gathered so far.
    if (!PumpUntil(client, [&] { return answered; })) break;
    rtt.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
  }
  double seconds = bench::Seconds(Clock::now() - start);
  bench::Figure(std::string("net.client_rtt_p50_us_") + name, Percentile(rtt, 0.50), "us");
  bench::Figure(std::string("net.client_rtt_p99_us_") + name, Percentile(rtt, 0.99), "us");
  bench::Figure(std::string("net.client_requests_per_s_") + name, double(rtt.size()) / seconds, "requests/s");
}

// Each link has its own scope, so the TCP client and then its server are destroyed before the KCP
// pair starts.
void Rtt() {
  {
    TestGameServer server(TestGameServer::Game(TestGameServer::Link::Tcp));
    VellocClientTcp client;
    client.AddNetWorkStateChanged([](NetWorkState) {});
    client.initClient("127.0.0.1", server.port(), false, ActionCallback());
    RoundTrips(client, "tcp");
  }
  {
    TestGameServer server(TestGameServer::Game(TestGameServer::Link::Kcp));
    VellocClientKcp client;
    client.AddNetWorkStateChanged([](NetWorkState) {});
    client.initClient("127.0.0.1", server.port(), false, ActionCallback());
    RoundTrips(client, "kcp");
  }
}

// The Go library's client through a relay with the same faults to the Go echo peer.
std::vector<double> GoDelaysMs(const LossyRelay::Faults& faults, int count, int intervalMs) {
  ChildProcess peer({FIGHTCORE_BINARY_DIR "/bin/kcp-peer", "echo"});
  auto line = peer.WaitForLine("listening ", 10000);
  if (!line) return {};
  std::string address = line->substr(line->find(' ') + 1);
  EndPoint echo = *EndPoint::Parse(address.substr(0, address.rfind(':')), std::stoi(address.substr(address.rfind(':') + 1)));
  LossyRelay relay(echo, faults);
  ChildProcess pair({FIGHTCORE_BINARY_DIR "/bin/kcp-peer", "pair", relay.endPoint().ToString(), std::to_string(count), "60",
                     std::to_string(intervalMs)});
  std::istringstream lines(pair.ReadUntilEnd(120000));
  std::vector<double> delays;
  for (std::string text; std::getline(lines, text);) {
    unsigned long seq, us;
    // Lines that don't yield both numbers are skipped. Delays arrive in microseconds and are kept
    // in milliseconds, so 2500 becomes 2.5.
    if (std::sscanf(text.c_str(), "delay_us %lu %lu", &seq, &us) == 2) delays.push_back(double(us) / 1000.0);
  }
  peer.CloseInput();
  return delays;
}

void Battle() {
  Game::LoadServerBattleData(FIGHTCORE_SOURCE_DIR "/data/sample");
  NetTest::RelayBattleOptions clean;
  clean.ai1 = "80";
  clean.ai2 = "60";
  double best = 0, keyFrames = 0;
  for (int round = 0; round < 3; ++round) {
    NetTest::RelayBattleResult r = NetTest::RunRelayBattle(clean);
    // Both clients must reach the same result, since a lockstep battle that diverged would make
    // the speed meaningless. A failure here also skips the lossy half.
    if (!r.finished || r.result[0] != r.result[1]) {
      std::fprintf(stderr, "bench-net-client: the relayed battle did not end alike\n");
      return;
    }
    // The two maxima are kept separately and may come from different rounds.
    best = std::max(best, double(r.endFrame) / r.seconds);
    keyFrames = std::max(keyFrames, double(r.relayed.size()) / r.seconds);
  }
  bench::Figure("net.relay_battle_frames_per_s", best, "logic frames/s");
  bench::Figure("net.relay_battle_key_frames_per_s", keyFrames, "key frames/s");

  NetTest::RelayBattleOptions lossy = clean;
  lossy.drop = 0.05;
  lossy.reorder = 0.02;
  std::vector<double> ours;
  double seconds = 0;
  std::size_t frames = 0;
  // FIGHTDURATION is shared static state, so the old value is saved, shortened for the lossy
  // battles and put back after them.
  const int duration = Game::Fps::FIGHTDURATION;
  Game::Fps::FIGHTDURATION = 30;
  // Each seed gives its own run of faults, and the delays are pooled so that the percentiles cover
  // all three battles.
  for (std::uint32_t seed : {3u, 4u, 5u}) {
    lossy.seed = seed;
    NetTest::RelayBattleResult r = NetTest::RunRelayBattle(lossy);
    ours.insert(ours.end(), r.delayMs.begin(), r.delayMs.end());
    seconds += r.seconds;
    frames += r.relayed.size();
  }
  Game::Fps::FIGHTDURATION = duration;
  LossyRelay::Faults faults{0.05, 0.02, 0.0, 77};
  // Spaces the Go messages like the battles' key frames, on average: 60 s with 1200 relayed frames
  // gives 50 ms. The inner max avoids dividing by zero when nothing was relayed, and the outer one
  // keeps at least 1 ms.
  int interval = std::max(1, int(seconds * 1000 / double(std::max<std::size_t>(frames, 1))));
  std::vector<double> go = GoDelaysMs(faults, 1500, interval);
  bench::Figure("net.relay_delay_p50_ms_5pct", Percentile(ours, 0.50), "ms");
  bench::Figure("net.relay_delay_p99_ms_5pct", Percentile(ours, 0.99), "ms");
  bench::Figure("net.go_kcp_relay_delay_p50_ms_5pct", Percentile(go, 0.50), "ms");
  bench::Figure("net.go_kcp_relay_delay_p99_ms_5pct", Percentile(go, 0.99), "ms");
  double goP99 = Percentile(go, 0.99);
  // A ratio below 1 means this client's slow deliveries arrive sooner than the Go library's. With
  // no Go samples the percentile is 0, and 0 is reported in place of a division by zero.
  bench::Figure("net.relay_delay_ratio_5pct", goP99 > 0 ? Percentile(ours, 0.99) / goP99 : 0, "x");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  if (only == "--help" || argc > 2 || (!only.empty() && only != "idle" && only != "rtt" && only != "battle")) {
    std::fprintf(stderr, "usage: bench-net-client [idle | rtt | battle]\n");
    return only == "--help" ? 0 : 2;
  }
  // Set before any client exists, so log messages are dropped from the start and don't mix with
  // the figures.
  NetLog::SetSink([](NetLog::Kind, std::string_view) {});
  if (only.empty() || only == "idle") Idle();
  if (only.empty() || only == "rtt") Rtt();
  if (only.empty() || only == "battle") Battle();
  return 0;
}
