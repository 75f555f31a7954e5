/*
 * Turns protobuf varints back into 32-bit integers: the header settles one-byte values inline and
 * hands longer or cut ones to the loop here.
 */
#include "net/codec/Decoder.h"

#include "net/codec/CodecError.h"

namespace Networks {

std::size_t Decoder::readVarintSlow(const std::uint8_t* p, const std::uint8_t* end, std::uint32_t& value) {
  std::uint32_t result = 0;
  for (std::size_t i = 0; p + i < end; ++i) {
    std::uint8_t byte = p[i];
    // Four bytes carry 28 bits, so a fifth may add only the top four. This also refuses a fifth
    // byte with bit 7 set, so the shift below never passes 28.
    if (i == 4 && byte > 0x0F) throw CodecError("Varint does not fit in 32 bits");
    // AC 02 gives 0x2C | (2 << 7) = 300.
    result |= std::uint32_t(byte & 0x7F) << (7 * i);
    if (byte < 0x80) {
      value = result;
      return i + 1;
    }
  }
  value = result;
  return 0;
}

std::uint32_t Decoder::decodeUInt32(std::size_t offset, std::span<const std::uint8_t> bytes, int& length) {
  if (offset >= bytes.size()) {
    length = 0;
    return 0;
  }
  const std::uint8_t* p = bytes.data() + offset;
  const std::uint8_t* end = bytes.data() + bytes.size();
  std::uint32_t value = 0;
  std::size_t n = readVarint(p, end, value);
  length = int(n == 0 ? std::size_t(end - p) : n);  // a varint cut by the end: all that was there
  return value;
}

std::uint32_t Decoder::decodeUInt32(std::span<const std::uint8_t> bytes) {
  int length = 0;
  return decodeUInt32(0, bytes, length);
}

std::int32_t Decoder::decodeSInt32(std::span<const std::uint8_t> bytes) { return unzigzag(decodeUInt32(bytes)); }

}  // namespace Networks
