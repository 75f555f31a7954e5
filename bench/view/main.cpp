// Figures of the battle view:
//   view.ns_per_frame_2roles     RecordRoleView and the render-frame step (view, camera, one engine
//                                frame) per logic frame over the 4,200-frame sample battle, a burst
//                                of 6 logic frames without a render frame every 100 frames
//   view.ns_per_frame_50objects  the same with 50 battle objects (2 roles, 48 thrown objects)
//   view.allocs_per_frame        heap allocations per logic frame after warm-up (the 2-role battle)
//   view.effects_100_ns_per_step one apply step that moves 100 live effects
//   view.sound_play_ns           one SoundPlay of a loaded clip, sources recycled
//   view.allocs_per_play         heap allocations per SoundPlay after warm-up
//   view.overhead_ratio          a replay with the view attached over the same replay without it
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/data/RoleJsonDataCache.h"
#include "battle/driver/GameManager.h"
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/present/AudioSource.h"
#include "engine/present/Camera.h"
#include "view/AudioController.h"
#include "view/BattleScene.h"
#include "view/BattleView.h"
#include "view/CameraManager.h"
#include "view/GameViewManager.h"
#include "view/SampleAssets.h"
#include "view/ViewDataSetup.h"

namespace {

namespace fs = std::filesystem;
// Fixed at compile time; the packs, the sample data and the record are looked up below it at run
// time, so that tree has to be present.
const fs::path kSource = FIGHTCORE_SOURCE_DIR;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, not an error.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Owns the engine runtime and the assets that every figure runs on. main keeps one for its whole
// length, so each view is built and released while the runtime is alive.
struct Scene {
  Scene() {
    auto clock = std::make_unique<Engine::ManualClock>();
    // Taken before the move below, which leaves the local pointer null. It doesn't own the clock.
    manual = clock.get();
    Engine::RuntimeOptions options;
    options.clock = std::move(clock);
    options.seed = 1;
    // The process id keeps two runs at the same time out of each other's folder; the destructor
    // builds the same name again to delete it.
    options.dataRoot = fs::temp_directory_path() / ("bench-view-" + std::to_string(::getpid()));
    runtime = std::make_unique<Engine::Runtime>(std::move(options));
    GameView::BuildBattleScene(*runtime);
    assets = std::make_unique<GameView::SampleAssets>(kSource / "data" / "packs");
    assets->Install();
  }
  ~Scene() {
    // Assets go before the runtime they were installed on, and the folder goes last, once the
    // runtime that was given it is gone. The error code form of remove_all reports a failed delete
    // without throwing out of the destructor.
    assets.reset();
    runtime.reset();
    std::error_code ignored;
    fs::remove_all(fs::temp_directory_path() / ("bench-view-" + std::to_string(::getpid())), ignored);
  }
  Engine::ManualClock* manual = nullptr;
  std::unique_ptr<Engine::Runtime> runtime;
  std::unique_ptr<GameView::SampleAssets> assets;
};

struct ViewedReplay {
  double viewSeconds = 0;
  // The last two cover only what follows the first 600 frames, so that filling pools and caches
  // doesn't count as a steady cost.
  std::uint64_t frames = 0, allocsAfterWarmUp = 0, framesAfterWarmUp = 0;
};

// The record replayed with the view; the view's share timed around its handlers.
ViewedReplay ReplayWithView(const std::string& record) {
  ViewedReplay out;
  Game::GameManager manager;
  manager.Init();
  GameView::GameViewManager view;
  view.Init();
  Game::CameraManager camera;
  camera.Init();
  bench::Clock::time_point start;
  std::uint64_t allocStart = 0;
  // Added before the BattleView is built, while the closing handler is added after it: the order
  // of the three sets what is timed. At a count of 600, 600 frames are complete, so allocations
  // count from the 601st.
  manager.framelogicEx.Add([&] {
    start = bench::Clock::now();
    if (out.frames == 600) allocStart = bench::Allocations();
  });
  GameView::BattleView attached(manager, view, &camera, 0);
  manager.framelogicEx.Add([&] {
    ++out.frames;
    // The count has already gone up here: 100 to 105 skip the render and 106 renders again. The
    // very first burst is 1 to 5, one frame shorter.
    if (out.frames % 100 >= 6) attached.RenderFrame();  // frames 0 .. 5 of every 100: one burst
    out.viewSeconds += bench::Seconds(bench::Clock::now() - start);
  });
  manager.RunGameLogic(record, -1, false);
  // Unlike viewSeconds, this difference takes in the battle logic's allocations too, up to the end
  // of the replay. The record has to run past 600 frames, or the unsigned subtraction below wraps.
  out.allocsAfterWarmUp = bench::Allocations() - allocStart;
  out.framesAfterWarmUp = out.frames - 600;
  view.Release();
  return out;
}

// Each round builds everything anew, so set-up and release are part of the time. There are no
// clock reads per frame here, which keeps them out of the overhead ratio.
double ReplaySeconds(const std::string& record, bool withView) {
  return bench::BestSeconds(3, [&] {
    Game::GameManager manager;
    manager.Init();
    if (!withView) {
      manager.RunGameLogic(record, -1, false);
      return;
    }
    GameView::GameViewManager view;
    view.Init();
    Game::CameraManager camera;
    camera.Init();
    GameView::BattleView attached(manager, view, &camera, 1);
    manager.RunGameLogic(record, -1, false);
    view.Release();
  });
}

// 50 objects: the two sample fighters and 48 fireballs, moved by hand every logic frame.
double FiftyObjectsNsPerFrame() {
  Game::RoleJsonDataCache& cache = Game::RoleJsonDataCache::instance();
  Game::GameData data;
  data.resultState = 1;
  // Ids 1 and 2 become the fighters, 3 to 50 the fireballs. They start 1000 apart, id 3 at x =
  // 103000, and keep that spacing since all move by the same 10 a frame.
  for (std::uint32_t id = 1; id <= 50; ++id) {
    auto o = std::make_unique<Game::GameObjData>();
    auto& p = o->gameObjPropery;
    p.uniqueID = id;
    const bool role = id <= 2;
    p.sHeroID = role ? (id == 1 ? "1001" : "1002") : "101_fireball";
    p.sJsName = role ? (id == 1 ? "101" : "102") : "101_fireball";
    p.roleSubType = role ? Game::RoleSubType::RoleSubTypeRole : Game::RoleSubType::RoleSubTypeThrow;
    p.sActName = role ? "stand" : "move";
    p.pos = {100000 + static_cast<int>(id) * 1000, 0, 0};
    p._depth = 9;
    o->roleJsonData = cache.getRoleJsonData(p.sJsName);
    data.lsGameObj.push_back(std::move(o));
  }
  GameView::GameViewManager view;
  view.Init();
  for (const auto& o : data.lsGameObj) view.onAddGameRole(*o);
  auto step = [&](std::uint32_t frame, bool render) {
    for (const auto& o : data.lsGameObj) {
      auto& p = o->gameObjPropery;
      p.curFrameCount = frame;
      // Wraps after 30 frames: frame 31 gives index 1 again.
      p.actIndex = static_cast<int>(frame % 30);
      p.pos.x += 10;
    }
    view.RecordRoleView(data.lsGameObj, view.lsRealRoleViewPro);
    if (render) view.Update(data, frame);
  };
  for (std::uint32_t f = 1; f <= 200; ++f) step(f, true);
  const auto start = bench::Clock::now();
  // 201 to 4400 makes 4,200 timed frames, the divisor below. Each hundred has 6 that record
  // without an update, 252 in all. Moving the objects by hand is timed as well.
  for (std::uint32_t f = 201; f <= 4400; ++f) step(f, f % 100 >= 6);
  const double seconds = bench::Seconds(bench::Clock::now() - start);
  view.Release();
  return seconds * 1e9 / 4200;
}

// No battle object is added, so the effects are the load.
double HundredEffectsNsPerStep() {
  Game::GameData data;
  GameView::GameViewManager view;
  view.Init();
  for (int i = 0; i < 100; ++i) {
    view.OnAddGameEffect("art/effect/effect/101_r1.prefab", 1, 1, false, {100000 + i * 100, 0, 0}, 0, 0, 9, "a1", false,
                         Game::EffectState::NoMove, 0, 0);
  }
  view.Update(data, 1);
  for (auto& h : view.lsParticle) h->bLoop = true;  // never end, to time a steady 100
  auto apply = [&](std::uint32_t frame) {
    // Gives each update a fresh pooled record at the front of the list, without a call to
    // RecordRoleView.
    view.lsRealRoleViewPro.insert(view.lsRealRoleViewPro.begin(), view.poolRoleViewData.New());
    view.Update(data, frame);
  };
  for (std::uint32_t f = 2; f < 100; ++f) apply(f);
  const int steps = 20000;
  const auto start = bench::Clock::now();
  // Continues from the warm-up's last frame, 99, so frame numbers never repeat or go back.
  for (int i = 0; i < steps; ++i) apply(100 + static_cast<std::uint32_t>(i));
  const double seconds = bench::Seconds(bench::Clock::now() - start);
  // A wrong count is only reported on stderr; the figure is still returned.
  if (view.lsParticle.size() != 100) std::cerr << "bench-view: " << view.lsParticle.size() << " effects live\n";
  view.Release();
  return seconds * 1e9 / steps;
}

void SoundFigures() {
  Game::AudioController& audio = Game::AudioController::Instance();
  const std::string path = "art/model/101/sound/swing1.mp3";
  // Two steps of 0.5 add up to 1.0 s, past the length of a clip, where one step could leave it
  // playing. Both are part of the time per play.
  auto play = [&] {
    audio.SoundPlay(path, 1);
    audio.UpdateSourceTimes(0.5);  // each clip lasts under 0.6 s: recycled on the next step
    audio.UpdateSourceTimes(0.5);
  };
  // Warm-up, so that first-use costs stay out of both figures.
  for (int i = 0; i < 100; ++i) play();
  const int plays = 100000;
  bench::AllocScope allocs;
  const auto start = bench::Clock::now();
  for (int i = 0; i < plays; ++i) play();
  const double seconds = bench::Seconds(bench::Clock::now() - start);
  bench::Figure("view.sound_play_ns", seconds * 1e9 / plays, "ns");
  bench::Figure("view.allocs_per_play", static_cast<double>(allocs.Count()) / plays, "allocs");
}

}  // namespace

