#pragma once
// Small static services the scripts call.
#include <string_view>

#include "json/Json.h"

namespace Script {

class QVLuaCallNativeUtils {
 public:
  static bool isEditor() { return false; }
  // The JSON text parsed (Json::Error on malformed text). Lua gets it as marked tables.
  static Json::Document getJsonObject(std::string_view text);
  // A mainland mobile number: 11 ASCII digits "1", one of 3 5 7 8, one of 0 1 3 7 9, then 8
  // more. Only ASCII digits count: digits of other scripts, blanks and a trailing line break
  // make the text no number.
  static bool CheckPhoneIsAble(std::string_view text);
  static void Test() {}
};

}  // namespace Script
