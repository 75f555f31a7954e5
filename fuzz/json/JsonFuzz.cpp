// Arbitrary bytes through the JSON reader and the typed member reads.
#include "json/Json.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto doc = Json::Parse(text, "fuzz.json");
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
  }
  return 0;
}
