#pragma once
// A runtime on the manual clock whose streaming folder holds packs built by the pack builder from
// a small source tree written by the test; pack opens complete at once (OpenMode::Immediate), so
// every frame sees the same thing on every run.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "assets/AssetBundleManager.h"
#include "engine/packs/AssetBundle.h"
#include "engine/tests/EngineTest.h"
#include "engine/tests/TempFolder.h"
#include "tools/pack/PackBuilder.h"

namespace AssetsTests {

class AssetsTest : public EngineTests::EngineTest {
 protected:
  AssetsTest() {
    Engine::Packs::SetOpenMode(Engine::Packs::OpenMode::Immediate);
    runtime_.application().SetPersistentDataPath(dir_ / "persistent");
    runtime_.application().SetStreamingAssetsPath(dir_ / "streaming");
    Game::AssetBundleManager::ManifestBundleName = "fightcore";
  }
  ~AssetsTest() override { Engine::Packs::SetOpenMode(Engine::Packs::OpenMode::Threaded); }

  // A source file of the tree (package path -> text).
  void Source(const std::string& path, const std::string& text) {
    const auto file = dir_ / "src" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Builds the tree into the streaming pack folder.
  void BuildPacks() { PackTool::Build(dir_ / "src", dir_ / "streaming/AssetBundles", "fightcore"); }
  std::filesystem::path Streaming(const std::string& name) const { return dir_ / "streaming/AssetBundles" / name; }
  std::filesystem::path Persistent(const std::string& name) const { return dir_ / "persistent/AssetBundles" / name; }

  Game::AssetBundleManager& Manager() { return Game::AssetBundleManager::Instance(); }
  // Runs Initialize to its end (two opens: a few frames).
  void Initialize() {
    auto& m = Manager();
    auto routine = m.StartRoutine(m.Initialize());
    for (int i = 0; i < 10 && routine.Running(); ++i) Frame();
    ASSERT_FALSE(routine.Running());
  }

  EngineTests::TempFolder dir_;
};

}  // namespace AssetsTests
