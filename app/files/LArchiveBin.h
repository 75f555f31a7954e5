#pragma once
// Typed values on a byte stream, little-endian, with no tags, fill or terminators: reader and
// writer agree on the sequence of values and on every string's unicode flag.
//   bool 1 byte (any non-zero reads true); 8-bit int 1 (unsigned); 16/32/64-bit ints 2/4/8;
//   float 4, double 8 (IEEE 754); string: an int32 byte count N, then N bytes of ASCII (a UTF-16
//   unit outside ASCII becomes "?") or, with the unicode flag, UTF-16LE; buffer: the raw bytes.
//
// Writes on an archive without an open stream write nothing and return 0. Reads return the bytes
// they took; a read that finds fewer bytes than it needs raises ReadError (nothing is read as
// zero), as does a negative string count or one beyond the bytes left (a damaged count never
// makes a large allocation). Texts are UTF-8 on our side.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/files/ArchiveStream.h"

namespace App {

class LArchiveBin {
 public:
  class ReadError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  LArchiveBin() = default;
  explicit LArchiveBin(std::shared_ptr<ArchiveStream> stream) { SetStream(std::move(stream)); }
  virtual ~LArchiveBin() = default;

  void SetStream(std::shared_ptr<ArchiveStream> stream) {
    m_cStream = std::move(stream);
    m_bOpen = m_cStream != nullptr;
  }
  ArchiveStream* GetStream() const { return m_cStream.get(); }
  bool IsValid() const { return m_cStream && m_bOpen; }

  int WriteBool(bool value);
  int WriteInt8(std::uint8_t value);
  int WriteInt16(std::int16_t value);
  int WriteUInt16(std::uint16_t value);
  int WriteInt32(std::int32_t value);
  int WriteUInt32(std::uint32_t value);
  int WriteInt64(std::int64_t value);
  int WriteUInt64(std::uint64_t value);
  int WriteFloat(float value);
  int WriteDouble(double value);
  int WriteString(std::string_view text, bool unicode = false);  // 4 + N
  int WriteBuffer(std::span<const std::uint8_t> bytes);

  int ReadBool(bool& value);
  int ReadInt8(std::uint8_t& value);
  int ReadInt16(std::int16_t& value);
  int ReadUInt16(std::uint16_t& value);
  int ReadInt32(std::int32_t& value);
  int ReadUInt32(std::uint32_t& value);
  int ReadInt64(std::int64_t& value);
  int ReadUInt64(std::uint64_t& value);
  int ReadFloat(float& value);
  int ReadDouble(double& value);
  // N (without the 4 bytes of the count); 0, reading nothing, when not open.
  int ReadString(std::string& text, bool unicode = false);
  // `count` bytes into the buffer from its start; returns the buffer's length. A count beyond the
  // buffer raises std::out_of_range.
  int ReadBuffer(std::span<std::uint8_t> buffer, int count);

 protected:
  std::shared_ptr<ArchiveStream> m_cStream;
  bool m_bOpen = false;

 private:
  template <class T>
  int WriteValue(T value);
  template <class T>
  int ReadValue(T& value);
  void ReadExactly(std::span<std::uint8_t> out);
};

// An archive over a file.
class LArchiveBinFile : public LArchiveBin {
 public:
  enum class FileMode { CreateNew, Create, Open, OpenOrCreate, Truncate, Append };
  enum class FileAccess { Read, Write, ReadWrite };

  // False for an empty path, for Open when no file exists, and when the file cannot be opened so
  // (the reason is written to standard output). Opening again closes the previous file first.
  bool Open(const std::string& path, FileMode mode, FileAccess access);
  // True when a stream was set; the open state is cleared either way.
  bool Close();
};

// Text conversions of the string layout, open for tests.
std::vector<std::uint8_t> EncodeAscii(std::string_view utf8);
std::vector<std::uint8_t> EncodeUtf16LE(std::string_view utf8);
std::string DecodeAscii(std::span<const std::uint8_t> bytes);
std::string DecodeUtf16LE(std::span<const std::uint8_t> bytes);

}  // namespace App
