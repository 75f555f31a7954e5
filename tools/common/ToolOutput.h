#pragma once
// How every tool ends: what it wrote is flushed and checked, so that output lost to a full disk, a
// closed pipe or an unwritable file is exit code 2 with the reason, never a success.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace tools {

namespace detail {
inline std::string Reason(int error) { return error ? std::string(": ") + std::strerror(error) : std::string(); }
}  // namespace detail

// Flushes standard output (the C++ and the C stream). When any of it could not be written, prints
// "<tool>: cannot write standard output: <reason>" and gives 2; otherwise gives code.
inline int Finish(const char* tool, int code) {
  int error = errno;  // when a write has failed already, the reason it left
  bool written = std::cout && !std::ferror(stdout);
  if (written) {
    errno = 0;
    std::cout.flush();
    written = std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout);
    error = errno;
  }
  if (written) return code;
  std::cerr << tool << ": cannot write standard output" << detail::Reason(error) << "\n";
  return 2;
}

// Writes text to a file, flushed and closed; false after printing why it could not be written.
inline bool WriteFile(const char* tool, const std::string& path, std::string_view text) {
  errno = 0;
  std::ofstream out(path, std::ios::binary);
  if (out) out.write(text.data(), std::streamsize(text.size()));
  if (out) out.flush();
  int error = errno;
  if (out.is_open()) out.close();
  if (!out.fail()) return true;
  std::cerr << tool << ": cannot write " << path << detail::Reason(errno ? errno : error) << "\n";
  return false;
}

// WriteFile, or text to standard output (checked by Finish) when path is "-".
inline bool WriteOutput(const char* tool, const std::string& path, std::string_view text) {
  if (path != "-") return WriteFile(tool, path, text);
  std::cout << text;
  return true;
}

}  // namespace tools
