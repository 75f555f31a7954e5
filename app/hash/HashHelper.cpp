/*
 * Computes hex digests of memory and of files. The file functions share one path: open the file,
 * feed it block by block to a running digest or checksum, then turn the result into hex. A missing
 * file travels up as a null handle, then false, then the empty text, while other failures leave as
 * exceptions and the handle closes on the way.
 */
#include "app/hash/HashHelper.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/files/Digest.h"

namespace App {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading, or null when it does not exist; another failure raises.
File OpenForReading(const std::filesystem::path& path) {
  std::error_code ec;
  // The overloads with an error code do not throw; a directory fails this test but exists, so it
  // raises instead of passing as missing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (std::filesystem::exists(path, ec))
      throw std::runtime_error("not a file: " + path.string());
    return nullptr;
  }
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
  return file;
}

// Calls feed(block, size) for each block of the file; false when the file does not exist.
template <class Feed>
bool ReadBlocks(const std::filesystem::path& path, Feed&& feed) {
  File file = OpenForReading(path);
  if (!file) return false;
  std::vector<unsigned char> block(1 << 16);
  for (;;) {
    std::size_t n = std::fread(block.data(), 1, block.size(), file.get());
    if (n > 0) feed(block.data(), n);
    // A short read means the end or an error, and only ferror tells which. A file of exactly 65536
    // bytes needs a second read, which returns 0. An empty file returns true without any feed, so
    // it gets the digest of no data, not the empty text.
    if (n < block.size()) {
      if (std::ferror(file.get())) throw std::runtime_error("cannot read " + path.string());
      return true;
    }
  }
}

std::string DigestOfFile(const std::filesystem::path& path, Engine::Digest digest) {
  if (!ReadBlocks(path, [&](const unsigned char* data, std::size_t n) { digest.Update(data, n); })) return "";
  return digest.HexFinal();
}

}  // namespace

std::string HashHelper::ToHex(std::span<const std::uint8_t> bytes) { return Engine::HexOf(bytes); }

std::string HashHelper::StringToMD5(std::string_view text) { return Engine::Md5HexOf(text); }

std::string HashHelper::GetFileMD5(std::span<const std::uint8_t> bytes) {
  return Engine::Md5HexOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string HashHelper::ComputeMD5(const std::filesystem::path& fileName) { return DigestOfFile(fileName, Engine::Digest::Md5()); }

std::string HashHelper::ComputeSHA1(const std::filesystem::path& fileName) {
  return DigestOfFile(fileName, Engine::Digest::Sha1());
}

std::string HashHelper::ComputeCRC32(const std::filesystem::path& fileName) {
  // With a null buffer zlib returns the starting value for the running checksum.
  uLong crc = crc32(0L, Z_NULL, 0);
  bool found = ReadBlocks(fileName, [&](const unsigned char* data, std::size_t n) {
    crc = crc32_z(crc, data, n);
  });
  if (!found) return "";
  // Shifting fixes the byte order whatever the machine's own is: 0xCBF43926 becomes "cbf43926".
  std::uint8_t bytes[4] = {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                           static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)};
  return ToHex(bytes);
}

}  // namespace App
