/*
 * Turns text into integers and reports each rejected text as ParseError. The decimal parsers share
 * one template that trims blanks, takes the sign off, reads an unsigned magnitude and then checks
 * it against the target type. The hex parser is a separate loop that accepts neither blanks nor a
 * sign.
 */
#include "app/utils/NumberParse.h"

#include <charconv>
#include <limits>
#include <string>

namespace App {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

template <class Int>
Int Parse(std::string_view text, const char* typeName) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) throw ParseError("Input string was not in a correct format.");
  std::uint64_t magnitude = 0;
  // An unsigned target accepts no sign, so a second one, as in "--5", stops the read at once and
  // fails the next check.
  auto result = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // Tested before the error code: from_chars passes over all digits even on overflow, so "12x" is
  // a format error and an overlong number a range error.
  if (result.ptr != s.data() + s.size()) throw ParseError("Input string was not in a correct format.");
  auto tooLarge = [&] {
    return ParseError(std::string("Value was either too large or too small for an ") + typeName + ".");
  };
  if (result.ec != std::errc()) throw tooLarge();
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
  // The negative range reaches one further: for Int32, 2147483648 passes only with a minus sign.
  if (magnitude > max + (negative ? 1 : 0)) throw tooLarge();
  if (negative) return static_cast<Int>(0 - magnitude);  // two's complement: the smallest value too
  return static_cast<Int>(magnitude);
}

}  // namespace

std::int32_t ParseInt32(std::string_view text) { return Parse<std::int32_t>(text, "Int32"); }
std::int64_t ParseInt64(std::string_view text) { return Parse<std::int64_t>(text, "Int64"); }

int ParseHex(std::string_view text) {
  if (text.empty()) throw ParseError("Could not find any recognizable digits.");
  int value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) throw ParseError("Could not find any recognizable digits.");
    // Each digit shifts the earlier ones up by 16: "1F" gives 1 * 16 + 15 = 31.
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace App
