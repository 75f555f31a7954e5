/*
 * Checks the rules for asset paths, pack names and files on disk, mostly through static functions
 * that need no running manager. Failures come back as false, an empty value or a null result, and
 * many are also logged, so the tests look at both the return value and the log. The last test
 * compares two manifests to find which packs have to be fetched.
 */
#include <gmock/gmock.h>

#include "assets/AssetBundleUtility.h"
#include "assets/AssetsPathMapping.h"
#include "assets/GameUtility.h"
#include "assets/Manifest.h"
#include "assets/tests/AssetsTest.h"

namespace AssetsTests {
namespace {

using Game::AssetBundleUtility;
using Game::GameUtility;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Paths : public AssetsTest {};

TEST_F(Paths, TheMapSkipsEmptyLinesAndKeepsTheFirstOfARepeatedPath) {
  Game::AssetsPathMapping map;
  EXPECT_EQ(map.AssetName, "Assets/AssetsPackage/AssetsMap.bytes");
  EXPECT_EQ(map.AssetbundleName, "assetsmap_bytes.assetbundle");
  // Covers both line endings, an empty line, a surplus third field, a line without a comma and a
  // repeated path. Only the ui and lua lines add an entry, hence a count of 2.
  map.Initialize("ui.assetbundle,ui/a.png\r\n\r\nlua.assetbundle,Lua/Main.lua.bytes,extra\nbroken line\n"
                 "other.assetbundle,ui/a.png\n");
  EXPECT_EQ(map.Count(), 2u);
  std::string pack, asset;
  ASSERT_TRUE(map.MapAssetPath("ui/a.png", pack, asset));
  EXPECT_EQ(pack, "ui.assetbundle");
  EXPECT_EQ(asset, "ui/a.png");
  EXPECT_FALSE(map.MapAssetPath("ui/b.png", pack, asset));
  // A failed lookup clears the outputs: pack held "ui.assetbundle" from the call before, and a
  // stale name could be mistaken for a result.
  EXPECT_TRUE(pack.empty());
  EXPECT_THAT(map.GetAllAssetNames("lua.assetbundle"), ElementsAre("Lua/Main.lua.bytes"));
  // The repeated path is dropped from both directions of the map, so the second pack does not list
  // an asset that resolves to the first.
  EXPECT_THAT(map.GetAllAssetNames("other.assetbundle"), IsEmpty());
  EXPECT_EQ(*map.GetAssetBundleName("ui/a.png"), "ui.assetbundle");
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "splitArr length < 2 : broken line"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "repeats the asset path ui/a.png"));
  Game::AssetsPathMapping empty;
  empty.Initialize("");
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "ResourceNameMap empty!!"));
}

TEST_F(Paths, PackNamesAndPackagePaths) {
  struct Case {
    const char* path;
    const char* name;
  };
  // Names are lower-cased, lose their spaces, turn the dot into an underscore and gain the suffix:
  // "UI/My Atlas.png" becomes "ui/myatlas_png.assetbundle". The package folder prefix is cut, so
  // the long and short map paths give the same name.
  for (const Case& c : {Case{"UI/My Atlas.png", "ui/myatlas_png.assetbundle"}, Case{"Lua", "lua.assetbundle"},
                        Case{"Assets/AssetsPackage/AssetsMap.bytes", "assetsmap_bytes.assetbundle"},
                        Case{"AssetsMap.bytes", "assetsmap_bytes.assetbundle"}})
    EXPECT_EQ(*AssetBundleUtility::AssetBundlePathToAssetBundleName(c.path), c.name) << c.path;
  EXPECT_FALSE(AssetBundleUtility::AssetBundlePathToAssetBundleName(""));
  EXPECT_EQ(AssetBundleUtility::AssetsPathToPackagePath("Assets/AssetsPackage/ui/a.png"), "ui/a.png");
  // A path outside the package comes back unchanged, so only the log tells the caller that nothing
  // was stripped.
  EXPECT_EQ(AssetBundleUtility::AssetsPathToPackagePath("elsewhere/a.png"), "elsewhere/a.png");
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Asset path is not a package path!"));
  EXPECT_EQ(*AssetBundleUtility::GetPlatformName(Engine::Platform::IPhone), "iOS");
  // Some platforms have no name, so the result must be checked before it is dereferenced.
  EXPECT_FALSE(AssetBundleUtility::GetPlatformName(Engine::Platform::Linux));
  // The folder part does not affect the offset; only the file name counts.
  EXPECT_EQ(GameUtility::GetHashOffset("a/b/x.assetbundle"), GameUtility::GetHashOffset("x.assetbundle"));
}

