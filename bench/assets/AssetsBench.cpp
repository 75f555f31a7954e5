// The asset system's costs, each beside a baseline measured in the same run:
//   a cache hit of the pack manager (time and heap allocations);
//   500 packs opened through the four-load queue;
//   1,000 text assets loaded from packs, beside reading the same files from a folder;
//   a 50,000-line path map;
//   a 100-frame 256x256 GIF decoded, beside ImageMagick decoding it, and the peak memory.
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/AssetBundleAsyncLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsPathMapping.h"
#include "assets/GifDecoder.h"
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "tools/pack/PackBuilder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Replaces a file that is already there. The stream is a temporary, so the file is closed when the
// statement ends and can be read at once.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string and no error; in the folder loop it would
// show up only as a difference in the byte totals.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Linux reports ru_maxrss in kilobytes, hence the division by 1024. It is the peak since the
// process started, so it never goes down.
double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// Points the runtime's asset paths into the temporary folder and deletes that folder at the end,
// on an early return from main as well. main works out the same path by itself, so the two
// expressions must change together.
struct Fixture {
  fs::path root = fs::temp_directory_path() / ("fightcore-bench-assets-" + std::to_string(::getpid()));
  Engine::Runtime runtime;
  explicit Fixture(Engine::RuntimeOptions options) : runtime(std::move(options)) {
    runtime.application().SetStreamingAssetsPath(root / "streaming");
    runtime.application().SetPersistentDataPath(root / "persistent");
  }
  ~Fixture() { fs::remove_all(root); }
};

Engine::RuntimeOptions Options(const fs::path& root) {
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.dataRoot = root / "data";
  return options;
}

// Drives the runtime from the calling thread with no time limit, so the condition must be one that
// ticking brings about. One that already holds costs no tick.
void RunUntil(Engine::Runtime& runtime, const std::function<bool()>& done) {
  while (!done()) runtime.Tick();
}

}  // namespace

