// bench-ai: the cost of the computer opponent over whole AI-against-AI battles on the sample data
// (level 100 against the "hard" data file, seeds 1 to 20).
//   ai.step_p50_us, ai.step_p99_us, ai.step_p999_us  one decision step (RoleAI::InputFixUpdate)
//                                   at the percentile; the battles are run three times (a seed
//                                   gives the same battle) and each step counts with its fastest
//                                   run, so a step that another process delayed once does not
//                                   stand for the cost of the step
//   ai.step_p999_us_one_run         the 99.9th percentile of the first run alone, delays and all
//   ai.allocs_per_step              heap allocations per decision step after warm-up
//   ai.battles_per_s                whole AI battles (decisions and simulation) per second, one core
//   ai.sim_frame_us                 the baseline: one logic frame of the same battles
//   ai.step_vs_frame                the median decision step against that frame
#include "battle/data/BattleDataSetup.h"
#include "battle/ai/AIBattle.h"
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBattles = 20;
constexpr int kWarmUpSteps = 1;  // a driver's first step loads its combo routes

Game::AIBattleSetup Setup(int seed) {
  Game::AIBattleSetup setup;
  setup.ai1 = "100";
  setup.ai2 = "hard";
  setup.seed = std::uint64_t(seed);
  return setup;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

}  // namespace

int main() {
  std::filesystem::path data = "data/sample";
  if (const char* root = std::getenv("FIGHTCORE_ROOT")) data = std::filesystem::path(root) / "data" / "sample";
  try {
    Game::LoadServerBattleData(data);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench-ai: data %s: %s\n", data.string().c_str(), e.what());
    return 2;
  }

  // Warm-up: one whole battle.
  Game::AIBattle(Setup(0)).Run();

  // Decision steps, each timed on its own; the simulation's frames are timed apart.
  std::vector<double> fastest, firstRun;
  std::uint64_t allocations = 0, counted = 0, frames = 0;
  double frameTime = 0;
  constexpr int kRuns = 3;
  for (int run = 0; run < kRuns; ++run) {
    std::size_t at = 0;
    for (int seed = 1; seed <= kBattles; ++seed) {
      Game::AIBattle battle(Setup(seed));
      Game::GameManager& manager = battle.manager;
      std::vector<std::uint32_t> keys, next;
      keys.reserve(64);
      next.reserve(64);
      for (int step = 0; battle.InProgress(); ++step) {
        auto start = Clock::now();
        if (!keys.empty()) manager.GameKeyBoard(keys);
        next.clear();
        frameTime += Micros(Clock::now() - start);
        for (auto& ai : battle.ai) {
          bench::AllocScope scope;
          auto begin = Clock::now();
          ai->InputFixUpdate(*manager.gameData, manager.curFrameCount);
          double took = Micros(Clock::now() - begin);
          if (run == 0 && step >= kWarmUpSteps) {
            allocations += scope.Count();
            ++counted;
          }
          if (run == 0) {
            firstRun.push_back(took);
            fastest.push_back(took);
          } else {
            fastest.at(at) = std::min(fastest.at(at), took);
          }
          ++at;
          const auto& triples = ai->getNetData();
          next.insert(next.end(), triples.begin(), triples.end());
          ai->ClearInput();
        }
        keys.swap(next);
        start = Clock::now();
        manager.RealLogicUpdate();
        frameTime += Micros(Clock::now() - start);
        ++frames;
      }
    }
  }
  std::sort(fastest.begin(), fastest.end());
  std::sort(firstRun.begin(), firstRun.end());
  auto at = [](const std::vector<double>& sorted, double p) { return sorted[std::size_t(p * double(sorted.size() - 1))]; };
  auto percentile = [&](double p) { return at(fastest, p); };

  // Whole battles, untimed inside.
  auto start = Clock::now();
  for (int seed = 1; seed <= kBattles; ++seed) Game::AIBattle(Setup(seed)).Run();
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  const double frameUs = frameTime / double(frames);
  bench::Figure("ai.step_p50_us", percentile(0.50), "us");
  bench::Figure("ai.step_p99_us", percentile(0.99), "us");
  bench::Figure("ai.step_p999_us", percentile(0.999), "us");
  bench::Figure("ai.step_p999_us_one_run", at(firstRun, 0.999), "us");
  bench::Figure("ai.step_max_us", fastest.back(), "us");
  bench::Figure("ai.allocs_per_step", counted ? double(allocations) / double(counted) : 0.0, "allocs");
  bench::Figure("ai.battles_per_s", double(kBattles) / seconds, "battles/s");
  bench::Figure("ai.sim_frame_us", frameUs, "us");
  bench::Figure("ai.step_vs_frame", percentile(0.50) / frameUs, "x");
  return 0;
}
