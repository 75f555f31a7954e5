// Figures of the app services: digests and AES beside md5sum and openssl enc on the same file in
// the same run, the timer heap idle and adding, and the language table's load and a language
// switch over many labels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/hash/HashHelper.h"
#include "app/localization/LocalizationManager.h"
#include "app/localization/LocalizationUtils.h"
#include "app/timers/TimerHeap.h"
#include "app/utils/Crypto.h"
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "engine/Log.h"
#include "engine/files/Files.h"
#include "engine/Runtime.h"

namespace {

using bench::BestSeconds;
using bench::Clock;
using bench::Seconds;

// Gives the best wall time of three runs, with the start of the shell and the program included. A
// failing command is reported on stderr but its time is still returned, so check for that message
// before reading the figure.
double CommandSeconds(const std::string& command) {
  return BestSeconds(3, [&] {
    if (std::system(command.c_str()) != 0) std::cerr << "failed: " << command << "\n";
  });
}

// Writes one file of 200 MB and runs both sides over it. The speeds are in MB/s, but the ratios
// divide our time by the tool's, so a ratio below 1 means ours is faster.
void Digests(const std::filesystem::path& folder) {
  constexpr std::size_t kSize = 200u << 20;
  std::filesystem::path file = folder / "data.bin";
  {
    std::vector<char> block(1 << 20);
    // The fixed seed gives the same file contents in every run.
    std::mt19937_64 random(1);
    // The stream lives in this inner block, so it is flushed and closed before anything reads the
    // file.
    std::ofstream out(file, std::ios::binary);
    for (std::size_t written = 0; written < kSize; written += block.size()) {
      // The block size of 1048576 is a multiple of 8, so the loop fills it to the last byte.
      for (std::size_t i = 0; i + 8 <= block.size(); i += 8) {
        std::uint64_t v = random();
        std::memcpy(&block[i], &v, 8);
      }
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
  }
  std::cerr << "app bench: digests over 200 MB\n";
  double mb = static_cast<double>(kSize) / (1 << 20);
  std::string digest;
  double ours = BestSeconds(3, [&] { digest = App::HashHelper::ComputeMD5(file); });
  double theirs = CommandSeconds("md5sum '" + file.string() + "' >/dev/null");
  bench::Figure("app.md5_mb_per_s", mb / ours, "MB/s");
  bench::Figure("app.md5sum_mb_per_s", mb / theirs, "MB/s");
  bench::Figure("app.md5_ratio", ours / theirs, "x");

  std::cerr << "app bench: AES over 200 MB\n";
  std::string key = "a key for the benchmark", iv = "an iv";
  // Ours on the bytes in memory (the operation's own input); openssl reads the file, from the page cache.
  std::vector<std::uint8_t> data = Engine::Files::ReadBytes(file);
  double aes = BestSeconds(3, [&] {
    auto cipher = App::Crypto::AESEncrypt(data, key, iv);
    // Keeps the compiler from dropping an encryption whose result is not used.
    benchmark::DoNotOptimize(cipher);
  });
  // openssl wants the key and iv as hex of full length. AES-256 in CBC mode takes 32 and 16 bytes,
  // so both texts go through PaddedKey first, giving 64 and 32 hex digits.
  double openssl = CommandSeconds("openssl enc -aes-256-cbc -K " + App::HashHelper::ToHex(App::Crypto::PaddedKey(key, 32)) + " -iv " +
                                  App::HashHelper::ToHex(App::Crypto::PaddedKey(iv, 16)) + " -in '" + file.string() + "' -out /dev/null");
  bench::Figure("app.aes_mb_per_s", mb / aes, "MB/s");
  bench::Figure("app.openssl_enc_mb_per_s", mb / openssl, "MB/s");
  bench::Figure("app.aes_ratio", aes / openssl, "x");
  std::filesystem::remove(file);
}

// Measures adding to a growing heap, then ticks in which nothing is due. The idle cost should not
// depend on the number of timers, which the second heap with a single timer shows.
void Timers() {
  Util::TimerQueue heap;
  constexpr int kTimers = 100000;
  std::mt19937 random(2);
  auto start = Clock::now();
  // The delays lie between 1000000 and 1999999 and the ticks below pass 0, so no timer comes due
  // and the heap stays at its full 100000. The time per add includes drawing the random number.
  for (int i = 0; i < kTimers; ++i) heap.AddTimer(1000000 + random() % 1000000, 0, [] {});
  double add = Seconds(Clock::now() - start);
  bench::Figure("app.timer_add_ns", add / kTimers * 1e9, "ns");
  constexpr int kTicks = 1000000;
  // Opened after the adds, so their allocations are not counted.
  bench::AllocScope allocations;
  double idle = BestSeconds(3, [&] {
    for (int i = 0; i < kTicks; ++i) heap.Tick(0);
  });
  bench::Figure("app.timer_tick_idle_ns", idle / kTicks * 1e9, "ns");
  // The scope spans all three timed runs, so the count is divided by 3 * 1000000 ticks.
  bench::Figure("app.timer_tick_idle_allocs", static_cast<double>(allocations.Count()) / (3.0 * kTicks), "allocs/tick");
  // Beside it, the same with one timer queued: constant means the same figure.
  Util::TimerQueue small;
  small.AddTimer(1000000, 0, [] {});
  double one = BestSeconds(3, [&] {
    for (int i = 0; i < kTicks; ++i) small.Tick(0);
  });
  bench::Figure("app.timer_tick_idle_1_timer_ns", one / kTicks * 1e9, "ns");
}

// Keeps font, size and text in memory and draws nothing, so the language switch is timed without
// the cost of a real label.
class NullLabel : public App::ILocalizedLabel {
 public:
  App::UiAsset Font() const override { return font_; }
  void SetFont(const App::UiAsset& font) override { font_ = font; }
  int FontSize() const override { return size_; }
  void SetFontSize(int size) override { size_ = size; }
  void SetText(std::string text) override { benchmark::DoNotOptimize(text_ = std::move(text)); }

 private:
  App::UiAsset font_{"yrd", std::make_shared<int>(0)};
  int size_ = 30;
  std::string text_;
};

void Languages(const std::filesystem::path& folder) {
  const char* languages[] = {"Chinese", "English", "Japanese", "ChineseTraditional", "Korean"};
  constexpr int kRows = 20000, kLabels = 2000;
  std::string table = "{";
  for (int row = 0; row < kRows; ++row) {
    // Only the first row goes without a leading comma. Row 1 begins as
    // ,"1":{"index":1,"key":"key1" and then gets one text for each language.
    table += (row ? ",\"" : "\"") + std::to_string(row) + "\":{\"index\":" + std::to_string(row) + ",\"key\":\"key" +
             std::to_string(row) + "\"";
    for (const char* language : languages) table += std::string(",\"") + language + "\":\"" + language + " text " + std::to_string(row) + "\"";
    table += "}";
  }
  table += "}";
  double load = BestSeconds(5, [&] { benchmark::DoNotOptimize(App::LocalizationManager(table, "Chinese")); });
  bench::Figure("app.language_load_ms", load * 1e3, "ms");

  Engine::Log::SetConsole(false);
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.seed = 1;
  options.dataRoot = folder;
  Engine::Runtime runtime(std::move(options));
  // The hook refers to the local table, so it must be gone before this function returns;
  // ResetHooks at the end sees to that.
  App::Hooks().loadTextAsset = [&](std::string_view) { return std::optional<std::string>(table); };
  App::LocalizationHooksInUse().findLabel = [](Engine::SceneObject&) { return std::make_unique<NullLabel>(); };
  App::LocalizationHooksInUse().loadFont = [](std::string_view path) { return App::UiAsset{std::string(path), std::make_shared<int>(1)}; };
  App::LocalizationManager& manager = App::LocalizationManager::Instance();
  manager.systemFont = App::UiAsset{"system", std::make_shared<int>(2)};
  // The keys are spread over the table in steps of 7. The highest is 1999 * 7 = 13993, below the
  // 20000 rows, so every label finds its text.
  for (int i = 0; i < kLabels; ++i)
    runtime.CreateObject("label").AddComponent<App::LocalizationUtils>().StrTextKey("key" + std::to_string(i * 7));
  int turn = 0;
  // The counter lives outside the lambda, so each run asks for another language than the run
  // before it.
  double change = BestSeconds(10, [&] { manager.SelectLanguage(languages[turn++ % 5]); });
  bench::Figure("app.language_switch_ms", change * 1e3, "ms");
  App::LocalizationManager::ResetForTests();
  App::ResetHooks();
}

}  // namespace

int main() {
  // The process id in the name keeps two benches running at once out of each other's files.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("fightcore-bench-app-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  Timers();
  Languages(folder);
  Digests(folder);
  std::filesystem::remove_all(folder);
  return 0;
}
