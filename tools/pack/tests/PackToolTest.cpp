// fc-pack as a program: a build of the app's pack sources checks clean; a tampered output is
// found; bad input exits 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/common/tests/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using tools::testing::RunTool;

class PackTool : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = fs::temp_directory_path() / ("fc-pack-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(out_);
  }
  void TearDown() override { fs::remove_all(out_); }
  std::string Out() const { return out_.string(); }
  fs::path out_;
};

TEST_F(PackTool, BuildThenCheck) {
  auto build = RunTool("fc-pack", std::string("build ") + FIGHTCORE_SOURCE_DIR + "/data/packs " + Out());
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_NE(build.out.find("packs"), std::string::npos);
  EXPECT_NE(build.err.find("pack 1/"), std::string::npos) << "progress on standard error";
  for (const char* f : {"fightcore", "assetsmap_bytes.assetbundle", "lua.assetbundle", "jsondata.assetbundle",
                        "battlever.assetbundle", "ui/prefabs/common/uilaunch_prefab.assetbundle", "ABMD5FileName.bytes",
                        "assetbundls_size.bytes"})
    EXPECT_TRUE(fs::exists(out_ / f)) << f;
  auto check = RunTool("fc-pack", "check " + Out());
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_EQ(check.out, "ok\n");
  // The same sources give the same bytes.
  const std::string first = tools::testing::ReadFile(out_ / "ABMD5FileName.bytes");
  ASSERT_EQ(RunTool("fc-pack", std::string("build ") + FIGHTCORE_SOURCE_DIR + "/data/packs " + Out()).status, 0);
  EXPECT_EQ(tools::testing::ReadFile(out_ / "ABMD5FileName.bytes"), first);

  // A changed byte: the MD5 and the content hash disagree.
  {
    std::fstream f(out_ / "lua.assetbundle", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-30, std::ios::end);
    f.put('\x7f');
  }
  auto tampered = RunTool("fc-pack", "check " + Out());
  EXPECT_EQ(tampered.status, 1);
  EXPECT_NE(tampered.out.find("lua.assetbundle: MD5"), std::string::npos) << tampered.out;
  // Another key puts every offset elsewhere: nothing reads.
  auto otherKey = RunTool("fc-pack", "check " + Out() + " --key 00000000000000000000000000000001");
  EXPECT_EQ(otherKey.status, 1);
}

TEST_F(PackTool, BadInputAndUsage) {
  struct Case {
    std::string args;
    int status;
  };
  for (const Case& c : {Case{"", 2}, Case{"--help", 0}, Case{"build", 2}, Case{"check /nonexistent/folder", 2},
                        Case{"build /nonexistent/src " + Out(), 2}, Case{"frobnicate a b", 2},
                        Case{"build a b --key 12", 2}, Case{"build a b --package", 2}}) {
    auto run = RunTool("fc-pack", c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    if (c.status == 2) {
      EXPECT_FALSE(run.err.empty()) << c.args;
    }
  }
  // A malformed rules file names its line.
  fs::create_directories(out_ / "src/a");
  std::ofstream(out_ / "src/a/x.txt") << "x";
  std::ofstream(out_ / "src/packs.rules") << "folder a\nnonsense here\n";
  auto run = RunTool("fc-pack", "build " + (out_ / "src").string() + " " + (out_ / "out").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("packs.rules:2"), std::string::npos) << run.err;
}

}  // namespace
