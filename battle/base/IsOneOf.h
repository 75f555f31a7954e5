#pragma once
// Whether a text is one of a few names, as the step asks of act names:
//   IsOneOf(act, {"stand", "rush_end", "relax"})
#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace Game {

inline bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), s) != names.end();
}

}  // namespace Game
