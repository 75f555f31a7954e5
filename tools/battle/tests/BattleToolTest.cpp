// fc-battle from the outside: --record writes the keys of an AI battle as the record that the
// replay reads (the fight records of data/sample/records were made so), and its usage errors.
#include "tools/common/tests/ToolRun.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using tools::testing::ReadFile;
using tools::testing::ToolCase;

const std::string kData = " --data " FIGHTCORE_SOURCE_DIR "/data/sample";

TEST(BattleTool, RecordsTheKeysOfTheBattle) {
  const fs::path records = FIGHTCORE_SOURCE_DIR "/data/sample/records";
  fs::path out = fs::temp_directory_path() / ("fc-battle-record-" + std::to_string(::getpid()) + ".json");
  tools::testing::ToolRun run =
      tools::testing::RunTool("fc-battle", "--ai1 normal --ai2 100 --seed 4 --record " + out.string() + kData);
  EXPECT_EQ(run.status, 0) << run.err;
  // The battle's own result is printed; the record is that battle's keys, byte for byte.
  EXPECT_EQ(run.out, tools::testing::RunTool("fc-battle", "--ai1 normal --ai2 100 --seed 4" + kData).out);
  EXPECT_TRUE(ReadFile(out) == ReadFile(records / "fight_normal_100_4.json"));
  fs::remove(out);
}

TEST(BattleTool, RecordUsageErrors) {
  const ToolCase cases[] = {
      {"--record", 2, "", "--record: 1 required"},
      {"--tournament 2 --record /tmp/x.json" + kData, 2, "", "--record are for one battle"},
      {"--record /no/such/folder/r.json" + kData, 2, "", "cannot write"},
  };
  tools::testing::ExpectToolRuns("fc-battle", cases);
}

}  // namespace
