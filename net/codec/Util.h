#pragma once
// The protobuf type tables: the wire type of every type name, and the types written packed.
#include <cstdint>
#include <string_view>

namespace Networks {

enum class WireType : std::uint8_t { Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5 };

class Util {
 public:
  // "uInt32", "uInt64", "sInt32", "sInt64", "int32", "int64", "bool": varint; "fixed64", "sfixed64",
  // "double": 64-bit; "fixed32", "sfixed32", "float": 32-bit; anything else ("string", "bytes",
  // "message", every message type name): length-delimited.
  static WireType wireType(std::string_view typeName);
  // The repeated fields written with one key for all elements: the number types but "bool".
  static bool isPacked(std::string_view typeName);
};

}  // namespace Networks
