// The one command-line style of every tool: --help (and -h) on standard output with exit code 0,
// an unknown option or a missing value on standard error with exit code 2, "--opt=value" alike to
// "--opt value", and the shared options meaning one thing in every tool.
#include "tools/common/tests/ToolRun.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tools::testing::ReadFile;
using tools::testing::RunTool;
using tools::testing::ToolRun;

// Starts with a space so that it can be appended straight to other arguments.
const std::string kData = " --data " FIGHTCORE_SOURCE_DIR "/data/sample";
const std::string kRecords = FIGHTCORE_SOURCE_DIR "/data/sample/records/";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Help is asked for at the top level and behind the subcommand, in both spellings; then one
// unknown option per tool must be refused by name.
TEST(CommandLine, EveryToolAnswersHelpAndRefusesWhatItDoesNotKnow) {
  struct Tool {
    // A non-empty command or needed text ends in a space, because the strings are joined as they
    // are: "check " + "--help" gives "check --help".
    std::string name, command;  // the program, and its subcommand when it has them
    std::string needed;         // what it needs besides, to get as far as the unknown option
  };
  const Tool tools[] = {{"fc-battle", "", ""},
                        {"fc-replay", "", "record.json "},
                        {"fc-combo", "", "record.json "},
                        {"fc-data", "check ", ""},
                        {"fc-proto", "encode ", "--protos p.json --route r "},
                        {"fc-lua", "", "script.lua "},
                        {"fc-ui-shot", "", "t.json --out t.png "},
                        {"fc-serve-check", "", ""},
                        {"fc-pad-test", "", ""},
                        {"fc-pack", "build ", "src out "}};
  for (const Tool& t : tools) {
    for (const std::string help : {"--help", "-h"}) {
      // For a tool without a subcommand both entries are the same text, so the same run is simply
      // made twice.
      for (const std::string& args : {help, t.command + help}) {
        ToolRun run = RunTool(t.name, args);
        EXPECT_EQ(run.status, 0) << t.name << " " << args << "\n" << run.err;
        EXPECT_TRUE(Has(run.out, "Usage: " + t.name)) << t.name << " " << args << "\n" << run.out;
        EXPECT_TRUE(Has(run.out, "Exit codes: 0 done")) << t.name << " " << args;
        EXPECT_EQ(run.err, "") << t.name << " " << args;
      }
    }
    // Required arguments are supplied so that the unknown option is the only thing left to
    // complain about. For fc-proto the line is "encode --protos p.json --route r
    // --no-such-option". The test creates none of the files named, so the refusal has to come from
    // parsing, not from opening them.
    ToolRun run = RunTool(t.name, t.command + t.needed + "--no-such-option");
    EXPECT_EQ(run.status, 2) << t.name;
    EXPECT_EQ(run.out, "") << t.name;
    EXPECT_TRUE(Has(run.err, t.name + ": ") && Has(run.err, "--no-such-option")) << t.name << "\n" << run.err;
    EXPECT_TRUE(Has(run.err, "run '" + t.name + " --help' for the options")) << t.name << "\n" << run.err;
  }
}

TEST(CommandLine, UsageErrorsNameTheOptionAndTheValue) {
  // Each reason is only a part of the message, so the tool's prefix is checked separately. The
  // rows cover a missing value, values that are not digits only ("-1", and "2x" because of its x),
  // options that parse but exclude each other, stray or missing arguments, and subcommands. An
  // unknown subcommand such as "verify" gets the same answer as none at all.
  const struct {
    std::string tool, args, reason;
  } cases[] = {
      {"fc-battle", "--seed", "--seed: 1 required"},
      {"fc-battle", "--seed -1", "--seed: needs a whole number of 0 or more, not \"-1\""},
      {"fc-battle", "--tournament=2x", "--tournament: needs a whole number of 0 or more, not \"2x\""},
      {"fc-battle", "--tournament 2 --trace -" + kData, "--trace, --plot and --record are for one battle, not a tournament"},
      {"fc-battle", "stray", "The following argument was not expected: stray"},
      {"fc-replay", "", "FILE is required"},
      {"fc-combo", kRecords + "combo.json --round 0", "--round"},  // it always takes round 0
      {"fc-data", "", "A subcommand is required"},
      {"fc-data", "verify", "A subcommand is required"},
      {"fc-proto", "encode --route r", "--protos is required"},
      {"fc-proto", "transcode", "A subcommand is required"},
  };
  for (const auto& c : cases) {
    ToolRun run = RunTool(c.tool, c.args);
    EXPECT_EQ(run.status, 2) << c.tool << " " << c.args;
    EXPECT_EQ(run.out, "") << c.tool << " " << c.args;
    EXPECT_TRUE(Has(run.err, c.tool + ": ") && Has(run.err, c.reason)) << c.tool << " " << c.args << "\n" << run.err;
  }
}

// Both runs fix the same players and seed, so the whole of both streams can be compared, not just
// the exit code.
TEST(CommandLine, ValuesAfterAnEqualsSignAreTheSameAsSeparateOnes) {
  ToolRun apart = RunTool("fc-battle", "--ai1 stand --ai2 train --seed 3" + kData);
  ToolRun joined = RunTool("fc-battle", "--ai1=stand --ai2=train --seed=3 --data=" FIGHTCORE_SOURCE_DIR "/data/sample");
  EXPECT_EQ(apart.status, 0) << apart.err;
  EXPECT_EQ(joined.out, apart.out);
  EXPECT_EQ(joined.err, apart.err);
}

// --trace OUT is the same option in fc-battle and fc-replay: a file, or "-" for the lines on
// standard output before the result.
TEST(CommandLine, TraceWritesAFileOrStandardOutputInBothBattleTools) {
  // The process id in the name keeps test processes running side by side from sharing the file.
  const fs::path out = fs::temp_directory_path() / ("fc-trace-" + std::to_string(::getpid()) + ".txt");
  const std::string battle = "--ai1 30 --ai2 stand --seed 2" + kData;
  const std::string replay = kRecords + "guard.json" + kData;
  // Only the first pair spells out its type; the loop's list takes its element type from it, and
  // the second pair's braces are converted to that.
  for (const auto& [tool, args] : {std::pair<std::string, std::string>{"fc-battle", battle}, {"fc-replay", replay}}) {
    // The run without a trace is the yardstick: the trace may add lines in its own place but must
    // leave the result text as it is.
    ToolRun plain = RunTool(tool, args);
    ToolRun toFile = RunTool(tool, args + " --trace " + out.string());
    ToolRun toOut = RunTool(tool, args + " --trace -");
    // Stops the test here, since the comparisons below mean nothing when the plain run failed.
    ASSERT_EQ(plain.status, 0) << tool << plain.err;
    EXPECT_EQ(toFile.out, plain.out) << tool;
    const std::string lines = ReadFile(out);
    // Without this bound an option that wrote nothing would pass the next check, because empty
    // lines followed by the result equal the result.
    EXPECT_GT(std::count(lines.begin(), lines.end(), '\n'), 40) << tool;
    EXPECT_EQ(toOut.out, lines + plain.out) << tool;
    // Removed on each pass so that the second tool cannot be judged by the trace the first one
    // left.
    fs::remove(out);
  }
  // Ties the format to the trace stored beside the record. Only the first 200 characters are
  // compared, so a change of columns there needs the stored trace renewed too.
  EXPECT_EQ(RunTool("fc-replay", replay + " --trace -").out.substr(0, 200),
            ReadFile(kRecords + "guard.trace").substr(0, 200));
}

}  // namespace
