#pragma once
// The protobuf wire primitives for writing: base-128 varints, zigzag, little-endian floats.
#include "json/Json.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Networks {

class Encoder {
 public:
  static constexpr std::size_t MAX_VARINT32 = 5;

  // 7 bits a byte, least significant group first, bit 7 set on every byte but the last.
  static std::vector<std::uint8_t> encodeUInt32(std::uint32_t n);
  static std::vector<std::uint8_t> encodeUInt32(std::string_view text);  // decimal; CodecError when it is not one
  // The zigzag of n as a varint.
  static std::vector<std::uint8_t> encodeSInt32(std::int32_t n);
  static std::vector<std::uint8_t> encodeSInt32(std::string_view text);
  static std::array<std::uint8_t, 4> encodeFloat(float f);
  // true 1, false 0, an integer 0 to 255 as itself; anything else raises CodecError.
  static std::uint8_t encodeBool(const Json::Value& value);

  // The building blocks the codecs write with.
  static constexpr std::uint32_t zigzag(std::int32_t n) {
    return n >= 0 ? std::uint32_t(n) << 1 : ~(std::uint32_t(n) << 1);
  }
  static constexpr std::size_t varintSize(std::uint32_t n) {
    std::size_t size = 1;
    while (n >= 0x80) {
      n >>= 7;
      ++size;
    }
    return size;
  }
  // Writes n at out (room for MAX_VARINT32 bytes or varintSize(n)); returns the bytes written.
  static std::size_t writeVarint(std::uint8_t* out, std::uint32_t n) {
    std::size_t i = 0;
    while (n >= 0x80) {
      out[i++] = std::uint8_t(n | 0x80);
      n >>= 7;
    }
    out[i++] = std::uint8_t(n);
    return i;
  }
};

}  // namespace Networks
