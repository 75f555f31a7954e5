/*
 * Tests the bundle loader and the resource updater against real files. The pack tests write two
 * packs into the streaming folder, load them by name and then look assets up in them, or set
 * isDebug so that the lookups go to the BuiltIn hook instead. The update tests serve one folder
 * over a local HTTP server, drive the update component frame by frame until its handler fires, and
 * then compare the persistent folder with what the server listed. The WidgetPackConfig switches
 * are static, so each fixture sets those it depends on before the test body runs.
 */
#include <gmock/gmock.h>

#include "assets/LLoadBundle.h"
#include "assets/LResUpdate.h"
#include "assets/tests/AssetsTest.h"
#include "engine/packs/PackWriter.h"
#include "engine/packs/tests/PackFixture.h"
#include "engine/web/tests/TestPeer.h"

namespace AssetsTests {
namespace {

using Engine::Packs::EntryKind;
using Engine::Packs::PackWriter;
using Game::LLoadBundle;
using Game::WidgetPackConfig;

std::vector<std::string> Names(const std::vector<std::shared_ptr<Engine::Packs::Sprite>>& sprites) {
  std::vector<std::string> names;
  for (const auto& s : sprites) names.push_back(s->name());
  return names;
}

class WidgetPacks : public AssetsTest {
 protected:
  WidgetPacks() {
    // These switches outlive a test: VersionUpdate leaves isHotFix true, for example, so both are
    // set again for each test here.
    WidgetPackConfig::isDebug = false;
    WidgetPackConfig::isHotFix = false;  // packs from the streaming folder
    std::filesystem::create_directories(dir_ / "streaming");
    PackWriter atlas;
    // The pack's file name follows from the atlas path: slashes become dashes, the dot becomes an
    // underscore and ".ab" is appended. Sprite lookups are given only the atlas path and depend on
    // this match.
    atlas.Add(WidgetPackConfig::AssetPath("ui/atlas/common.png"), EntryKind::Atlas, EngineTests::AtlasPng(),
              {{"num_0", {0, 0, 8, 8}}, {"num_1", {8, 0, 8, 8}}, {"icon", {0, 8, 8, 8}}});
    atlas.WriteFile(dir_ / "streaming/ui-atlas-common_png.ab", true);
    PackWriter tpl;
    tpl.Add(WidgetPackConfig::AssetPath("ui/item.prefab"), EntryKind::Template, R"({"name":"Item"})");
    tpl.WriteFile(dir_ / "streaming/item.ab", true);
  }
  // Both outputs are captured by reference and add up over several calls, so a test clears them or
  // expects running totals.
  void LoadAll(std::vector<std::string> names, int& calls, std::vector<int>& progress) {
    LLoadBundle::GetInstance().LoadAllBundles(names, [&] { ++calls; }, [&](int i) { progress.push_back(i); });
    Frame(4);
  }
};

TEST_F(WidgetPacks, LoadsPacksOnceAndCallsBackAfterTheLastName) {
  int calls = 0;
  std::vector<int> progress;
  LoadAll({"ui-atlas-common_png.ab", "missing.ab", "item.ab"}, calls, progress);
  EXPECT_EQ(calls, 1);
  // Progress carries one-based positions in the list. The missing pack at position 2 makes no
  // report, yet it does not stop position 3 or the final call.
  EXPECT_EQ(progress, (std::vector<int>{1, 3}));
  EXPECT_TRUE(LLoadBundle::GetInstance().GetBundleByName("item.ab"));
  EXPECT_FALSE(LLoadBundle::GetInstance().GetBundleByName("missing.ab"));
  EXPECT_EQ(&LLoadBundle::GetInstance(), &LLoadBundle::GetInstance());
  EXPECT_EQ(LLoadBundle::GetInstance().sceneObject().Name(), "LLoadBundle");
  // Already loaded: no progress, one call; an empty list: no call.
  progress.clear();
  LoadAll({"item.ab"}, calls, progress);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(progress.empty());
  LoadAll({}, calls, progress);
  EXPECT_EQ(calls, 2);

  auto& loader = LLoadBundle::GetInstance();
  auto item = loader.LoadAsset("item.ab", "ui/item.prefab");
  ASSERT_TRUE(item);
  // Equal pointers show that a repeated load hands out the same asset, not a second copy.
  EXPECT_EQ(loader.LoadAsset("item.ab", "ui/item.prefab"), item);
  EXPECT_FALSE(loader.LoadAsset("item.ab", "ui/none.prefab"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "asset not exist! item.ab ui/none.prefab"));
  // A name that was never loaded may stand in the list and does not keep item.ab from being
  // unloaded.
  loader.UnloadBundles({"item.ab", "never.ab"});
  EXPECT_FALSE(loader.GetBundleByName("item.ab"));
}

TEST_F(WidgetPacks, SpritesComeFromTheAtlasPackAndAreFilteredByPrefix) {
  auto& loader = LLoadBundle::GetInstance();
  // The pack file is already on disk, so the empty result shows that a lookup does not load a pack
  // by itself.
  EXPECT_TRUE(loader.GetSpritesByName("ui/atlas/common.png", "num").empty()) << "not loaded yet";
  int calls = 0;
  std::vector<int> progress;
  LoadAll({"ui-atlas-common_png.ab"}, calls, progress);
  EXPECT_EQ(WidgetPackConfig::GetABNameWithAtlasPath("ui/atlas/common.png"), "ui-atlas-common_png.ab");
  EXPECT_THAT(Names(loader.GetSpritesByName("ui/atlas/common.png", "num")), ::testing::ElementsAre("num_0", "num_1"));
  EXPECT_THAT(Names(loader.GetSpritesByName("ui/atlas/common.png", "icon")), ::testing::ElementsAre("icon"));
  EXPECT_EQ(loader.GetSpriteByName("ui/atlas/common.png", "num_1")->name(), "num_1");
}

TEST_F(WidgetPacks, DebugBuildsTakeTheBuiltInResources) {
  WidgetPackConfig::isDebug = true;
  auto texture = std::make_shared<Engine::Packs::Texture2D>("t", 16, 16, std::vector<std::uint8_t>(16 * 16 * 4));
  std::vector<std::string> asked;
  // The hook records each path and returns both sprites whatever is asked, so the filtering by
  // prefix has to happen in the loader.
  WidgetPackConfig::BuiltIn = [&](std::string_view path, Engine::Packs::AssetType) {
    asked.emplace_back(path);
    return std::vector<Engine::Packs::AssetPtr>{std::make_shared<Engine::Packs::Sprite>("num_0", texture, Engine::Packs::Rect{0, 0, 8, 8}),
                                                std::make_shared<Engine::Packs::Sprite>("icon", texture, Engine::Packs::Rect{8, 8, 8, 8})};
  };
  int calls = 0;
  LLoadBundle::GetInstance().LoadAllBundles({"item.ab"}, [&] { ++calls; });
  EXPECT_EQ(calls, 1) << "at once, nothing loaded";
  EXPECT_FALSE(LLoadBundle::GetInstance().GetBundleByName("item.ab"));
  EXPECT_THAT(Names(LLoadBundle::GetInstance().GetSpritesByName("ui/atlas/common.png", "num")), ::testing::ElementsAre("num_0"));
  EXPECT_TRUE(LLoadBundle::GetInstance().LoadAsset("item.ab", "ui/item.prefab"));
  // The atlas is asked for with its extension, the prefab without it: "ui/item.prefab" becomes
  // "ui/item".
  EXPECT_EQ(asked, (std::vector<std::string>{"ui/atlas/common.png", "ui/item"}));
  // The hook refers to locals of this test, so it must be cleared before they go out of scope.
  WidgetPackConfig::BuiltIn = nullptr;
  WidgetPackConfig::isDebug = false;
}

class VersionUpdate : public AssetsTest {
 protected:
  VersionUpdate()
      : port_(EngineTests::TestPeer::FreePort()),
        server_("/usr/bin/python3 -u -m http.server " + std::to_string(port_) + " --bind 127.0.0.1 --directory " +
                    (dir_ / "server").string(),
                "Serving HTTP") {
    WidgetPackConfig::isDebug = false;
    WidgetPackConfig::isHotFix = true;  // the persistent folder
    WidgetPackConfig::SERVER_RES_URL = "http://127.0.0.1:" + std::to_string(port_);
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string Local(const std::string& name) { return EngineTests::ReadAll(dir_ / "persistent" / name); }
  bool Run() {
    auto& o = runtime_.CreateObject("update");
    auto& update = o.AddComponent<Game::LResUpdate>();
    bool done = false;
    update.onCompleteHandler = [&] { done = true; };
    update.checkUpdate();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline turns a handler that is never called into a failed assertion instead of an
    // endless loop.
    while (!done && std::chrono::steady_clock::now() < end) {
      runtime_.web().Wait(5);
      Frame();
    }
    // Lets a test read FailedFiles after the run. A second Run creates a new component and moves
    // the pointer to it.
    last_ = &update;
    return done;
  }

  // Must stay declared before server_: members are initialised in declaration order, and the
  // server's command line contains the port.
  int port_;
  EngineTests::TestPeer server_;
  Game::LResUpdate* last_ = nullptr;
};

TEST_F(VersionUpdate, FetchesWhatDiffersAndWritesTheVersionFileLast) {
  ASSERT_TRUE(server_.ready());
  Write(dir_ / "server/version.ver", "a.ab,2\nb.ab,1\nc.ab,5\n");
  Write(dir_ / "server/a.ab", "new a");
  Write(dir_ / "server/b.ab", "new b");
  // Against the server's list a.ab differs (1 against 2), b.ab is equal and c.ab is new. The two
  // copies of b.ab have different contents, so that a needless fetch would show.
  Write(dir_ / "persistent/version.ver", "a.ab,1\nb.ab,1\n");
  Write(dir_ / "persistent/b.ab", "old b");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Local("a.ab"), "new a");
  EXPECT_EQ(Local("b.ab"), "old b") << "the same version is not fetched";
  EXPECT_FALSE(std::filesystem::exists(dir_ / "persistent/c.ab")) << "c.ab is not on the server: nothing written";
  EXPECT_EQ(last_->FailedFiles, (std::vector<std::string>{"c.ab"}));
  EXPECT_EQ(Local("version.ver"), "a.ab,2\nb.ab,1\n") << "c.ab keeps no claimed version";
  // Equal lists: nothing fetched, the file not rewritten, the handler still called.
  Write(dir_ / "server/version.ver", "a.ab,2\nb.ab,1\n");
  // Rewriting the file would give it a current time, so a stamp still at the clock's epoch proves
  // that it was left alone.
  std::filesystem::last_write_time(dir_ / "persistent/version.ver", std::filesystem::file_time_type{});
  ASSERT_TRUE(Run());
  EXPECT_EQ(std::filesystem::last_write_time(dir_ / "persistent/version.ver"), std::filesystem::file_time_type{});
}

TEST_F(VersionUpdate, ServerNamesCannotLeaveTheLocalFolderAndAMissingLocalListFetchesAll) {
  ASSERT_TRUE(server_.ready());
  // The first two names point outside the persistent folder and count as failed. The last line has
  // no comma and is dropped in parsing, which is why two failures are expected and not three.
  Write(dir_ / "server/version.ver", "../escape.ab,1\n/etc/x.ab,1\nsub/ok.ab,3\nbad line\n");
  Write(dir_ / "server/sub/ok.ab", "ok");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Local("sub/ok.ab"), "ok");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "escape.ab"));
  EXPECT_EQ(Local("version.ver"), "sub/ok.ab,3\n");
  EXPECT_EQ(last_->FailedFiles.size(), 2u);
}

TEST(VersionFile, ParsingKeepsTwoFieldLinesAndTheFirstOfAName) {
  // Only "\n" ends a line, so the "\r" stays in the version of a. The lines "c" and "d,1,2" have
  // one and three fields and are dropped, "a,9" loses to the earlier a, and "e," counts as two
  // fields with an empty version.
  auto list = Game::LResUpdate::ParseVersionFile("a,1\r\nb,2\nc\nd,1,2\na,9\n\ne,\n");
  EXPECT_EQ(list, (Game::LResUpdate::VersionList{{"a", "1\r"}, {"b", "2"}, {"e", ""}}));
}

}  // namespace
}  // namespace AssetsTests
