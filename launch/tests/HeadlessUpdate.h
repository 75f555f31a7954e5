#pragma once
// The pack update run headless in a fresh runtime on the real clock, as the start-up runs it: the
// pack manager starts on the installed packs, then AssetbundleUpdater::CheckGameUpdate runs to its
// end, every dialog pressed at once. Frames are not paced (the update runs as fast as the network
// lets it), but one without a running request lasts 0.2 ms rather than spinning. Used by the kill
// test's child process and by the update benchmark.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "assets/AssetBundleManager.h"
#include "engine/Runtime.h"
#include "engine/packs/AssetBundle.h"
#include "engine/web/WebRequests.h"
#include "launch/AssetbundleUpdater.h"

namespace LaunchTests {

struct HeadlessUpdate {
  std::filesystem::path dir;  // the app's folders: persistent/ (with the store), streaming/
  std::string serverAddress;  // ending in "/"
  std::string serverResVersion;
  double seconds = 60;  // real time before it gives up
  // Every status line, with the updater that shows it.
  std::function<void(const Launch::AssetbundleUpdater&, const std::string&)> onStatus;
};

// True when the update finished (its apply step done) within the time.
inline bool RunHeadlessUpdate(const HeadlessUpdate& options) {
  Engine::Packs::SetOpenMode(Engine::Packs::OpenMode::Immediate);
  Game::AssetBundleManager::ManifestBundleName = "fightcore";
  Engine::RuntimeOptions runtimeOptions;
  runtimeOptions.dataRoot = options.dir / "data";
  Engine::Runtime runtime(std::move(runtimeOptions));
  runtime.time().SetTargetFrameRate(0);
  runtime.application().SetPersistentDataPath(options.dir / "persistent");
  runtime.application().SetStreamingAssetsPath(options.dir / "streaming");
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
  const auto run = [&](Engine::RoutineHandle& routine) {
    while (routine.Running() && std::chrono::steady_clock::now() < end) {
      runtime.web().Wait(2);
      if (runtime.web().Running() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      runtime.RunFrame();
    }
    return !routine.Running();
  };
  auto& manager = Game::AssetBundleManager::Instance();
  auto start = manager.StartRoutine(manager.Initialize());
  if (!run(start)) return false;
  auto& updater = runtime.CreateObject("launch").AddComponent<Launch::AssetbundleUpdater>();
  updater.serverAddress = options.serverAddress;
  updater.serverResVersion = options.serverResVersion;
  if (options.onStatus) {
    updater.status = [&](const std::string& text) { options.onStatus(updater, text); };
  }
  auto update = updater.StartRoutine(updater.CheckGameUpdate(false));
  return run(update) && updater.finished;
}

}  // namespace LaunchTests
