// The start-up of the app with its packs already up to date, as a process, against the python3
// login and resource server on loopback:
//   launch.cold_start_ms        from the start of `fc-launch` to its "hall shown" line (the launch
//                               steps, the queries, the version answer and the scripts' hall), the
//                               median of the rounds after one start that brought the packs up to date
//   launch.cold_start_best_ms   the fastest of those rounds
//   launch.process_start_ms     the baseline: the same program started for its --help and ended
//   launch.cold_start_over_process   the ratio of the two medians
// Options: --rounds N (7). The launch itself waits 0.5 s in all (two 0.2 s pauses and the
// passport's 0.1 s) at 60 frames a second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "engine/web/tests/TestPeer.h"
#include "tools/pack/PackBuilder.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "bench-launch-cold: " << why << "\n";
  std::exit(1);
}

// Seconds from the start of `command` until a line of its standard output starts with `line`
// (then it is waited for); none when it ends without one or fails.
double SecondsUntilLine(const std::string& command, const std::string& line) {
  const auto start = bench::Clock::now();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) Fail("cannot start " + command);
  double seconds = -1;
  char text[4096];
  while (std::fgets(text, sizeof text, pipe)) {
    if (seconds < 0 && std::string(text).starts_with(line)) seconds = bench::Seconds(bench::Clock::now() - start);
  }
  const int status = ::pclose(pipe);
  if (seconds < 0 || status != 0) Fail("\"" + command + "\" ended without \"" + line + "\"");
  return seconds;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
  }
  char folder[] = "/tmp/bench-launch-cold-XXXXXX";
  if (!::mkdtemp(folder)) Fail("no temporary folder");
  const fs::path dir = folder;
  const fs::path sources = fs::path(FIGHTCORE_SOURCE_DIR) / "data/packs";
  PackTool::Build(sources, dir / "server/TapTap/2", "TapTap");
  {
    EngineTests::TestPeer server(std::string("/usr/bin/python3 ") + FIGHTCORE_SOURCE_DIR + "/launch/tests/pack_server.py " +
                                     (dir / "server").string() + " --res-version 2",
                                 "port ");
    if (!server.ready()) Fail("the python3 server did not start");
    const std::string tool = FIGHTCORE_BINARY_DIR "/bin/fc-launch";
    const std::string launch = tool + " --home " + (dir / "home").string() + " --passport http://127.0.0.1:" +
                               std::to_string(server.port()) + "/pp/ --packs " + sources.string() + " 2>/dev/null";
    SecondsUntilLine(launch, "hall shown");  // the first start: shipped packs built, the update fetched
    std::vector<double> cold, bare;
    for (int i = 0; i < rounds; ++i) {
      cold.push_back(SecondsUntilLine(launch, "hall shown"));
      bare.push_back(SecondsUntilLine(tool + " --help", "Usage"));
    }
    const double coldMs = Median(cold) * 1000, bareMs = Median(bare) * 1000;
    bench::Figure("launch.cold_start_ms", coldMs, "ms");
    bench::Figure("launch.cold_start_best_ms", *std::min_element(cold.begin(), cold.end()) * 1000, "ms");
    bench::Figure("launch.process_start_ms", bareMs, "ms");
    bench::Figure("launch.cold_start_over_process", bareMs > 0 ? coldMs / bareMs : 0, "x");
  }
  fs::remove_all(dir);
  return 0;
}
