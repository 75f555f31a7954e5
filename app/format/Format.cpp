#include "app/format/Format.h"

#include "app/format/Utf.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace App {
namespace {

// Shortest round-trip digits of a finite, non-zero value: "12345" and the decimal exponent of the
// first digit (1.2345e2 gives exponent 2).
template <class F>
void ShortestDigits(F value, std::string& digits, int& exponent) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t e = text.find('e');
  digits.clear();
  for (char c : text.substr(0, e))
    if (c >= '0' && c <= '9') digits += c;
  exponent = std::stoi(std::string(text.substr(e + 1)));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class F>
std::string ShortestText(F value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  std::string out = std::signbit(value) ? "-" : "";
  if (value == 0) return out.append("0");
  std::string digits;
  int exponent;
  ShortestDigits(std::fabs(value), digits, exponent);
  if (exponent >= precision || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out.append(".").append(digits, 1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out.append(e);
  }
  if (exponent < 0) return out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  auto whole = static_cast<std::size_t>(exponent + 1);
  if (digits.size() <= whole) return out.append(digits).append(whole - digits.size(), '0');
  return out.append(digits, 0, whole).append(".").append(digits, whole);
}

bool IsCustomPattern(std::string_view spec) {
  if (spec.empty()) return false;
  int points = 0;
  for (char c : spec) {
    if (c == '.') ++points;
    else if (c != '0' && c != '#') return false;
  }
  return points <= 1;
}

// "D" or "Dn": the digit count, or -1 when the format after the colon is neither.
int IntegerDigits(std::string_view spec) {
  if (spec.empty() || (spec[0] != 'D' && spec[0] != 'd')) return -1;
  if (spec.size() == 1) return 1;
  int n = 0;
  auto result = std::from_chars(spec.data() + 1, spec.data() + spec.size(), n);
  if (result.ec != std::errc() || result.ptr != spec.data() + spec.size() || n > 99) return -1;
  return n;
}

}  // namespace

std::string ToText(double value) { return ShortestText(value, 15); }
std::string ToText(float value) { return ShortestText(value, 7); }

std::string FormatInteger(std::int64_t value, int digits) {
  // The magnitude as unsigned, so the smallest int64 has one too.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string text = std::to_string(magnitude);
  if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  if (value < 0) text.insert(text.begin(), '-');
  return text;
}

namespace {

// A custom pattern over the value's first `precision` significant digits: 15 for doubles, 7 for
// floats, as the numbers are printed.
std::string CustomNumber(double value, std::string_view pattern, int precision) {
  if (!IsCustomPattern(pattern)) throw FormatError("not a numeric pattern: \"" + std::string(pattern) + "\"");
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  std::size_t point = pattern.find('.');
  std::string_view before = pattern.substr(0, point);
  std::string_view after = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
  int minInteger = 0, minDecimals = 0, maxDecimals = static_cast<int>(after.size());
  for (char c : before) minInteger += c == '0';
  for (char c : after) minDecimals += c == '0';

  // The printed significant digits first; then decimal rounding of those digits, the midpoint
  // away from zero.
  bool negative = value < 0;
  std::string digits(static_cast<std::size_t>(precision), '0');
  int exponent = 0;  // of the first digit
  if (value != 0) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    std::string_view text(buffer);
    std::size_t e = text.find('e');
    digits.clear();
    for (char c : text.substr(0, e))
      if (c >= '0' && c <= '9') digits += c;
    exponent = std::stoi(std::string(text.substr(e + 1)));
  }
  // Keep the digits down to 10^-maxDecimals.
  int keep = exponent + 1 + maxDecimals;
  if (keep < 0) {
    digits.assign(1, '0');
    exponent = 0;
  } else if (keep < static_cast<int>(digits.size())) {
    bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++exponent;
      } else {
        ++digits[static_cast<std::size_t>(i)];
      }
    }
    if (digits.empty()) {
      digits.assign(1, '0');
      exponent = 0;
    }
  }
  // Integer and fraction digits.
  std::string integer, fraction;
  for (int pos = exponent; pos >= 0; --pos) {
    int index = exponent - pos;
    integer += index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
  }
  for (int pos = -1; pos >= -maxDecimals; --pos) {
    int index = exponent - pos;
    fraction += index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
  }
  std::size_t firstNonZero = integer.find_first_not_of('0');
  integer = firstNonZero == std::string::npos ? "" : integer.substr(firstNonZero);
  if (static_cast<int>(integer.size()) < minInteger)
    integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
  while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();
  bool zero = integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
  std::string out = negative && !zero ? "-" : "";
  out += integer;
  if (!fraction.empty()) out.append(".").append(fraction);
  if (out.empty() || out == "-") out += "0";  // "#" of zero
  return out;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) { return CustomNumber(value, pattern, 15); }
std::string FormatNumber(float value, std::string_view pattern) { return CustomNumber(value, pattern, 7); }

std::int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // A midpoint goes to the even neighbour; everything else to the nearest.
  double r = std::fabs(value - std::trunc(value)) == 0.5 ? 2.0 * std::round(value / 2.0) : std::round(value);
  if (r >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

std::size_t Utf16Length(std::string_view s) { return ToUtf16(s).size(); }

std::string FormatArg::Text(std::string_view spec) const {
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          if (!spec.empty()) throw FormatError("a text takes no format \"" + std::string(spec) + "\"");
          return v;
        } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>) {
          if (spec.empty()) return std::to_string(v);
          if (int digits = IntegerDigits(spec); digits >= 0) {
            if constexpr (std::is_same_v<T, std::uint64_t>) {
              std::string text = std::to_string(v);
              if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
              return text;
            } else {
              return FormatInteger(v, digits);
            }
          }
          if (IsCustomPattern(spec)) return FormatNumber(static_cast<double>(v), spec);
          throw FormatError("unknown number format \"" + std::string(spec) + "\"");
        } else {
          if (spec.empty()) return ToText(v);
          if (IsCustomPattern(spec)) return FormatNumber(v, spec);
          throw FormatError("format \"" + std::string(spec) + "\" needs an integer");
        }
      },
      value_);
}

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw FormatError("unmatched '}' in \"" + std::string(pattern) + "\"");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) throw FormatError("unclosed '{' in \"" + std::string(pattern) + "\"");
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    std::size_t colon = item.find(':');
    std::string_view indexText = item.substr(0, colon);
    std::string_view spec = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    std::size_t index = 0;
    auto result = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    if (indexText.empty() || result.ec != std::errc() || result.ptr != indexText.data() + indexText.size())
      throw FormatError("bad format item \"{" + std::string(item) + "}\"");
    if (index >= args.size())
      throw FormatError("format item {" + std::string(indexText) + "} has no argument (" + std::to_string(args.size()) +
                        " given)");
    out += args[index].Text(spec);
    i = close;
  }
  return out;
}

}  // namespace App
