#pragma once
// Encodes and decodes whole packages (head and body).
#include "net/codec/Package.h"
#include "net/buffer/PooledBuffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Networks {

class PackageProtocol {
 public:
  static constexpr int HEADER_LENGTH = 4;
  static constexpr std::size_t MAX_BODY_LENGTH = 0xFFFFFF;  // what the 3-byte length can say

  // The head of a package whose body is bodyLength bytes long. A body longer than
  // MAX_BODY_LENGTH raises CodecError: its length cannot be written.
  static std::array<std::uint8_t, HEADER_LENGTH> head(PackageType type, std::size_t bodyLength);
  // A head-only package {type, 0, 0, 0}.
  static PooledBuffer encode(PackageType type);
  // A pooled array of exactly body.size() + 4 bytes: head(type, body.size()), then the body.
  static PooledBuffer encode(PackageType type, std::span<const std::uint8_t> body);
  // bytes holds exactly one whole package, as the framer delivers it: length = its size - 4,
  // body = a pooled array of GetCapacity(length) bytes (1 byte when empty), the rest zero.
  // Fewer than 4 bytes raise CodecError.
  static Package decode(std::span<const std::uint8_t> bytes);

  // The body length a head announces.
  static std::uint32_t bodyLength(const std::uint8_t* head) {
    return (std::uint32_t(head[1]) << 16) | (std::uint32_t(head[2]) << 8) | head[3];
  }
};

}  // namespace Networks
