/*
 * Answers both questions by scanning a small constant table and comparing names exactly, case
 * included.
 */
#include "net/codec/Util.h"

#include <array>
#include <utility>

namespace Networks {

namespace {

// A name spelled differently, such as "uint32", misses this table and is taken as
// length-delimited.
constexpr std::array<std::pair<std::string_view, WireType>, 13> kTypeMap{{
    {"uInt32", WireType::Varint},   {"uInt64", WireType::Varint},  {"sInt32", WireType::Varint},
    {"sInt64", WireType::Varint},   {"int32", WireType::Varint},   {"int64", WireType::Varint},
    {"bool", WireType::Varint},     {"fixed64", WireType::Fixed64}, {"sfixed64", WireType::Fixed64},
    {"double", WireType::Fixed64},  {"fixed32", WireType::Fixed32}, {"sfixed32", WireType::Fixed32},
    {"float", WireType::Fixed32},
}};

// "bool" is a varint above but absent here, so a repeated "bool" field is reported as not packed.
constexpr std::array<std::string_view, 8> kPacked{"uInt32", "sInt32", "int32", "uInt64",
                                                  "sInt64", "int64",  "float", "double"};

}  // namespace

WireType Util::wireType(std::string_view typeName) {
  for (const auto& [name, wire] : kTypeMap)
    if (name == typeName) return wire;
  // A miss is an answer, not an error: message type names end up here.
  return WireType::LengthDelimited;
}

bool Util::isPacked(std::string_view typeName) {
  for (std::string_view name : kPacked)
    if (name == typeName) return true;
  return false;
}

}  // namespace Networks
