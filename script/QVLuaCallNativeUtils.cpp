#include "script/QVLuaCallNativeUtils.h"

#include <cstddef>

namespace Script {

namespace {

// Length in UTF-16 units of UTF-8 text (a malformed byte counts as one unit).
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
  }
  return units;
}

bool IsIn(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

}  // namespace

Json::Document QVLuaCallNativeUtils::getJsonObject(std::string_view text) { return Json::Parse(text, "getJsonObject"); }

bool QVLuaCallNativeUtils::CheckPhoneIsAble(std::string_view text) {
  if (Utf16Length(text) <= 10) return false;
  if (text.size() != 11 || text[0] != '1' || !IsIn(text[1], "3578") || !IsIn(text[2], "01379")) return false;
  for (std::size_t i = 3; i < 11; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

}  // namespace Script
