#pragma once
// Hex digests of texts, byte arrays and files: lower-case, two digits a byte, in byte order.
// Files are read in blocks (any size), opened for reading only and closed in every case; a
// missing file gives the empty text, a read failure raises std::runtime_error. Stateless: safe
// on any thread.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace App {

class HashHelper {
 public:
  static std::string StringToMD5(std::string_view text);  // MD5 of the UTF-8 bytes
  static std::string GetFileMD5(std::span<const std::uint8_t> bytes);
  static std::string ComputeMD5(const std::filesystem::path& fileName);
  static std::string ComputeSHA1(const std::filesystem::path& fileName);
  // CRC-32 (IEEE 802.3) as 8 digits, most significant byte first.
  static std::string ComputeCRC32(const std::filesystem::path& fileName);

  static std::string ToHex(std::span<const std::uint8_t> bytes);
};

}  // namespace App
