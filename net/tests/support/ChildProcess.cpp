/*
 * Starts a program with pipes on its standard input and output, gathers what it prints and reaps
 * it. ReadSome does the reading from the output pipe, and WaitForLine and ReadUntilEnd call it
 * with the time left before a steady-clock deadline. Output stays in output_ for good, while
 * scanned_ marks where the next WaitForLine goes on searching.
 */
#include "net/tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace NetTest {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  int toChild[2], fromChild[2];
  // O_CLOEXEC keeps the original pipe ends out of the child, while the dup2 copies on 0 and 1 stay
  // open there. Otherwise the child would hold the write end of its own input and never see that
  // input end.
  if (::pipe2(toChild, O_CLOEXEC) != 0) return;
  if (::pipe2(fromChild, O_CLOEXEC) != 0) {
    ::close(toChild[0]);
    ::close(toChild[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
  // The child's ends are closed here too, so that a read on out_ can reach the end once the
  // program has gone.
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
}

ChildProcess::~ChildProcess() {
  // A program that reads to the end of its input can now exit by itself; after 500 ms it is killed
  // and reaped.
  CloseInput();
  if (pid_ > 0 && Wait(500) == -1) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) ::close(out_);
}

void ChildProcess::CloseInput() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
}

bool ChildProcess::ReadSome(int timeoutMs) {
  if (out_ < 0) return false;
  pollfd p{out_, POLLIN, 0};
  // A timeout also gives true: false means that the output has ended.
  if (::poll(&p, 1, timeoutMs) <= 0) return true;
  char chunk[4096];
  ssize_t n = ::read(out_, chunk, sizeof chunk);
  if (n <= 0) {
    ::close(out_);
    out_ = -1;
    return false;
  }
  output_.append(chunk, std::size_t(n));
  return true;
}

std::optional<std::string> ChildProcess::WaitForLine(std::string_view prefix, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    for (std::size_t end; (end = output_.find('\n', scanned_)) != std::string::npos; scanned_ = end + 1) {
      std::string line = output_.substr(scanned_, end - scanned_);
      if (line.compare(0, prefix.size(), prefix) == 0) {
        // The return skips the loop's own step, so the line is passed here. With "a\nREADY 1\nb\n"
        // and prefix "READY", scanned_ becomes 10, at the b.
        scanned_ = end + 1;
        return line;
      }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ReadSome(int(left.count()))) return std::nullopt;
  }
}

const std::string& ChildProcess::ReadUntilEnd(int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ReadSome(int(left.count()))) return output_;
  }
}

int ChildProcess::Wait(int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (pid_ > 0) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // Once reaped, the id may be reused by the system, so it must not be signalled again.
      pid_ = -1;
      // Death by a signal gives 128 plus its number: SIGKILL (9) gives 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

}  // namespace NetTest
