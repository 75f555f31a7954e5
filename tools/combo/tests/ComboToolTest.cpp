// fc-combo from the outside: the derived combo texts of a good record, and exit code 2 with the
// reason on standard error for everything it cannot replay.
#include "tools/common/tests/ToolRun.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using tools::testing::ToolCase;

TEST(ComboTool, ExitCodes) {
  const std::string records = FIGHTCORE_SOURCE_DIR "/data/sample/records/";
  const std::string data = " --data " FIGHTCORE_SOURCE_DIR "/data/sample";
  fs::path malformed = fs::temp_directory_path() / ("fc-combo-malformed-" + std::to_string(::getpid()) + ".json");
  std::ofstream(malformed) << R"({"battleRounds":[{"users":)";
  const ToolCase cases[] = {
      // a1 lands, then a2 (only from a1) lands while blue is still in the combo. Its j press,
      // applied before frame 56, meets a1's frame 5 (cancel level 0) and is matched again
      // before 58, when a1's frame 7 was the last played: the route is a1, 7, a2.
      {records + "combo.json" + data, 0, "strName: a1,a2\nstrkey: j,j\nstrNeedHit: 1,1\nstrActChangeIndex: a1,7,a2\n", ""},
      // Blue is never hit: every text stays empty.
      {records + "timeup_draw.json" + data, 0, "strName: \nstrkey: \nstrNeedHit: \nstrActChangeIndex: \n", ""},
      {malformed.string() + data, 2, "", "malformed JSON"},
      {records + "combo.json --round 0" + data, 2, "", "The following arguments were not expected: 0 --round"},  // it always takes round 0
      {records + "no_such_record.json" + data, 2, "", "cannot read"},
  };
  tools::testing::ExpectToolRuns("fc-combo", cases);
  fs::remove(malformed);
}

}  // namespace
