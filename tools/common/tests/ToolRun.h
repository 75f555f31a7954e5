#pragma once
// Test support for the command-line tools: run a built tool as a child process, collect its exit
// code and both output streams, and check a table of runs against what each must give.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <utility>

#include "engine/tests/Shell.h"

namespace tools::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ToolRun {
  int status;  // the exit code, -1 when the tool did not exit normally
  std::string out, err;
};

// Runs build/bin/TOOL with ARGS (split by the shell).
inline ToolRun RunTool(const std::string& tool, const std::string& args) {
  namespace fs = std::filesystem;
  fs::path err = fs::temp_directory_path() / (tool + "-err-" + std::to_string(::getpid()));
  std::string command = FIGHTCORE_BINARY_DIR "/bin/" + tool + " " + args + " 2>" + err.string();
  EngineTests::ShellRun shell = EngineTests::RunShellCommand(command);
  ToolRun run{shell.status, std::move(shell.out), ReadFile(err)};
  fs::remove(err);
  return run;
}

struct ToolCase {
  std::string args;
  int status;
  std::string out;     // the whole standard output
  std::string reason;  // a part of standard error ("" when it must be empty)
};

inline void ExpectToolRuns(const std::string& tool, std::span<const ToolCase> cases) {
  for (const ToolCase& c : cases) {
    ToolRun run = RunTool(tool, c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_EQ(run.out, c.out) << c.args;
    if (!c.reason.empty()) {
      EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << "\n" << run.err;
    } else {
      EXPECT_EQ(run.err, "") << c.args;
    }
  }
}

}  // namespace tools::testing
