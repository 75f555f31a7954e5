// The file text loader of tools and tests: files under the data root, and paths that leave it.
#include "battle/data/FileTextLoader.h"
#include "battle/base/Fps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Game {
namespace {

namespace fs = std::filesystem;

// Each test works on a real directory tree of its own, since the refusals under test depend on how
// the file system resolves links.
class FileTextLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name together keep test processes running at the same time out
    // of each other's trees.
    base_ = fs::temp_directory_path() / ("fc-loader-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A tree left by an aborted run would make create_symlink throw, because the link would
    // already exist.
    fs::remove_all(base_);
    fs::create_directories(base_ / "root/jsondata/basedata");
    fs::create_directories(base_ / "outside");
    Write(base_ / "root/jsondata/basedata/hero.json", "{\"1\":{}}");
    Write(base_ / "outside/secret.json", "secret");
    // The first two links lead out of the root and must be refused. The third has a relative
    // target, which resolves from the link's own directory, root/jsondata, and so stays inside.
    fs::create_symlink(base_ / "outside/secret.json", base_ / "root/jsondata/link.json");
    fs::create_directory_symlink(base_ / "outside", base_ / "root/jsondata/linkdir");
    fs::create_symlink("basedata/hero.json", base_ / "root/jsondata/inside.json");
  }
  void TearDown() override {
    fs::remove_all(base_);
    // Drops the hook that Install sets, so that no later test reads through a loader whose files
    // are gone.
    Fps::Depose();
  }
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  // Turns only an AssetPathError into text; another exception type escapes and fails the test.
  std::string Refusal(const FileTextLoader& loader, std::string_view path) {
    try {
      loader.Load(path);
    } catch (const AssetPathError& e) {
      return e.what();
    }
    return "not refused";
  }

  fs::path base_;
};

TEST_F(FileTextLoaderTest, ReadsFilesUnderTheRoot) {
  FileTextLoader loader(base_ / "root");
  EXPECT_EQ(loader.Load("jsondata/basedata/hero.json"), "{\"1\":{}}");
  EXPECT_EQ(loader.Load("jsondata/./basedata//hero.json"), "{\"1\":{}}");
  EXPECT_EQ(loader.Load("jsondata/inside.json"), "{\"1\":{}}");  // a link that stays inside
  EXPECT_EQ(loader.Load("jsondata/roledata/101/101sound.json"), "");  // no such file

  // Once installed, the loader serves Fps::LoadJsonStr, and its refusals pass through to that
  // caller as exceptions.
  loader.Install();
  EXPECT_EQ(Fps::LoadJsonStr("jsondata/basedata/hero.json"), "{\"1\":{}}");
  EXPECT_THROW(Fps::LoadJsonStr("../outside/secret.json"), AssetPathError);
}

TEST_F(FileTextLoaderTest, RefusesPathsThatLeaveTheRoot) {
  FileTextLoader loader(base_ / "root");
  // Each path pairs with the reason reported first. The file linkdir/none.json does not exist, yet
  // its place outside the root is what gets reported, not its absence.
  const std::pair<std::string, std::string> cases[] = {
      {(base_ / "outside/secret.json").string(), "it is absolute"},
      {"/etc/passwd", "it is absolute"},
      {"../outside/secret.json", "it climbs out with \"..\""},
      {"jsondata/../../outside/secret.json", "it climbs out with \"..\""},
      {"jsondata/basedata/..", "it climbs out with \"..\""},
      {"jsondata/link.json", "it lies outside the data root"},
      {"jsondata/linkdir/secret.json", "it lies outside the data root"},
      {"jsondata/linkdir/none.json", "it lies outside the data root"},
      {"", "it is empty"},

      {"jsondata", "it is not a readable file"},
  };
  for (const auto& [path, why] : cases) {
    EXPECT_EQ(Refusal(loader, path), "asset path \"" + path + "\" refused: " + why) << path;
  }
  // The length 12 is given because a plain literal would end at the NUL; the message shows that
  // character as "?".
  EXPECT_EQ(Refusal(loader, std::string("jsondata/a\0b", 12)), "asset path \"jsondata/a?b\" refused: it holds a NUL character");
  EXPECT_THROW(FileTextLoader(base_ / "missing"), AssetPathError);
}

TEST_F(FileTextLoaderTest, RefusesAFileAboveItsLimit) {
  // The file's text is 8 bytes long, so a limit of 7 refuses it and a limit of 8 still reads it:
  // the limit is inclusive.
  FileTextLoader loader(base_ / "root", 7);
  EXPECT_EQ(Refusal(loader, "jsondata/basedata/hero.json"),
            "asset \"jsondata/basedata/hero.json\" could not be read: too large: more than the limit of 7 bytes");
  EXPECT_EQ(FileTextLoader(base_ / "root", 8).Load("jsondata/basedata/hero.json"), "{\"1\":{}}");
}

}  // namespace
}  // namespace Game
