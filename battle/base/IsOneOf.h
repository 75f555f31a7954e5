#pragma once
// Whether a text is one of a few names, as the step asks of act names:
//   IsOneOf(act, "stand", "rush_end", "relax")
// Each name is a literal, so every comparison knows its length: a size test and a compare of a
// few bytes in place, with no call.
#include <cstddef>
#include <string_view>

namespace Game {

template <std::size_t... N>
inline bool IsOneOf(std::string_view s, const char (&... names)[N]) {
  return ((s == std::string_view(names, N - 1)) || ...);
}

}  // namespace Game
