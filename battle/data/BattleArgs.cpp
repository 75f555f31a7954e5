/*
 * Checks the number of text arguments and converts them to integers, either raising BattleError or
 * falling back to 0.
 */
#include "battle/data/BattleArgs.h"

#include "battle/base/BattleError.h"
#include "battle/data/DataText.h"

#include <string>

namespace Game {

void RequireArgs(std::string_view what, std::string_view name, std::span<const std::string_view> args,
                 std::size_t count) {
  // Surplus arguments are accepted.
  if (args.size() < count) {
    throw BattleError(std::string(what) + " \"" + std::string(name) + "\" needs " + std::to_string(count) + " arguments, the frame gives " +
                      std::to_string(args.size()));
  }
}

int RequireInt(std::string_view what, std::string_view text) {
  // Tests whether parsing succeeded, not the number, so a parsed 0 is returned normally.
  if (auto value = ParseIntText(text)) return *value;
  throw BattleError(std::string(what) + ": \"" + std::string(text) + "\" is not an integer");
}

// Callers cannot tell unparsable text from a real 0.
int IntOrZero(std::string_view text) { return ParseIntText(text).value_or(0); }

}  // namespace Game
