// The web requests and the battle-check service on loopback, against independent peers measured
// in the same run:
//   web.download_mb_per_s      a 100 MB body from Python's http.server, streamed to a file by a
//                              web request pumped from a frame loop (median of 3 rounds)
//   web.curl_download_mb_per_s the same body fetched by `curl -o` (median of 3 rounds)
//   web.download_ratio         our time over curl's (target <= 1.1)
//   web.download_peak_rss_mb   the process's peak resident size during the downloads, beyond its
//                              size before them
//   web.requests_per_s         1,000 small GETs, 16 in flight, pumped from the frame loop
//   web.checks_per_s           battle checks of one sample record answered by the service to 8
//                              concurrent keep-alive clients
//   web.replays_per_s          the same record replayed in-process, one after another
//   web.check_overhead_ratio   time per answered check over time per in-process replay
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "battle/data/BattleDataSetup.h"
#include "battle/driver/GameManager.h"
#include "bench/common/Figures.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/files/Files.h"
#include "engine/web/WebRequest.h"
#include "engine/web/tests/TestPeer.h"
#include "net/check/HTTPServer.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double PeakRssMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Frames without pacing, waiting on the network between them when it has nothing to do.
void Pump(Engine::Runtime& runtime) {
  runtime.web().Wait(5);
  runtime.Tick();
}

void Downloads(Engine::Runtime& runtime, int port, const fs::path& folder) {
  constexpr std::uint64_t kBytes = 100'000'000;
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/bytes/" + std::to_string(kBytes);
  double base = PeakRssMb();
  std::vector<double> ours, theirs;
  for (int round = 0; round < 3; ++round) {
    auto start = Clock::now();
    auto request = Engine::WebRequest::Get(url);
    request->SetDownloadFile(folder / "ours.bin");
    request->Send();
    while (!request->IsDone()) Pump(runtime);
    ours.push_back(Seconds(start));
    if (request->IsNetworkError() || request->DownloadedBytes() != kBytes) {
      std::cerr << "bench-web: download failed: " << request->Error() << "\n";
      std::exit(1);
    }
    start = Clock::now();
    std::string command = "curl -s -o " + (folder / "curl.bin").string() + " " + url;
    if (std::system(command.c_str()) != 0) {
      std::cerr << "bench-web: curl failed\n";
      std::exit(1);
    }
    theirs.push_back(Seconds(start));
    std::cerr << "bench-web: download round " << round + 1 << " of 3\n";
  }
  double mb = static_cast<double>(kBytes) / 1e6;
  bench::Figure("web.download_mb_per_s", mb / Median(ours), "MB/s");
  bench::Figure("web.curl_download_mb_per_s", mb / Median(theirs), "MB/s");
  bench::Figure("web.download_ratio", Median(ours) / Median(theirs), "x");
  bench::Figure("web.download_peak_rss_mb", PeakRssMb() - base, "MB");
}

void SmallRequests(Engine::Runtime& runtime, int port) {
  constexpr int kTotal = 1000, kInFlight = 16;
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/text";
  std::vector<std::unique_ptr<Engine::WebRequest>> flying;
  int started = 0, finished = 0;
  auto start = Clock::now();
  while (finished < kTotal) {
    while (started < kTotal && static_cast<int>(flying.size()) < kInFlight) {
      flying.push_back(Engine::WebRequest::Get(url));
      flying.back()->Send();
      ++started;
    }
    Pump(runtime);
    finished += static_cast<int>(std::erase_if(flying, [](const auto& r) { return r->IsDone(); }));
  }
  bench::Figure("web.requests_per_s", kTotal / Seconds(start), "requests/s");
}

void Checks(Engine::Runtime& runtime, const fs::path& sample) {
  Networks::HTTPServerSettings settings;
  settings.port = 0;
  settings.dataFolder = sample;
  settings.recordsFolder = sample / "records";
  auto& server = runtime.CreateObject("HTTPServer").AddComponent<Networks::HTTPServer>(settings);
  runtime.Tick();
  if (!server.Listening()) {
    std::cerr << "bench-web: the service did not start\n";
    std::exit(1);
  }
  constexpr int kClients = 8, kPerClient = 250;
  std::atomic<int> failures{0}, running{kClients};
  std::vector<std::thread> clients;
  auto start = Clock::now();
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, port = server.Port()] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      for (int i = 0; i < kPerClient; ++i) {
        auto answer = client.Post("/", R"({"filePath":"fireball.json"})", "application/json");
        if (!answer || answer->status != 200 || !answer->body.starts_with("{\"code\":0")) ++failures;
      }
      --running;
    });
  }
  while (running > 0) runtime.Tick();
  double service = Seconds(start);
  for (auto& t : clients) t.join();
  if (failures > 0) {
    std::cerr << "bench-web: " << failures << " checks failed\n";
    std::exit(1);
  }
  std::string record = Engine::Files::ReadText(sample / "records/fireball.json");
  constexpr int kReplays = 500;
  start = Clock::now();
  for (int i = 0; i < kReplays; ++i) {
    Game::GameManager manager;
    manager.Init();
    (void)manager.RunGameLogic(record, -1, false);
  }
  double inProcess = Seconds(start);
  double checks = kClients * kPerClient;
  bench::Figure("web.checks_per_s", checks / service, "checks/s");
  bench::Figure("web.replays_per_s", kReplays / inProcess, "replays/s");
  bench::Figure("web.check_overhead_ratio", (service / checks) / (inProcess / kReplays), "x");
}

}  // namespace

int main() {
  const fs::path sample = fs::path(FIGHTCORE_SOURCE_DIR) / "data/sample";
  const fs::path folder = fs::temp_directory_path() / ("fightcore-bench-web-" + std::to_string(::getpid()));
  Engine::Files::MakeFolder(folder);
  Engine::Log::SetConsole(false);
  {
    Engine::RuntimeOptions options;
    options.dataRoot = folder / "app";
    Engine::Runtime runtime(std::move(options));
    runtime.time().SetTargetFrameRate(0);
    EngineTests::TestPeer server(EngineTests::PythonServer(), "port ");
    if (!server.ready()) {
      std::cerr << "bench-web: the Python test server did not start\n";
      return 1;
    }
    Downloads(runtime, server.port(), folder);
    SmallRequests(runtime, server.port());
    Checks(runtime, sample);
  }
  Engine::Files::DeleteRecursive(folder);
  return 0;
}
