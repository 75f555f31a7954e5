// Arbitrary bytes through the JSON reader and the typed member reads. A text that parses holds no
// NUL byte, and it stops parsing once a NUL byte or another value follows it.
#include "json/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool Parses(std::string_view text) {
  try {
    (void)Json::Parse(text, "fuzz.json");
    return true;
  } catch (const Json::Error&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto doc = Json::Parse(text, "fuzz.json");
    if (text.find('\0') != std::string_view::npos) __builtin_trap();
    Json::Node root(doc, "fuzz.json");
    if (root.IsObject()) {
      root.ForEachMember([](std::string_view, const Json::Node& child) {
        (void)child.IntIf("a");
        (void)child.StringIf("b");
        if (child.IsObject() && child.Size() > 0) (void)child.Require("c");
      });
    }
    (void)Json::Write(doc);
  } catch (const Json::Error&) {
    return 0;
  }
  std::string longer(text);
  if (Parses(longer + " 1")) __builtin_trap();  // a second value after the root
  longer.push_back('\0');
  if (Parses(longer)) __builtin_trap();
  return 0;
}
