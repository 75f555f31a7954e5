// fc-lua from the outside, and our environment beside the stock lua5.4 on the same plain script.
#include <gtest/gtest.h>

#include "engine/tests/Shell.h"
#include "tools/common/tests/ToolRun.h"

namespace {

using tools::testing::RunTool;

const std::string kTests = FIGHTCORE_SOURCE_DIR "/tools/lua/tests/";

TEST(LuaTool, PlainLuaBehavesAsTheStockInterpreter) {
  auto stock = EngineTests::RunShellCommand("cd " + kTests + " && lua5.4 peer.lua");
  ASSERT_EQ(stock.status, 0);
  const std::string& theirs = stock.out;
  // The stock interpreter names its chunk after the file too, and has an empty arg table.
  auto ours = RunTool("fc-lua", kTests + "peer.lua");
  EXPECT_EQ(ours.status, 0) << ours.err;
  EXPECT_EQ(ours.out, theirs);
}

TEST(LuaTool, RunsFramesWithPacks) {
  auto run = RunTool("fc-lua", kTests + "frames.lua --frames 5 --packs " FIGHTCORE_SOURCE_DIR "/data/sample");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "{\"frames\":3,\"main\":\"table\"}\n");
}

TEST(LuaTool, ExitCodes) {
  struct Case {
    std::string args;
    int status;
    const char* reason;
  } cases[] = {
      {"", 2, "FILE is required"},
      {kTests + "peer.lua --frames x", 2, "--frames: needs a whole number of 0 or more, not \"x\""},
      {kTests + "peer.lua --bogus", 2, "The following argument was not expected: --bogus"},
      {"/no/such.lua", 2, "cannot read /no/such.lua"},
      {kTests + "frames.lua", 1, "module 'GameMain' not found"},  // no --packs
  };
  for (const Case& c : cases) {
    auto run = RunTool("fc-lua", c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << "\n" << run.err;
  }
  EXPECT_EQ(RunTool("fc-lua", "--help").status, 0);
}

}  // namespace
