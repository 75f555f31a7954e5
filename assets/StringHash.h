#pragma once
// A transparent string hash: unordered maps keyed by std::string looked up by std::string_view,
// without making a string. For lookup-only tables (never iterated where order would show).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Game {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class V>
using StringTable = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

}  // namespace Game