int main() {
  Engine::Log::SetConsole(false);
  Engine::AudioJournal::SetEnabled(false);  // the journal is for tests; a real mixer keeps no list
  GameView::LoadViewBattleData(kSource / "data" / "sample");
  Scene scene;
  const std::string record = Read(kSource / "data" / "sample" / "records" / "timeup_draw.json");

  const ViewedReplay viewed = ReplayWithView(record);
  bench::Figure("view.ns_per_frame_2roles", viewed.viewSeconds * 1e9 / static_cast<double>(viewed.frames), "ns");
  bench::Figure("view.ns_per_frame_50objects", FiftyObjectsNsPerFrame(), "ns");
  bench::Figure("view.allocs_per_frame",
                static_cast<double>(viewed.allocsAfterWarmUp) / static_cast<double>(viewed.framesAfterWarmUp), "allocs");
  bench::Figure("view.effects_100_ns_per_step", HundredEffectsNsPerStep(), "ns");
  SoundFigures();
  const double bare = ReplaySeconds(record, false);
  const double withView = ReplaySeconds(record, true);
  bench::Figure("view.replay_ms", bare * 1e3, "ms");
  bench::Figure("view.replay_with_view_ms", withView * 1e3, "ms");
  // Both times are the fastest of three rounds: 120 ms against 100 ms would give 1.2.
  bench::Figure("view.overhead_ratio", withView / bare, "x");
  return 0;
}
