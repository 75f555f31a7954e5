#pragma once
// Decimal integer and number parsing with the rules of the texts the game stores: blanks around
// the number are allowed, a leading '+' or '-' too; anything else, or a value out of range,
// raises ParseError ("Input string was not in a correct format." / "Value was either too large or
// too small for an Int32.").
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace App {

class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
// A hex digit pair or single digit ("ff", "F"): ParseError for anything else.
int ParseHex(std::string_view text);

}  // namespace App
