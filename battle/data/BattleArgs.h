#pragma once
// Reading the text arguments that frames give to motion curves and callbacks. A short argument
// list or a malformed number where one is required raises BattleError naming what needed it.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace Game {

// A frame's argument list as a span; an absent list is empty.
inline std::span<const std::string_view> ArgSpan(const std::vector<std::string_view>* args) {
  return args ? std::span<const std::string_view>(*args) : std::span<const std::string_view>();
}

// "<what> <name> needs N arguments" when args is short; the text is made only on failure.
void RequireArgs(std::string_view what, std::string_view name, std::span<const std::string_view> args,
                 std::size_t count);

// A decimal integer, or BattleError "<what>: "<text>" is not an integer".
int RequireInt(std::string_view what, std::string_view text);

// A decimal integer, 0 when the text does not parse.
int IntOrZero(std::string_view text);

}  // namespace Game
