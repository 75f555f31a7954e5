// fc-pad-test from the outside, headless: a short run without pads, and bad usage.
#include "tools/common/tests/ToolRun.h"

#include <filesystem>
#include <string>

namespace {

TEST(PadTestTool, RunsForItsSecondsAndRefusesBadUsage) {
  namespace fs = std::filesystem;
  fs::path data = fs::temp_directory_path() / ("fc-pad-test-" + std::to_string(::getpid()));
  const std::string dataArg = " --data " + data.string();
  tools::testing::ToolRun run = tools::testing::RunTool("fc-pad-test", "--seconds 0.2 --no-window" + dataArg);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("pads: ", 0), 0u) << run.out;
  EXPECT_EQ(tools::testing::RunTool("fc-pad-test", "--help").status, 0);
  const tools::testing::ToolCase cases[] = {
      {"--seconds", 2, "", "--seconds: 1 required N missing"},
      {"--seconds soon", 2, "", "--seconds: needs a number from 0 to 1000000, not \"soon\""},
      {"--seconds -1", 2, "", "--seconds: needs a number from 0 to 1000000, not \"-1\""},
      {"--frobnicate", 2, "", "The following argument was not expected: --frobnicate"},
  };
  tools::testing::ExpectToolRuns("fc-pad-test", cases);
  fs::remove_all(data);
}

}  // namespace
