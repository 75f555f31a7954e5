#pragma once
// A hash map keyed by std::string that looks up by std::string_view without making a string.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Networks {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

}  // namespace Networks
