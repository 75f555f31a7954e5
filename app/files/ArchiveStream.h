#pragma once
// The byte streams an archive reads and writes: one in memory, one over a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace App {

class ArchiveStream {
 public:
  virtual ~ArchiveStream() = default;
  // Up to out.size() bytes; the number delivered (fewer at the end of the stream).
  virtual std::size_t Read(std::span<std::uint8_t> out) = 0;
  // All the bytes, or false.
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  // Bytes between the position and the end.
  virtual std::uint64_t Remaining() = 0;
};

class MemoryStream : public ArchiveStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(std::span<std::uint8_t> out) override;
  bool Write(std::span<const std::uint8_t> bytes) override;
  std::uint64_t Remaining() override { return bytes_.size() - position_; }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::size_t position() const { return position_; }
  void Seek(std::size_t position) { position_ = position < bytes_.size() ? position : bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

class FileStream : public ArchiveStream {
 public:
  // An open file descriptor, owned and closed by the stream.
  explicit FileStream(int fd) : fd_(fd) {}
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;
  std::size_t Read(std::span<std::uint8_t> out) override;
  bool Write(std::span<const std::uint8_t> bytes) override;
  std::uint64_t Remaining() override;

 private:
  int fd_;
};

}  // namespace App
