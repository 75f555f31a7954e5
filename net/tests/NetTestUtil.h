#pragma once
// Small helpers shared by the net tests.
#include "json/Json.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace NetTest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Bytes Of(std::span<const std::uint8_t> bytes) { return Bytes(bytes.begin(), bytes.end()); }

inline Json::Document Doc(std::string_view text) { return Json::Parse(text, "test"); }

// The text of the exception f raises, or "no error".
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace NetTest

#include <fstream>
#include <sstream>

namespace NetTest {

// A file of the source tree, e.g. "net/tests/data/codec.json".
inline std::string SourceFile(const std::string& path) {
  std::ifstream in(std::string(FIGHTCORE_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace NetTest
