// The battle reads its tables from packs built from the app's own pack sources (data/packs).
#include <gmock/gmock.h>

#include "assets/SceneManager.h"
#include "assets/tests/AssetsTest.h"
#include "battle/base/Fps.h"
#include "battle/data/RoleJsonDataCache.h"

namespace AssetsTests {
namespace {

using ::testing::Contains;

// Runs the battle code on the real tables. Packs are built first, the manager is initialized from
// them, and the hooks go in last, so that the battle's loads find a working manager.
class Preload : public AssetsTest {
 protected:
  Preload() {
    PackTool::Build(std::filesystem::path(FIGHTCORE_SOURCE_DIR) / "data/packs", Streaming(""), "fightcore");
    Initialize();
    Game::SceneManager::InstallBattleHooks();
  }
  // The table cache and Fps outlive a single test, so the data is dropped and the delegates are
  // cleared; otherwise the next test would start with hooks and tables from this one.
  ~Preload() override {
    Game::RoleJsonDataCache::Depose();
    auto& fps = Game::Fps::instance();
    fps.LoadStrDele = nullptr;
    fps.LoadEditorStrDele = nullptr;
    fps.LogDele = nullptr;
    fps.ErrorLogDele = nullptr;
  }
};

TEST_F(Preload, TheBattleLoadsItsTablesFromThePacks) {
  EXPECT_THAT(Game::Fps::LoadJsonStr("battlever/battle_version.json"), ::testing::Not(::testing::IsEmpty()));
  // A missing table reads as an empty string, not an exception. The editor loader gives the same
  // for shakedata.json, even though the packs do contain it.
  EXPECT_EQ(Game::Fps::LoadJsonStr("jsondata/nothing.json"), "");
  EXPECT_EQ(Game::Fps::LoadEditorJson("jsondata/shakedata.json"), "");
  auto& cache = Game::RoleJsonDataCache::instance();
  EXPECT_TRUE(cache.GetHeroDataByID("1001"));
}

TEST_F(Preload, LoadResListsEachPathOnceWithTheSharedAssetsFirst) {
  auto& cache = Game::RoleJsonDataCache::instance();
  const auto paths = Game::SceneManager::instance().LoadRes({"1001", "1001", "1002"});
  std::vector<std::string> shared;
  // The expected list is built in the order in which LoadRes must give its shared part: hit
  // sounds, shake data, the two result sounds, then the effect.
  for (const auto& [effect, sounds] : cache.dicHitSound) shared.insert(shared.end(), sounds.begin(), sounds.end());
  shared.push_back("jsondata/shakedata.json");
  shared.push_back(Game::Fps::SOUND_LOSE);
  shared.push_back(Game::Fps::SOUND_WIN);
  shared.push_back(Game::Fps::EFFECT_PO);
  // Each once, so the shared part is a prefix of the de-duplicated list.
  std::vector<std::string> once;
  for (const auto& s : shared) {
    // Keeps the first occurrence and the order; a set would sort the paths and spoil the prefix
    // comparison.
    if (std::find(once.begin(), once.end(), s) == once.end()) once.push_back(s);
  }
  // Also guards std::equal below, which reads as many elements from paths as once has and does not
  // check where paths ends.
  ASSERT_GT(paths.size(), once.size());
  EXPECT_TRUE(std::equal(once.begin(), once.end(), paths.begin()));
  // Hero 1001 was passed twice, so equal sizes show that the repeat added no path.
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
  EXPECT_THAT(paths, Contains(Game::RoleJsonDataCache::RoleAssetPath(cache.dicHeroData.at("1001").roleid) + cache.dicHeroData.at("1001").model + ".prefab"));
  EXPECT_THROW(Game::SceneManager::instance().LoadRes({"no-such-hero"}), Game::KeyNotFound);
}

TEST_F(Preload, AnalyzeKeepsOnePathAPackAndWarnsOfTheRest) {
  auto& scenes = Game::SceneManager::instance();
  const auto kept = scenes.analyzeLoadRes({"jsondata/shakedata.json", "jsondata/basedata/hero.json", "art/none.prefab",
                                           "ui/images/gif/loading.bytes", "battlever/battle_version.json"});
  // hero.json is dropped because shakedata.json, earlier in the list, already stands for the
  // jsondata pack. The art path belongs to no pack and only causes a warning.
  EXPECT_EQ(kept, (std::vector<std::string>{"jsondata/shakedata.json", "ui/images/gif/loading.bytes", "battlever/battle_version.json"}));
  EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "没有art/none.prefab"));
  // The unknown path in the list does not stop the known one from being loaded.
  scenes.cacheAsset({"jsondata/shakedata.json", "art/none.prefab"});
  EXPECT_TRUE(Game::AssetBundleManager::Instance().IsAssetLoaded("jsondata/shakedata.json"));
}

}  // namespace
}  // namespace AssetsTests
