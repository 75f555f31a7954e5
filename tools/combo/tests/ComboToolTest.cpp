// fc-combo from the outside: the derived combo texts of a good record, and exit code 2 with the
// reason on standard error for everything it cannot replay.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status;
  std::string out, err;
};

ToolRun Combo(const std::string& args) {
  fs::path err = fs::temp_directory_path() / ("fc-combo-err-" + std::to_string(::getpid()));
  std::string command = FIGHTCORE_BINARY_DIR "/bin/fc-combo " + args + " --data " FIGHTCORE_SOURCE_DIR
                        "/data/sample 2>" + err.string();
  FILE* pipe = ::popen(command.c_str(), "r");
  ToolRun run{-1, "", ""};
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, n);
  int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  run.err = text.str();
  fs::remove(err);
  return run;
}

TEST(ComboTool, ExitCodes) {
  const std::string records = FIGHTCORE_SOURCE_DIR "/data/sample/records/";
  fs::path malformed = fs::temp_directory_path() / ("fc-combo-malformed-" + std::to_string(::getpid()) + ".json");
  std::ofstream(malformed) << R"({"battleRounds":[{"users":)";
  struct Case {
    std::string args;
    int status;
    std::string out;     // the whole standard output
    const char* reason;  // a part of standard error ("" when it must be empty)
  };
  const Case cases[] = {
      // a1 lands, then a2 (only from a1) lands while blue is still in the combo. Its j press,
      // applied before frame 56, meets a1's frame 5 (cancel level 0) and is matched again
      // before 58, when a1's frame 7 was the last played: the route is a1, 7, a2.
      {records + "combo.json", 0, "strName: a1,a2\nstrkey: j,j\nstrNeedHit: 1,1\nstrActChangeIndex: a1,7,a2\n", ""},
      // Blue is never hit: every text stays empty.
      {records + "timeup_draw.json", 0, "strName: \nstrkey: \nstrNeedHit: \nstrActChangeIndex: \n", ""},
      {malformed.string(), 2, "", "malformed JSON"},
      {records + "combo.json --round 0", 2, "", "unknown option --round"},  // it always takes round 0
      {records + "no_such_record.json", 2, "", "cannot read"},
  };
  for (const Case& c : cases) {
    ToolRun run = Combo(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_EQ(run.out, c.out) << c.args;
    if (*c.reason) {
      EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << "\n" << run.err;
    } else {
      EXPECT_EQ(run.err, "") << c.args;
    }
  }
  fs::remove(malformed);
}

}  // namespace
