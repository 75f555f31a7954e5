// Figures of the engine stand-in: the cost of a frame, of a routine resume, of a handle test, and
// of the persistent store. Frames run on the manual clock, so only the engine's own work is timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Store.h"

namespace {

using bench::BestSeconds;
using bench::Clock;
using bench::Seconds;

// A component with next to no work of its own, so that its frame cost is mostly the engine's
// dispatch. DoNotOptimize keeps the increment from being removed.
class Spinner : public Engine::Component {
 public:
  void OnFrame() override { benchmark::DoNotOptimize(++turns_); }

 private:
  long turns_ = 0;
};

Engine::Runtime MakeRuntime() {
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  // A fixed seed gives each runtime the same random start.
  options.seed = 1;
  options.dataRoot = std::filesystem::temp_directory_path() / "fightcore-bench";
  return Engine::Runtime(std::move(options));
}

// Never finishes: it suspends at each turn of the loop, so every started copy stays around to be
// resumed.
Engine::Routine EveryFrame() {
  for (;;) co_await Engine::NextFrame();
}

// Measures one runtime as it fills up: empty, then with components, then with routines. Each stage
// subtracts the time of the one before, so the order of the stages matters.
void Frames() {
  constexpr int kComponents = 1000, kFrames = 2000, kRoutines = 1000;
  Engine::Runtime runtime = MakeRuntime();
  double empty = BestSeconds(5, [&] {
                   for (int i = 0; i < kFrames; ++i) runtime.RunFrame();
                 }) / kFrames;

  for (int i = 0; i < kComponents; ++i) runtime.CreateObject("spinner").AddComponent<Spinner>();
  for (int i = 0; i < 10; ++i) runtime.RunFrame();  // started, lists grown
  double frame = BestSeconds(5, [&] {
                   for (int i = 0; i < kFrames; ++i) runtime.RunFrame();
                 }) / kFrames;
  // Allocations are counted in a run of their own, so the divisor is exactly kFrames and not the
  // five rounds of BestSeconds.
  bench::AllocScope allocations;
  for (int i = 0; i < kFrames; ++i) runtime.RunFrame();
  double allocsPerFrame = static_cast<double>(allocations.Count()) / kFrames;

  bench::Figure("engine.frame_1000_components_us", frame * 1e6, "us");
  // Only the time added by the components is shared out: 12 us against 2 us empty would give 10 ns
  // for each of the 1000.
  bench::Figure("engine.component_frame_ns", (frame - empty) * 1e9 / kComponents, "ns");
  bench::Figure("engine.empty_frame_us", empty * 1e6, "us");
  bench::Figure("engine.allocs_per_frame", allocsPerFrame, "allocations");

  auto& host = runtime.CreateObject("host").AddComponent<Spinner>();
  for (int i = 0; i < kRoutines; ++i) host.StartRoutine(EveryFrame());
  for (int i = 0; i < 10; ++i) runtime.RunFrame();
  constexpr int kRoutineFrames = 200;
  double withRoutines = BestSeconds(5, [&] {
                          for (int i = 0; i < kRoutineFrames; ++i) runtime.RunFrame();
                        }) / kRoutineFrames;
  bench::AllocScope routineAllocations;
  for (int i = 0; i < kRoutineFrames; ++i) runtime.RunFrame();
  // The frame time with components is the baseline here, which leaves the cost of the 1000
  // resumes.
  bench::Figure("engine.routine_resume_ns", (withRoutines - frame) * 1e9 / kRoutines, "ns");
  bench::Figure("engine.routine_allocs_per_frame",
                static_cast<double>(routineAllocations.Count()) / kRoutineFrames, "allocations");
}

void Handles() {
  Engine::Runtime runtime = MakeRuntime();
  std::vector<Engine::Handle<Engine::SceneObject>> handles;
  for (int i = 0; i < 4096; ++i) handles.push_back(runtime.CreateObject("o"));
  for (int i = 0; i < 4096; i += 2) runtime.DestroyNow(*handles[i]);  // half of them dead
  // Mixes live and dead handles so that the branch predictor cannot learn the alternating pattern.
  // The fixed seed repeats the same order on each run.
  std::shuffle(handles.begin(), handles.end(), std::mt19937(7));
  constexpr int kPasses = 2000;
  double seconds = BestSeconds(5, [&] {
    long live = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
      for (const auto& handle : handles) live += handle ? 1 : 0;
      // Makes the compiler assume memory has changed, so it cannot test the handles once and reuse
      // the answer for all passes.
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(live);
  });
  bench::Figure("engine.handle_test_ns", seconds * 1e9 / (kPasses * static_cast<double>(handles.size())), "ns");
}

void Store() {
  // The process id keeps runs that overlap in time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("fightcore-bench-store-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  {
    Engine::Log::SetConsole(false);
    Engine::Store store(folder / "store.sqlite3");
    // A durable write: one value set, then saved.
    int writes = 0;
    auto start = Clock::now();
    // Runs for at least half a second and at least 20 writes, so a slow disk still gives a usable
    // rate.
    while (Seconds(Clock::now() - start) < 0.5 || writes < 20) {
      // The keys repeat after 100, so write 250 goes to "key50" and most writes replace an
      // existing value.
      store.SetInt("key" + std::to_string(writes % 100), writes);
      store.Save();
      ++writes;
    }
    bench::Figure("engine.store_writes_per_s", writes / Seconds(Clock::now() - start), "writes/s");

    constexpr int kBatch = 10000;
    double batch = BestSeconds(3, [&] {
      for (int i = 0; i < kBatch; ++i) store.SetString("text" + std::to_string(i), "value " + std::to_string(i));
      // One save for all 10000 values, in contrast to the save after each value above.
      store.Save();
    });
    bench::Figure("engine.store_batched_writes_per_s", kBatch / batch, "writes/s");

    std::vector<std::string> keys;
    // 7919 shares no factor with 10000, so each key comes up exactly once but in scattered order:
    // 0, 7919, 5838 and so on.
    for (int i = 0; i < kBatch; ++i) keys.push_back("text" + std::to_string((i * 7919) % kBatch));
    double reads = BestSeconds(5, [&] {
      std::size_t total = 0;
      for (const auto& key : keys) total += store.GetString(key).size();
      benchmark::DoNotOptimize(total);
    });
    bench::Figure("engine.store_reads_per_s", kBatch / reads, "reads/s");
  }
  // Runs after the inner block has destroyed the store, so its database is no longer in use by it.
  std::filesystem::remove_all(folder);
}

}  // namespace

int main() {
  Frames();
  Handles();
  Store();
}
