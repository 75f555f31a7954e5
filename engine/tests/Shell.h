#pragma once
// Runs a command through /bin/sh as a child process and collects its standard output and exit code.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace EngineTests {

struct ShellRun {
  int status = -1;  // the exit code; -1 when it could not start or did not exit normally
  std::string out;
};

inline ShellRun RunShellCommand(const std::string& command) {
  ShellRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, n);
  int status = ::pclose(pipe);
  run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace EngineTests