TEST_F(Paths, TheDownloadedCopyWinsAndNamesCannotLeaveTheFolder) {
  // An ofstream does not create missing folders, so the directory has to exist first. The
  // temporary stream on the next line closes at the end of its statement, which puts the text on
  // disk before the checks.
  std::filesystem::create_directories(Streaming(""));
  std::ofstream(Streaming("p.assetbundle")) << "shipped";
  EXPECT_EQ(AssetBundleUtility::GetAssetBundleFile("p.assetbundle"), Streaming("p.assetbundle"));
  EXPECT_TRUE(AssetBundleUtility::CheckFileExsits("p.assetbundle"));
  EXPECT_FALSE(AssetBundleUtility::CheckPersistentFileExsits("p.assetbundle"));
  GameUtility::SafeWriteAllText(Persistent("p.assetbundle"), "downloaded");
  EXPECT_EQ(AssetBundleUtility::GetAssetBundleFile("p.assetbundle"), Persistent("p.assetbundle"));
  EXPECT_EQ(AssetBundleUtility::GetAssetBundleFileUrl("p.assetbundle"), "file://" + Persistent("p.assetbundle").string());
  for (const char* bad : {"../p.assetbundle", "/etc/passwd", "a/../../b", "..\\x"}) {
    // Climbing, absolute and backslash names all give an empty path, and writing to an empty path
    // fails, so a caller that ignores the first result still writes nothing.
    EXPECT_TRUE(AssetBundleUtility::GetPersistentDataPath(bad).empty()) << bad;
    EXPECT_FALSE(GameUtility::SafeWriteAllText(AssetBundleUtility::GetPersistentDataPath(bad), "x")) << bad;
  }
  // An empty name is valid and means the folder itself, so it is not confused with a refused name.
  EXPECT_EQ(AssetBundleUtility::GetPersistentDataPath(""), dir_ / "persistent/AssetBundles");
}