int main() {
  Engine::Log::SetConsole(false);
  const fs::path root = fs::temp_directory_path() / ("fightcore-bench-assets-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, before anything is written.
  fs::remove_all(root);
  Fixture fixture(Options(root));
  auto& runtime = fixture.runtime;

  // The sources: 500 packs of 2 texts, and one pack of 1,000 texts of 2 KB.
  std::fprintf(stderr, "building the packs\n");
  for (int i = 0; i < 500; ++i) {
    Write(root / "src/many" / std::to_string(i) / "a.txt", "a" + std::to_string(i));
    Write(root / "src/many" / std::to_string(i) / "b.txt", "b" + std::to_string(i));
  }
  const std::string body(2048, 't');
  for (int i = 0; i < 1000; ++i) Write(root / "src/texts" / (std::to_string(i) + ".json"), body + std::to_string(i));
  // Write starts the rules file afresh; the loop below must append, or each line would replace the
  // one before.
  Write(root / "src/packs.rules", "folder texts\n");
  for (int i = 0; i < 500; ++i) {
    std::ofstream(root / "src/packs.rules", std::ios::app) << "folder many/" << i << "\n";
  }
  // The packs go below the streaming path that the fixture has set. The name given here has to
  // match ManifestBundleName, which is set before Initialize runs.
  PackTool::Build(root / "src", root / "streaming/AssetBundles", "fightcore");
  Game::AssetBundleManager::ManifestBundleName = "fightcore";
  auto& manager = Game::AssetBundleManager::Instance();
  auto init = manager.StartRoutine(manager.Initialize());
  RunUntil(runtime, [&] { return !init.Running(); });

  // 500 packs through the queue, on worker threads as in the app.
  Engine::Packs::SetOpenMode(Engine::Packs::OpenMode::Threaded);
  auto start = Clock::now();
  std::vector<Game::BaseAssetBundleAsyncLoader*> loaders;
  for (int i = 0; i < 500; ++i) loaders.push_back(manager.LoadAssetBundleAsync("many/" + std::to_string(i) + ".assetbundle"));
  // Waits on all three counts, so that neither a pack still in the queue nor a loader still
  // finishing is left out of the time.
  RunUntil(runtime, [&] { return manager.RequestsInFlight() == 0 && manager.RequestsQueued() == 0 && manager.LoadersInFlight() == 0; });
  bench::Figure("assets.open_500_packs_ms", MsSince(start), "ms");
  // Disposed after the figure is taken, so the release is not part of the opening time.
  for (auto* l : loaders) l->Dispose();

  // 1,000 text assets from one pack, beside the same files read from a folder.
  start = Clock::now();
  std::size_t bytes = 0;
  for (int i = 0; i < 1000; ++i) {
    auto text = std::dynamic_pointer_cast<Engine::Packs::TextAsset>(manager.LoadAsset("texts/" + std::to_string(i) + ".json"));
    // A load that fails or gives another type adds 0, which the comparison with the folder brings
    // to light. Both totals should be 2050890: 1000 * 2048 plus 2890 digits.
    bytes += text ? text->text().size() : 0;
  }
  const double packMs = MsSince(start);
  start = Clock::now();
  std::size_t folderBytes = 0;
  for (int i = 0; i < 1000; ++i) folderBytes += Read(root / "src/texts" / (std::to_string(i) + ".json")).size();
  const double folderMs = MsSince(start);
  if (bytes != folderBytes) std::fprintf(stderr, "warning: %zu bytes from packs, %zu from the folder\n", bytes, folderBytes);
  bench::Figure("assets.load_1000_text_assets_ms", packMs, "ms");
  bench::Figure("assets.load_1000_text_files_ms", folderMs, "ms");
  bench::Figure("assets.load_ratio", packMs / folderMs, "x");

  // A cache hit, as an effect or a sound spawn asks for its asset.
  const std::string hitPath = "texts/7.json";
  // Loads the asset once outside the timing, so that the loop meets only cached assets.
  manager.LoadAsset(hitPath);
  constexpr int kHits = 1000000;
  std::size_t seen = 0;
  bench::AllocScope allocs;
  start = Clock::now();
  for (int i = 0; i < kHits; ++i) seen += manager.LoadAsset(hitPath) != nullptr;
  // A millisecond is 1e6 ns and there are 1e6 hits, so the two cancel out: a loop of 80 ms means
  // 80 ns per hit.
  const double hitNs = MsSince(start) * 1e6 / kHits;
  const double hitAllocs = double(allocs.Count()) / kHits;
  if (seen != std::size_t(kHits)) std::fprintf(stderr, "warning: cache misses\n");
  bench::Figure("assets.cache_hit_ns", hitNs, "ns");
  bench::Figure("assets.allocs_per_hit", hitAllocs, "allocations");

  // A path map of 50,000 lines.
  std::string map;
  for (int i = 0; i < 50000; ++i) map += "pack" + std::to_string(i % 500) + ".assetbundle,ui/prefabs/item" + std::to_string(i) + ".prefab\n";
  start = Clock::now();
  Game::AssetsPathMapping mapping;
  mapping.Initialize(map);
  bench::Figure("assets.map_init_50k_ms", MsSince(start), "ms");

  // A 100-frame 256x256 GIF, beside ImageMagick decoding the same file to raw frames.
  const fs::path gif = root / "anim.gif";
  // One gray picture and 99 copies make the 100 frames checked below. The noise gives the decoders
  // uneven pixels to work through instead of flat areas.
  const std::string make = "/usr/bin/convert -size 256x256 xc:gray -duplicate 99 -attenuate 0.4 +noise Uniform -colors 64 " + gif.string();
  std::fprintf(stderr, "making the GIF\n");
  // Without the file there is nothing to decode, so the run ends with 1. The figures printed so
  // far stand.
  if (std::system(make.c_str()) != 0) {
    std::fprintf(stderr, "ImageMagick could not make the GIF\n");
    return 1;
  }
  const std::string gifBytes = Read(gif);
  // Growth is measured from the peak so far. If an earlier stage used more memory than the decode
  // needs, the difference stays small or zero.
  const double rssBefore = PeakResidentMb();
  start = Clock::now();
  auto decoded = Game::DecodeGif(gifBytes);
  const double oursMs = MsSince(start);
  const double rssAfter = PeakResidentMb();
  start = Clock::now();
  // With -coalesce every frame is built up to a full picture. This time also covers starting the
  // program and reading the file, while ours starts from bytes in memory.
  const std::string theirs = "/usr/bin/convert " + gif.string() + " -coalesce -depth 8 rgba:/dev/null";
  if (std::system(theirs.c_str()) != 0) std::fprintf(stderr, "warning: ImageMagick's decode failed\n");
  const double theirsMs = MsSince(start);
  if (decoded.frames.size() != 100) std::fprintf(stderr, "warning: %zu frames\n", decoded.frames.size());
  bench::Figure("assets.gif_decode_ms", oursMs, "ms");
  bench::Figure("assets.gif_decode_imagemagick_ms", theirsMs, "ms");
  bench::Figure("assets.gif_ratio", oursMs / theirsMs, "x");
  bench::Figure("assets.peak_rss_mb", rssAfter, "MB");
  bench::Figure("assets.gif_decode_rss_growth_mb", rssAfter - rssBefore, "MB");
  return 0;
}
