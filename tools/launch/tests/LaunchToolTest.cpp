// fc-launch against the python3 login and resource server on a free loopback port.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/tests/TempFolder.h"
#include "engine/web/tests/TestPeer.h"
#include "tools/common/tests/ToolRun.h"
#include "tools/pack/PackBuilder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class LaunchTool : public ::testing::Test {
 protected:
  // The server's command is made while the members are initialised and builds packs under dir_, so
  // dir_ has to exist by then. The address can only be put together in the body, once the running
  // server's port is known.
  LaunchTool() : server_(ServerCommand(), "port ") {
    EXPECT_TRUE(server_.ready());
    base_ = "http://127.0.0.1:" + std::to_string(server_.port());
  }
  // Builds the packs before it returns the command, so they are in place when the server starts.
  // The folder TapTap/2 carries the package name and the version given with --res-version.
  std::string ServerCommand() {
    // The server's version 2: the app's own packs.
    PackTool::Build(fs::path(FIGHTCORE_SOURCE_DIR) / "data/packs", dir_ / "server/TapTap/2", "TapTap");
    return std::string("/usr/bin/python3 ") + FIGHTCORE_SOURCE_DIR + "/launch/tests/pack_server.py " +
           (dir_ / "server").string() + " --res-version 2";
  }
  // From the test's folder, so a relative home names dir_/home.
  tools::testing::ToolRun Launch(const std::string& args) {
    const fs::path err = dir_ / "err";
    // Standard error goes to a file to keep it apart from standard output. A file is no terminal,
    // so FIGHTCORE_PROGRESS=1 is needed to make the tool draw its bar.
    auto shell = EngineTests::RunShellCommand("cd " + dir_.path().string() + " && FIGHTCORE_PROGRESS=1 " FIGHTCORE_BINARY_DIR
                                              "/bin/fc-launch " + args + " 2>" + err.string());
    return {shell.status, std::move(shell.out), tools::testing::ReadFile(err)};
  }
  // Both forms name the same folder, so a test can start twice on one home and change only how it
  // is written.
  std::string Home(bool relative = false) const {
    return "--home " + (relative ? std::string("home") : (dir_ / "home").string()) + " --passport " + base_ + "/pp/ --timeout 60 --packs " FIGHTCORE_SOURCE_DIR "/data/packs";
  }
  // The body stands in single quotes on the shell line, so it must not contain one itself. The
  // time limit keeps a silent server from hanging the test.
  void Answer(const std::string& name, const std::string& body) {
    EngineTests::RunShell("curl -s --max-time 10 -X PUT --data-binary '" + body + "' " + base_ + "/_set/" + name);
  }

  // Must stay declared before server_: members are initialised in this order, and starting the
  // server already uses the folder.
  EngineTests::TempFolder dir_;
  EngineTests::TestPeer server_;
  std::string base_;
};

TEST_F(LaunchTool, UpdatesOnTheFirstStartAndGoesStraightToTheHallOnTheNext) {
  auto first = Launch(Home());
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_THAT(first.out, HasSubstr("step 1/16: launch events\n"));
  EXPECT_THAT(first.out, HasSubstr("step 16/16: done\n"));
  // The tool marks freshly built shipped packs as version 1 and the server offers 2, so the first
  // start has to update.
  EXPECT_THAT(first.out, HasSubstr("update decision: update the packs from version 1 to 2\n"));
  EXPECT_THAT(first.out, HasSubstr("fetched lua.assetbundle\n"));
  EXPECT_TRUE(first.out.ends_with("hall shown\n")) << first.out;
  EXPECT_THAT(first.err, HasSubstr("] 3/3 packs"));  // the bar (three always fetched: the rest is the same)
  // The second start depends on this stored version: it equals the server's 2, so nothing is
  // fetched.
  EXPECT_EQ(tools::testing::ReadFile(dir_ / "home/persistent/AssetBundles/res_version.bytes"), "2");

  // The same home named relatively: the region chosen on the first start is stored, so the list
  // is not asked for again.
  auto second = Launch(Home(true));
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  EXPECT_THAT(second.out, HasSubstr("update decision: no update (version 2)\n"));
  EXPECT_THAT(second.out, Not(HasSubstr("fetched")));
  EXPECT_TRUE(second.out.ends_with("hall shown\n"));
  EXPECT_THAT(second.err, Not(HasSubstr("[error]")));
  // The count covers both starts, so 1 means that the first asked for the regions and the second
  // did not.
  EXPECT_EQ(EngineTests::RunShellCommand("curl -s --max-time 10 " + base_ + "/_count/pp/region").out, "1");
}

TEST_F(LaunchTool, ARefusalOrAFailingServerStopsWithTheReason) {
  // A pack the server keeps failing: the download-error dialog; its error record without a stack.
  EngineTests::RunShell("curl -s --max-time 10 " + base_ + "/_fault/500/100/TapTap/2/lua.assetbundle");
  auto failed = Launch(Home());
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.err, HasSubstr("stopped by the dialog \"资源下载出错\""));
  EXPECT_THAT(failed.err, HasSubstr("] Download assetbundle :  lua.assetbundle\n"));
  EXPECT_THAT(failed.err, Not(HasSubstr("\"stack\"")));
  // A failed update must leave the old version on record, or the next start would take the packs
  // for complete and skip the update.
  EXPECT_EQ(tools::testing::ReadFile(dir_ / "home/persistent/AssetBundles/res_version.bytes"), "1");

  // The home is still at version 1 and the answer names version 2, yet the decision must read as a
  // refusal: the tool tests for that before it looks at an update.
  Answer("gameUpdate", R"({"resVersion": "2", "errMsg": "设备受限"})");
  auto refused = Launch(Home());
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.out, HasSubstr("update decision: refused by the server\n"));
  EXPECT_THAT(refused.err, HasSubstr("stopped by the dialog \"网络连接失败\": 设备受限"));
  EXPECT_THAT(refused.out, Not(HasSubstr("hall shown")));

  EngineTests::RunShell("curl -s --max-time 10 " + base_ + "/_fault/500/100/pp/");
  auto failing = Launch(Home());
  EXPECT_EQ(failing.status, 1);
  EXPECT_THAT(failing.err, HasSubstr("stopped by the dialog \"网络连接失败\""));
}

TEST_F(LaunchTool, UsageErrors) {
  const std::string home = "--home " + (dir_ / "h").string();
  // The tool checks the address before it touches the home, so no case builds packs there. The
  // last case therefore still finds an empty home and gets as far as looking for the pack sources.
  const tools::testing::ToolCase cases[] = {
      {home, 2, "", "--passport is required"},
      {"--passport " + base_ + "/pp/", 2, "", "--home is required"},
      {home + " --passport ftp://127.0.0.1/pp/", 2, "", "--passport needs an http or https address"},
      {home + " --passport " + base_ + "/pp/ --packs " + (dir_ / "none").string(), 2, "", "pack sources"},
  };
  tools::testing::ExpectToolRuns("fc-launch", cases);
  auto help = tools::testing::RunTool("fc-launch", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("--passport"));
}

}  // namespace