TEST_F(Paths, SafeFileOperationsReportInsteadOfThrowing) {
  const auto file = dir_ / "f/sub/a.txt";
  // The write creates the missing folders f and f/sub.
  EXPECT_TRUE(GameUtility::SafeWriteAllLines(file, {"one", "two"}));
  EXPECT_THAT(*GameUtility::SafeReadAllLines(file), ElementsAre("one", "two"));
  EXPECT_EQ(*GameUtility::SafeReadAllText(file), "one\ntwo\n");
  EXPECT_FALSE(GameUtility::SafeReadAllText(dir_ / "none.txt"));
  EXPECT_FALSE(GameUtility::SafeReadAllBytes(""));
  // Deleting succeeds when there is nothing to delete, because the wanted state already holds.
  EXPECT_TRUE(GameUtility::SafeDeleteFile(""));
  EXPECT_TRUE(GameUtility::SafeDeleteFile(dir_ / "none.txt"));
  EXPECT_FALSE(GameUtility::SafeCopyFile(dir_ / "none.txt", dir_ / "b.txt"));
  EXPECT_TRUE(GameUtility::SafeCopyFile(file, dir_ / "copy/b.txt"));
  EXPECT_TRUE(GameUtility::SafeRenameFile(dir_ / "copy/b.txt", dir_ / "copy/c.txt"));
  // Renaming a missing source counts as success, unlike copying one, which fails above. A true
  // result therefore does not prove that the target exists.
  EXPECT_TRUE(GameUtility::SafeRenameFile(dir_ / "none.txt", dir_ / "copy/d.txt"));
  EXPECT_FALSE(GameUtility::SafeRenameFile("", dir_ / "copy/d.txt"));
  EXPECT_EQ(*GameUtility::SafeReadAllText(dir_ / "copy/c.txt"), "one\ntwo\n");
  EXPECT_THAT(GameUtility::GetSpecifyFilesInFolder(dir_ / "f", {".txt"}), ElementsAre(file.string()));
  // The last argument inverts the filter. The only file under f is a .txt, so excluding that
  // extension leaves nothing.
  EXPECT_THAT(GameUtility::GetSpecifyFilesInFolder(dir_ / "f", {".txt"}, true), IsEmpty());
  EXPECT_TRUE(GameUtility::SafeClearDir(dir_ / "f"));
  EXPECT_THAT(GameUtility::GetAllFilesInFolder(dir_ / "f"), IsEmpty());
  EXPECT_TRUE(GameUtility::SafeDeleteDir(dir_ / "f"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "f"));
  // The result says whether the folder was already there, not whether the call worked: the first
  // call creates it and gives false, the second finds it.
  EXPECT_FALSE(GameUtility::CheckDirAndCreateWhenNeeded(dir_ / "made"));
  EXPECT_TRUE(GameUtility::CheckDirAndCreateWhenNeeded(dir_ / "made"));
  // A failure is recorded with the path, and gives false.
  std::filesystem::create_directories(dir_ / "dir.txt");
  // A directory sits at this path, so opening it as a file fails whatever the user's permissions.
  EXPECT_FALSE(GameUtility::SafeWriteAllText(dir_ / "dir.txt", "x"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "SafeWriteAllText failed! path = " + (dir_ / "dir.txt").string()));
  EXPECT_EQ(GameUtility::GetFileExtension("a/B.PNG"), ".png");
  EXPECT_EQ(GameUtility::FormatToEnginePath("a\\b"), "a/b");
}

TEST_F(Paths, CompareToListsNewAndChangedPacksOnly) {
  // Must be set before a Manifest is constructed, since the constructor logs an error when the
  // name is empty, as the end of this test shows.
  Game::AssetBundleManager::ManifestBundleName = "fightcore";
  using Bundle = Engine::Packs::AssetBundleManifest::Bundle;
  auto make = [](std::vector<std::pair<std::string, int>> packs) {
    std::vector<Bundle> bundles;
    for (auto& [name, h] : packs) {
      Bundle b{name, {}, {}, {}};
      // One byte is enough to make two hashes differ; equal numbers give equal hashes.
      b.hash.bytes[0] = std::uint8_t(h);
      bundles.push_back(b);
    }
    Game::Manifest m;
    m.SetManifest(std::make_shared<Engine::Packs::AssetBundleManifest>("AssetBundleManifest", bundles));
    return m;
  };
  Game::Manifest old = make({{"a", 1}, {"b", 1}, {"gone", 1}});
  Game::Manifest now = make({{"a", 1}, {"b", 2}, {"new", 1}});
  // Seen from the old manifest, a is unchanged, b has a new hash, "new" is absent, and "gone" is
  // not reported because there is nothing to fetch for it.
  EXPECT_THAT(old.CompareTo(now), ElementsAre("b", "new"));
  EXPECT_THAT(old.CompareTo(Game::Manifest()), IsEmpty());
  EXPECT_EQ(Game::Manifest().Length(), 0);
  Game::Manifest().LoadFromAssetbundle(nullptr);
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Manifest LoadFromAssetbundle assetbundle null!"));
  Game::AssetBundleManager::ManifestBundleName = "";
  Game::Manifest unnamed;
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "You should set ManifestBundleName first!"));
}

}  // namespace
}  // namespace AssetsTests
