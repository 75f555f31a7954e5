#pragma once
// The one text formatter of the core, for the patterns the game prints:
//   Format("{0}:{1:D2}", 5, 7)        -> "5:07"        composite patterns, arguments by index
//   Format("{0:00.00}", 3.14159)      -> "03.14"       custom numeric patterns after the colon
//   FormatNumber(2.5, "0")            -> "3"           midpoints of custom patterns round away from zero
//   ToText(0.1)                       -> "0.1"         floats in "{0}": the shortest text that reads back
//
// Composite patterns: "{index}" or "{index:spec}"; "{{" and "}}" are literal braces. A spec is "D" or
// "Dn" (an integer with at least n digits, the sign in front), or a custom pattern of '0' and '#'
// placeholders with at most one '.' ("00.00", "0.0", "#.##"). An index without an argument, an
// unclosed brace or a spec the argument cannot take raises FormatError.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace App {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a composite pattern.
class FormatArg {
 public:
  FormatArg(int v) : value_(std::int64_t{v}) {}
  FormatArg(long v) : value_(std::int64_t{v}) {}
  FormatArg(long long v) : value_(std::int64_t{v}) {}
  FormatArg(unsigned v) : value_(std::int64_t{v}) {}
  FormatArg(unsigned long v) : value_(std::uint64_t{v}) {}
  FormatArg(unsigned long long v) : value_(std::uint64_t{v}) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(float v) : value_(v) {}
  FormatArg(bool v) : value_(std::string(v ? "True" : "False")) {}
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const char* v) : value_(std::string(v)) {}

  std::string Text(std::string_view spec) const;

 private:
  std::variant<std::int64_t, std::uint64_t, float, double, std::string> value_;
};

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatArgs(pattern, std::vector<FormatArg>{FormatArg(args)...});
}

// "{0}" of a number: integers in decimal; floats in the shortest text that reads back to the same
// value, in exponent form ("1E+15", "1E-05") from 10^15 up or below 10^-5; "NaN", "Infinity",
// "-Infinity". A float (single precision) is shortened as a float.
std::string ToText(double value);
std::string ToText(float value);

// An integer with at least `digits` digits, zeros in front ("D2").
std::string FormatInteger(std::int64_t value, int digits);

// A number through a custom pattern ("00.00"): as many decimals as the pattern has placeholders
// after the point, at least as many integer digits as it has '0's before it; the midpoint rounds
// away from zero (2.5 -> "3", -0.125 with "0.00" -> "-0.13"). A result that rounds to zero has no sign.
std::string FormatNumber(double value, std::string_view pattern);

// The nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); values past the
// int64 range are held at its ends; NaN gives 0.
std::int64_t RoundHalfEven(double value);

// The length of a UTF-8 text counted in UTF-16 code units (a character outside the basic plane
// counts 2). A byte that is not part of valid UTF-8 counts one unit.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace App
