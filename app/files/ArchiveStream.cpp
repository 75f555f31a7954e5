/*
 * Reads and writes bytes at a moving position, in a memory buffer or through a file descriptor
 * that FileStream closes when destroyed. A read returns fewer bytes than asked for when the data
 * ends.
 */
#include "app/files/ArchiveStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace App {

std::size_t MemoryStream::Read(std::span<std::uint8_t> out) {
  // Needs position_ within the buffer, as the subtraction is unsigned.
  std::size_t n = std::min<std::size_t>(out.size(), bytes_.size() - position_);
  if (n > 0) std::memcpy(out.data(), bytes_.data() + position_, n);
  position_ += n;
  return n;
}

bool MemoryStream::Write(std::span<const std::uint8_t> bytes) {
  // Overwrites in place and grows only past the end: 4 bytes at position 8 of 10 make 12.
  if (position_ + bytes.size() > bytes_.size()) bytes_.resize(position_ + bytes.size());
  if (!bytes.empty()) std::memcpy(bytes_.data() + position_, bytes.data(), bytes.size());
  position_ += bytes.size();
  return true;
}

FileStream::~FileStream() { ::close(fd_); }

std::size_t FileStream::Read(std::span<std::uint8_t> out) {
  std::size_t total = 0;
  while (total < out.size()) {
    ssize_t n = ::read(fd_, out.data() + total, out.size() - total);
    // A signal interrupted the call before any byte moved, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
  }
  return total;
}

bool FileStream::Write(std::span<const std::uint8_t> bytes) {
  std::size_t total = 0;
  while (total < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + total, bytes.size() - total);
    if (n < 0 && errno == EINTR) continue;
    // Earlier rounds may already have written part of the bytes.
    if (n <= 0) return false;
    total += static_cast<std::size_t>(n);
  }
  return true;
}

std::uint64_t FileStream::Remaining() {
  struct stat info {};
  off_t position = ::lseek(fd_, 0, SEEK_CUR);
  // Gives 0 when the descriptor cannot seek, or stands past the file's end.
  if (position < 0 || ::fstat(fd_, &info) != 0 || info.st_size < position) return 0;
  return static_cast<std::uint64_t>(info.st_size - position);
}

}  // namespace App
