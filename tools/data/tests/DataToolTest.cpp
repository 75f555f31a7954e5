// The data check tool, run as a program on the sample data and on broken copies of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "engine/tests/Shell.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status;
  std::string output;  // standard output and error
};

// The arguments are pasted into a shell command line, so the shell splits them into words.
// Standard error is folded into standard output, which lets one string hold both the summary and
// the errors in the order they were written.
ToolRun Tool(const std::string& args) {
  std::string command = std::string(FIGHTCORE_BINARY_DIR) + "/bin/fc-data " + args + " 2>&1";
  EngineTests::ShellRun shell = EngineTests::RunShellCommand(command);
  return {shell.status, std::move(shell.out)};
}

class DataTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together give each running test its own folder, so tests run in
    // parallel do not change each other's data.
    copy_ = fs::temp_directory_path() / ("fc-data-tool-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by a run that died must go first: fs::copy without an overwrite option throws
    // on a file that already exists.
    fs::remove_all(copy_);
    fs::copy(fs::path(FIGHTCORE_SOURCE_DIR) / "data/sample", copy_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(copy_); }
  // Replaces the whole file. The stream is a temporary, so it is closed at the end of the
  // statement and the text is on disk before the tool starts.
  void Write(const std::string& path, const std::string& text) { std::ofstream(copy_ / path) << text; }

  fs::path copy_;
};

TEST_F(DataTool, SummarisesTheSampleData) {
  ToolRun run = Tool("check " + copy_.string());
  EXPECT_EQ(run.status, 0) << run.output;
  // Both lines are matched as one string, which also pins their order and that nothing stands
  // between them.
  EXPECT_NE(run.output.find("heroes: 2\nroles: 3\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("thrown objects: 1\n"), std::string::npos) << run.output;
}

TEST_F(DataTool, ReportsTheFirstErrorWithItsFileAndMember) {
  Write("jsondata/basedata/hero.json", R"({"1001":{"id":"x","throwid":""}})");
  ToolRun run = Tool("check " + copy_.string());
  EXPECT_EQ(run.status, 2);
  // Comparing the whole output, not searching it, shows that neither a summary nor a second error
  // is printed after a fatal one.
  EXPECT_EQ(run.output, "data check: jsondata/basedata/hero.json: 1001.id: expected an integer, found a text\n");
}

TEST_F(DataTool, DataFaultsThatDecodeAreWarnings) {
  // Without the rows of role 102, 101 decodes with a default row for its missing a2_0, and 102 fails.
  Write("jsondata/basedata/hitdata.json",
        R"({"1":{"roleid":"101","hit":"a1_0"},"2":{"roleid":"101_fireball","hit":"move_0"}})");
  ToolRun run = Tool("check " + copy_.string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("warning: hit表缺失:a2_0\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("warning: 102hit数据不存在\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("data check: jsondata/roledata/102/102data.json: aniDic.a1.framedic.4.hitVec: role \"102\""),
            std::string::npos)
      << run.output;

  Write("jsondata/basedata/hitdata.json",
        R"({"1":{"roleid":"101","hit":"a1_0"},"2":{"roleid":"101_fireball","hit":"move_0"},"3":{"roleid":"102","hit":"x"}})");
  // Role 102 now has a row, so everything decodes and the summary appears. The status is 1 and not
  // 0 because faults such as the missing a2_0 are still logged.
  run = Tool("check " + copy_.string());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("heroes: 2\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("faults logged"), std::string::npos) << run.output;
}

TEST_F(DataTool, BadUsage) {
  EXPECT_EQ(Tool("").status, 2);
  EXPECT_EQ(Tool("verify").status, 2);
  ToolRun run = Tool("check " + (copy_ / "missing").string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("is not a folder"), std::string::npos);
}

}  // namespace
