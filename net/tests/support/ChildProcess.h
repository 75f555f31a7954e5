#pragma once
// A program that a test starts (the Go KCP peer, openssl s_server): its standard input and
// output are pipes to the test; it is ended, by its own process id, when the object goes.
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace NetTest {

class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // Reads the output until a line that starts with prefix, at most timeoutMs: that line.
  std::optional<std::string> WaitForLine(std::string_view prefix, int timeoutMs);
  // Reads the output until it ends or timeoutMs passed; everything read so far.
  const std::string& ReadUntilEnd(int timeoutMs);
  const std::string& output() const { return output_; }
  void CloseInput();
  // Waits at most timeoutMs for the program to end; its exit status, or -1.
  int Wait(int timeoutMs);

 private:
  bool ReadSome(int timeoutMs);

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string output_;
  std::size_t scanned_ = 0;
  int status_ = -1;
};

}  // namespace NetTest
