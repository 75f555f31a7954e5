// fc-replay from the outside: the result text of a good record, and exit code 2 with the reason
// on standard error for everything it cannot replay.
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

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ToolRun Replay(const std::string& args) {
  fs::path err = fs::temp_directory_path() / ("fc-replay-err-" + std::to_string(::getpid()));
  std::string command = FIGHTCORE_BINARY_DIR "/bin/fc-replay " + args + " --data " FIGHTCORE_SOURCE_DIR
                        "/data/sample 2>" + err.string();
  FILE* pipe = ::popen(command.c_str(), "r");
  ToolRun run{-1, "", ""};
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, n);
  int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = Read(err);
  fs::remove(err);
  return run;
}

TEST(ReplayTool, ExitCodes) {
  const std::string records = FIGHTCORE_SOURCE_DIR "/data/sample/records/";
  fs::path malformed = fs::temp_directory_path() / ("fc-replay-malformed-" + std::to_string(::getpid()) + ".json");
  std::ofstream(malformed) << R"({"battleRounds":[{"users":)";
  struct Case {
    std::string args;
    int status;
    std::string out;     // the whole standard output
    const char* reason;  // a part of standard error ("" when it must be empty)
  };
  const Case cases[] = {
      {records + "knockout.json", 0, Read(records + "knockout.result"), ""},
      {records + "knockout.json --round 0", 0, Read(records + "knockout.result"), ""},
      {malformed.string(), 2, "", "malformed JSON"},
      {records + "knockout.json --round 1", 2, "", "no battle round 1"},
      {records + "knockout.json --round one", 2, "", "--round needs a number, not \"one\""},
      {records + "knockout.json --round 1x", 2, "", "--round needs a number, not \"1x\""},
      {records + "knockout.json --round", 2, "", "--round needs a number"},
      {records + "no_such_record.json", 2, "", "cannot read"},
  };
  for (const Case& c : cases) {
    ToolRun run = Replay(c.args);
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
