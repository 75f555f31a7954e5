#pragma once
// Reading the texts of the battle's data files: lists inside a value are texts separated by ","
// (groups by ";" or "|"), and numbers inside texts are decimal integers. Failures raise Json::Error
// naming the file and the member, like every other data error.
#include "json/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// The pieces of text between separators, empty pieces kept ("a,,b" gives "a", "", "b").
std::vector<std::string_view> SplitText(std::string_view text, char separator);

// A decimal integer in 32 bits, with optional surrounding blanks and sign; nothing otherwise.
std::optional<int> ParseIntText(std::string_view text);

// ParseIntText, raising "<file>: <member>: "<text>" is not an integer" when it fails.
int RequireIntText(const Json::Node& where, std::string_view member, std::string_view text);

// A member value read as text whatever its JSON type: a string as it stands, null as "",
// anything else as its compact JSON text (an integer in decimal).
std::string AnyText(const Json::Node& value);

}  // namespace Game
