#pragma once
// The protobuf wire primitives for reading: base-128 varints and zigzag.
#include <cstddef>
#include <cstdint>
#include <span>

namespace Networks {

class Decoder {
 public:
  // The varint at offset: reading stops after the first byte below 0x80 or at the end of bytes;
  // length = bytes read (0 for an offset at or past the end, which gives 0). A value that does
  // not fit in 32 bits (a 5th byte above 0x0F) raises CodecError.
  static std::uint32_t decodeUInt32(std::size_t offset, std::span<const std::uint8_t> bytes, int& length);
  static std::uint32_t decodeUInt32(std::span<const std::uint8_t> bytes);
  // The zigzag-decoded varint at offset 0.
  static std::int32_t decodeSInt32(std::span<const std::uint8_t> bytes);

  static constexpr std::int32_t unzigzag(std::uint32_t u) { return std::int32_t((u >> 1) ^ (0u - (u & 1))); }

  // The building block: reads the varint at p (before end). Returns the bytes read, 0 when the
  // bytes end before the varint does; raises CodecError when it does not fit in 32 bits.
  static std::size_t readVarint(const std::uint8_t* p, const std::uint8_t* end, std::uint32_t& value) {
    if (p < end && *p < 0x80) {
      value = *p;
      return 1;
    }
    return readVarintSlow(p, end, value);
  }

 private:
  static std::size_t readVarintSlow(const std::uint8_t* p, const std::uint8_t* end, std::uint32_t& value);
};

}  // namespace Networks
