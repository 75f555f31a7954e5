#pragma once
// Reading outside input whole, with a size cap: the one way the core reads a named file or
// standard input into memory (records, data files, proto sets, messages on standard input).
//  - a named path must be a regular file: a folder, a device, a pipe or a socket is refused
//    without waiting on it ("not a regular file");
//  - more than the limit is refused ("too large"), a file before any byte is read, a stream as
//    soon as it passes the limit, so an endless source costs at most the limit;
//  - a failed read, or memory that cannot be had for the text, is reported, never taken for the
//    end of the input.
// Failures raise InputError("<name>: <reason>").
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace io {

// The cap that readers use unless they are given another.
inline constexpr std::uintmax_t kInputLimit = std::uintmax_t(256) << 20;  // 256 MiB

class InputError : public std::runtime_error {
 public:
  InputError(std::string_view name, std::string_view reason)
      : std::runtime_error(std::string(name) + ": " + std::string(reason)), reason_(reason) {}
  // The reason without the name ("too large: ...").
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// The whole of a regular file.
std::string ReadFile(const std::filesystem::path& file, std::uintmax_t limit = kInputLimit);

// The whole of an open descriptor up to its end (standard input: 0), whatever it is; name is
// what messages call it ("standard input").
std::string ReadDescriptor(int fd, std::string_view name, std::uintmax_t limit = kInputLimit);

}  // namespace io
