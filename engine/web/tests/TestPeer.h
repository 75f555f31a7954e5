#pragma once
// A server program that a web test starts (the Python test server, openssl s_server): run through
// /bin/sh, which prints its process id and then becomes the program; ended by that id.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tests/Shell.h"

namespace EngineTests {

class TestPeer {
 public:
  // Starts `command` and reads its output until a line starting with `ready` (at most 10 s).
  TestPeer(const std::string& command, std::string_view ready) {
    pipe_ = ::popen(("echo pid $$; exec " + command + " 2>&1").c_str(), "r");
    if (!pipe_) return;
    auto pid = Line("pid ");
    if (pid) pid_ = std::stoi(pid->substr(4));
    readyLine_ = Line(ready).value_or("");
  }
  ~TestPeer() { Stop(); }
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  bool ready() const { return !readyLine_.empty(); }
  const std::string& readyLine() const { return readyLine_; }

  // The Python test server's port, from its "port N" line.
  int port() const { return ready() ? std::stoi(readyLine_.substr(readyLine_.find(' ') + 1)) : 0; }

  // A loopback port that was free a moment ago.
  static int FreePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
  }

  // Sends the signal and waits for the program's end: its exit status as the shell gives it
  // (WEXITSTATUS of pclose), -1 when it did not exit normally or was already stopped.
  int Stop(int signal = SIGTERM) {
    if (pid_ > 0) ::kill(pid_, signal);
    pid_ = -1;
    int status = pipe_ ? ::pclose(pipe_) : -1;
    pipe_ = nullptr;
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The next output line that starts with prefix (skipping others), at most 10 s.
  std::optional<std::string> Line(std::string_view prefix) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string line;
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{::fileno(pipe_), POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char c;
      if (::read(p.fd, &c, 1) != 1) return std::nullopt;
      if (c != '\n') {
        line += c;
        continue;
      }
      if (line.starts_with(prefix)) return line;
      line.clear();
    }
    return std::nullopt;
  }

 private:
  FILE* pipe_ = nullptr;
  int pid_ = -1;
  std::string readyLine_;
};

// Runs a command through the shell; its standard output.
inline std::string RunShell(const std::string& command) { return RunShellCommand(command).out; }

inline std::string PythonServer(const std::string& args = "") {
  return std::string("/usr/bin/python3 ") + FIGHTCORE_SOURCE_DIR + "/engine/web/tests/web_test_server.py " + args;
}

inline std::string CertFile(const std::string& name) { return std::string(FIGHTCORE_BINARY_DIR) + "/net-certs/" + name; }

}  // namespace EngineTests
