#pragma once
// Numbers written into UI text by the format patterns the widgets use:
//   "{0}"    the shortest text that reads back to the same value (15 -> "15", 0.1f -> "0.1");
//   "{0:D2}" an integer with at least two digits;
//   "0.0", "00.00" and the like: fixed decimals and a minimum of integer digits, midpoints
//            rounded half away from zero (taken on the shortest decimal text of the value).
#include <string>
#include <string_view>

namespace App {

std::string FormatShortest(float value);
std::string FormatShortest(double value);
std::string FormatDigits(long long value, int minimumDigits);
// A custom pattern of '0's with at most one '.'; std::invalid_argument for any other.
std::string FormatCustom(double value, std::string_view pattern);
std::string FormatCustom(float value, std::string_view pattern);

}  // namespace App
