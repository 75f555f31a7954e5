/*
 * Produces the wire bytes of single protobuf values: varints sized first and then written in
 * place, zigzag for signed numbers, fixed four-byte floats and one-byte bools. The text overloads
 * parse strictly first.
 */
#include "net/codec/Encoder.h"

#include "net/codec/CodecError.h"

#include <bit>
#include <charconv>
#include <string>

namespace Networks {

namespace {

template <class T>
T ParseNumber(std::string_view text, const char* what) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12x";
  // a number out of range shows in ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw CodecError("\"" + std::string(text) + "\" is not " + what);
  return value;
}

std::vector<std::uint8_t> Varint(std::uint32_t n) {
  std::vector<std::uint8_t> bytes(Encoder::varintSize(n));
  Encoder::writeVarint(bytes.data(), n);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> Encoder::encodeUInt32(std::uint32_t n) { return Varint(n); }

std::vector<std::uint8_t> Encoder::encodeUInt32(std::string_view text) {
  return Varint(ParseNumber<std::uint32_t>(text, "an unsigned 32-bit integer"));
}

// Zigzag keeps small negatives short: -1 becomes 1 and takes one byte, where its plain bits would
// take five.
std::vector<std::uint8_t> Encoder::encodeSInt32(std::int32_t n) { return Varint(zigzag(n)); }

std::vector<std::uint8_t> Encoder::encodeSInt32(std::string_view text) {
  return Varint(zigzag(ParseNumber<std::int32_t>(text, "a signed 32-bit integer")));
}

std::array<std::uint8_t, 4> Encoder::encodeFloat(float f) {
  std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
  // Shifts give the same order on any host: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
  return {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16), std::uint8_t(bits >> 24)};
}

std::uint8_t Encoder::encodeBool(const Json::Value& value) {
  if (value.IsBool()) return value.GetBool() ? 1 : 0;
  if (value.IsUint() && value.GetUint() <= 255) return std::uint8_t(value.GetUint());
  throw CodecError("a bool field needs true, false or an integer from 0 to 255, found " + Json::Write(value));
}

}  // namespace Networks
