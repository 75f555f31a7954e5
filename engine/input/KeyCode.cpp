/*
 * Tells known key codes from other numbers with a table filled at compile time from a list of
 * ranges.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace Engine {
namespace {

// Both ends belong to the range, so {19, 19} is a single code.
struct Range {
  int first, last;
};

constexpr Range kRanges[] = {
    {8, 9},     {12, 13},   {19, 19},   {27, 27},   {32, 64},   {91, 127}, {256, 281},
    {282, 296}, {300, 313}, {315, 319}, {323, 329},
};

constexpr std::array<bool, kKeyCodeLimit> MakeKnown() {
  std::array<bool, kKeyCodeLimit> known{};
  for (const Range& range : kRanges) {
    for (int code = range.first; code <= range.last; ++code) known[code] = true;
  }
  return known;
}

constexpr std::array<bool, kKeyCodeLimit> kKnown = MakeKnown();

}  // namespace

// The bounds are checked before the table is read. Code 65 lies between {32, 64} and {91, 127} and
// gives false.
bool IsKeyCode(std::int32_t code) { return code > 0 && code < kKeyCodeLimit && kKnown[code]; }

}  // namespace Engine
