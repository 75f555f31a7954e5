// fc-replay from the outside: the result text of a good record, and exit code 2 with the reason
// on standard error for everything it cannot replay.
#include "tools/common/tests/ToolRun.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using tools::testing::ReadFile;
using tools::testing::ToolCase;

TEST(ReplayTool, ExitCodes) {
  const std::string records = FIGHTCORE_SOURCE_DIR "/data/sample/records/";
  const std::string data = " --data " FIGHTCORE_SOURCE_DIR "/data/sample";
  // The process id in the name keeps test processes that run at once from sharing the file.
  fs::path malformed = fs::temp_directory_path() / ("fc-replay-malformed-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
  // before the tool reads it.
  std::ofstream(malformed) << R"({"battleRounds":[{"users":)";
  const std::string knockout = ReadFile(records + "knockout.result");
  const std::string kSentence = "red (1001) beats blue (1002) by knockout at frame 45: life 10000 to -100\n";
  // Round 0 is the record's last: leaving --round out must give the same result as --round 0, and
  // --round 1 is refused. The text 1x must fail as a whole instead of passing as 1.
  const ToolCase cases[] = {
      {records + "knockout.json" + data, 0, knockout, kSentence},
      {records + "knockout.json --round 0" + data, 0, knockout, kSentence},
      {records + "knockout.json --round=0 --data=" FIGHTCORE_SOURCE_DIR "/data/sample", 0, knockout, kSentence},
      {malformed.string() + data, 2, "", "malformed JSON"},
      {records + "knockout.json --round 1" + data, 2, "", "no battle round 1"},
      {records + "knockout.json --round one" + data, 2, "", "fc-replay: Could not convert: --round = one"},
      {records + "knockout.json --round 1x" + data, 2, "", "fc-replay: Could not convert: --round = 1x"},
      {records + "knockout.json" + data + " --round", 2, "", "fc-replay: --round: 1 required N missing"},
      {records + "knockout.json " + records + "combo.json" + data, 2, "", "fc-replay: The following argument was not expected"},
      {records + "no_such_record.json" + data, 2, "", "cannot read"},
  };
  // One row reads the malformed file, so it is removed only after the runs.
  tools::testing::ExpectToolRuns("fc-replay", cases);
  fs::remove(malformed);
}

}  // namespace
