/*
 * Splits list texts into views of the caller's text and reads numbers from them, naming the JSON
 * member when one fails.
 */
#include "battle/data/DataText.h"

#include <charconv>
#include <cstdint>

namespace Game {

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // The rest after the last separator is a piece too, so an empty text gives one empty piece,
      // not none.
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<int> ParseIntText(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus, so the plus goes here; "+-5" is refused, or it would
  // read as -5.
  bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over, as in "12x", and a number beyond int both count as failures.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int RequireIntText(const Json::Node& where, std::string_view member, std::string_view text) {
  if (auto value = ParseIntText(text)) return *value;
  where.FailMember(member, "\"" + std::string(text) + "\" is not an integer");
}

std::string AnyText(const Json::Node& value) {
  if (value.IsString()) return std::string(value.String());
  if (value.value().IsNull()) return {};
  return Json::Write(value.value());
}

}  // namespace Game
