#include "app/files/LArchiveBin.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/format/Utf.h"

namespace App {
namespace {

template <class T>
void ToLittleEndian(T value, std::uint8_t* out) {
  using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                    std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
  U bits = std::bit_cast<U>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <class T>
T FromLittleEndian(const std::uint8_t* in) {
  using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
                                                    std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
  U bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(in[i]) << (8 * i));
  return std::bit_cast<T>(bits);
}

}  // namespace

std::vector<std::uint8_t> EncodeAscii(std::string_view utf8) {
  std::vector<std::uint8_t> out;
  for (char16_t unit : ToUtf16(utf8)) out.push_back(unit < 0x80 ? static_cast<std::uint8_t>(unit) : '?');
  return out;
}

std::vector<std::uint8_t> EncodeUtf16LE(std::string_view utf8) {
  std::vector<std::uint8_t> out;
  for (char16_t unit : ToUtf16(utf8)) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return out;
}

std::string DecodeAscii(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::uint8_t b : bytes) out += b < 0x80 ? static_cast<char>(b) : '?';
  return out;
}

std::string DecodeUtf16LE(std::span<const std::uint8_t> bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  if (bytes.size() % 2) units += u'\xFFFD';  // a lone last byte
  return FromUtf16(units);
}

template <class T>
int LArchiveBin::WriteValue(T value) {
  if (!IsValid()) return 0;
  std::uint8_t bytes[sizeof(T)];
  ToLittleEndian(value, bytes);
  return m_cStream->Write(bytes) ? static_cast<int>(sizeof(T)) : 0;
}

void LArchiveBin::ReadExactly(std::span<std::uint8_t> out) {
  if (!m_cStream) throw ReadError("the archive has no stream");
  std::size_t got = m_cStream->Read(out);
  if (got < out.size())
    throw ReadError("the archive ended: " + std::to_string(out.size()) + " bytes wanted, " + std::to_string(got) + " left");
}

template <class T>
int LArchiveBin::ReadValue(T& value) {
  std::uint8_t bytes[sizeof(T)];
  ReadExactly(bytes);
  value = FromLittleEndian<T>(bytes);
  return static_cast<int>(sizeof(T));
}

int LArchiveBin::WriteBool(bool value) { return WriteValue<std::uint8_t>(value ? 1 : 0); }
int LArchiveBin::WriteInt8(std::uint8_t value) { return WriteValue(value); }
int LArchiveBin::WriteInt16(std::int16_t value) { return WriteValue(value); }
int LArchiveBin::WriteUInt16(std::uint16_t value) { return WriteValue(value); }
int LArchiveBin::WriteInt32(std::int32_t value) { return WriteValue(value); }
int LArchiveBin::WriteUInt32(std::uint32_t value) { return WriteValue(value); }
int LArchiveBin::WriteInt64(std::int64_t value) { return WriteValue(value); }
int LArchiveBin::WriteUInt64(std::uint64_t value) { return WriteValue(value); }
int LArchiveBin::WriteFloat(float value) { return WriteValue(value); }
int LArchiveBin::WriteDouble(double value) { return WriteValue(value); }

int LArchiveBin::WriteString(std::string_view text, bool unicode) {
  if (!IsValid()) return 0;
  std::vector<std::uint8_t> bytes = unicode ? EncodeUtf16LE(text) : EncodeAscii(text);
  if (bytes.size() > 0x7FFFFFFF) return 0;
  if (WriteInt32(static_cast<std::int32_t>(bytes.size())) == 0) return 0;
  if (!m_cStream->Write(bytes)) return 0;
  return 4 + static_cast<int>(bytes.size());
}

int LArchiveBin::WriteBuffer(std::span<const std::uint8_t> bytes) {
  if (!IsValid() || bytes.size() > 0x7FFFFFFF) return 0;
  return m_cStream->Write(bytes) ? static_cast<int>(bytes.size()) : 0;
}

int LArchiveBin::ReadBool(bool& value) {
  std::uint8_t byte;
  ReadValue(byte);
  value = byte != 0;
  return 1;
}
int LArchiveBin::ReadInt8(std::uint8_t& value) { return ReadValue(value); }
int LArchiveBin::ReadInt16(std::int16_t& value) { return ReadValue(value); }
int LArchiveBin::ReadUInt16(std::uint16_t& value) { return ReadValue(value); }
int LArchiveBin::ReadInt32(std::int32_t& value) { return ReadValue(value); }
int LArchiveBin::ReadUInt32(std::uint32_t& value) { return ReadValue(value); }
int LArchiveBin::ReadInt64(std::int64_t& value) { return ReadValue(value); }
int LArchiveBin::ReadUInt64(std::uint64_t& value) { return ReadValue(value); }
int LArchiveBin::ReadFloat(float& value) { return ReadValue(value); }
int LArchiveBin::ReadDouble(double& value) { return ReadValue(value); }

int LArchiveBin::ReadString(std::string& text, bool unicode) {
  if (!IsValid()) return 0;
  std::int32_t count = 0;
  ReadInt32(count);
  if (count < 0) throw ReadError("a string of negative length " + std::to_string(count));
  if (static_cast<std::uint64_t>(count) > m_cStream->Remaining())
    throw ReadError("a string of " + std::to_string(count) + " bytes with " + std::to_string(m_cStream->Remaining()) +
                    " left in the archive");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  ReadExactly(bytes);
  text = unicode ? DecodeUtf16LE(bytes) : DecodeAscii(bytes);
  return count;
}

int LArchiveBin::ReadBuffer(std::span<std::uint8_t> buffer, int count) {
  if (count < 0 || static_cast<std::size_t>(count) > buffer.size())
    throw std::out_of_range("a read of " + std::to_string(count) + " bytes into a buffer of " + std::to_string(buffer.size()));
  ReadExactly(buffer.first(static_cast<std::size_t>(count)));
  return static_cast<int>(buffer.size());
}

bool LArchiveBinFile::Open(const std::string& path, FileMode mode, FileAccess access) {
  if (path.empty()) return false;
  std::error_code ec;
  bool exists = std::filesystem::exists(path, ec);
  if (mode == FileMode::Open && !exists) return false;
  Close();
  bool writes = access != FileAccess::Read;
  int flags = access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
  const char* refusal = nullptr;
  switch (mode) {
    case FileMode::CreateNew: flags |= O_CREAT | O_EXCL; refusal = writes ? nullptr : "CreateNew needs write access"; break;
    case FileMode::Create: flags |= O_CREAT | O_TRUNC; refusal = writes ? nullptr : "Create needs write access"; break;
    case FileMode::Open: break;
    case FileMode::OpenOrCreate: flags |= O_CREAT; break;
    case FileMode::Truncate: flags |= O_TRUNC; refusal = writes ? nullptr : "Truncate needs write access"; break;
    case FileMode::Append:
      flags |= O_CREAT | O_APPEND;
      refusal = access == FileAccess::Write ? nullptr : "Append needs write-only access";
      break;
  }
  if (refusal) {
    std::cout << refusal << ": " << path << std::endl;
    return false;
  }
  int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::cout << "cannot open " << path << ": " << std::strerror(errno) << std::endl;
    return false;
  }
  SetStream(std::make_shared<FileStream>(fd));
  return true;
}

bool LArchiveBinFile::Close() {
  bool had = m_cStream != nullptr;
  m_cStream.reset();
  m_bOpen = false;
  return had;
}

}  // namespace App
