/*
 * Turns numbers into text by working on decimal digits, not on binary values. Shortest() gives the
 * text, Custom() checks the pattern and reads the digit counts from it, and RoundDecimal() rounds
 * and pads. Rounding the text makes midpoints come out as a reader of the number expects.
 */
#include "app/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace App {

namespace {

template <class T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)error;
  std::string text(buffer, end);
  // Negative zero is written without its sign.
  if (text == "-0") text = "0";
  return text;
}

// Rounds a plain decimal text (digits, optional '.', optional leading '-') to `decimals`, half
// away from zero, and pads it to `minInt` integer digits.
std::string RoundDecimal(std::string text, int decimals, int minInt) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  std::size_t dot = text.find('.');
  std::string intPart = text.substr(0, dot), frac = dot == std::string::npos ? "" : text.substr(dot + 1);
  // Guarantees that frac[decimals], the digit that decides the rounding, exists: "15" with one
  // decimal gets the fraction "00".
  if (static_cast<int>(frac.size()) < decimals + 1) frac.append(decimals + 1 - frac.size(), '0');
  bool up = frac[decimals] >= '5';
  std::string digits = intPart + frac.substr(0, decimals);
  // Carries through the nines. For "9.96" with one decimal, "99" becomes "00", the carry runs off
  // the front and the result is "100", split below into "10" and "0".
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
    if (i < 0) digits = std::string(1, '1').append(digits);
  }
  std::string whole = digits.substr(0, digits.size() - decimals), fraction = digits.substr(digits.size() - decimals);
  // Leading zeros go first, so minInt alone decides them: 0.5 gives "0.5" under "0.0" but ".5"
  // under ".0".
  std::size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "" : whole.substr(firstNonZero);
  if (static_cast<int>(whole.size()) < minInt) whole = std::string(minInt - whole.size(), '0').append(whole);
  std::string out = whole;
  if (decimals > 0) out.append(1, '.').append(fraction);
  // A value rounded to zero loses its sign: -0.04 with one decimal gives "0.0".
  bool zero = out.find_first_not_of("0.") == std::string::npos;
  std::string sign = negative && !zero ? "-" : "";
  return sign.append(out);
}

std::string Custom(std::string shortest, std::string_view pattern) {
  std::size_t dot = pattern.find('.');
  // A second '.' is refused too, since only the first one's index is let through.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '0' && i != dot) throw std::invalid_argument("unsupported number format: " + std::string(pattern));
  }
  int minInt = static_cast<int>(dot == std::string_view::npos ? pattern.size() : dot);
  int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
  // std::to_chars picks the exponent form when it is shorter, as "1e+05" for 100000, and
  // RoundDecimal needs plain digits. The largest double takes 309 integer digits, so the buffer
  // holds it with its 30 decimals.
  if (shortest.find_first_of("eE") != std::string::npos || shortest.find_first_not_of("-.0123456789") != std::string::npos) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.30f", std::stod(shortest));
    shortest = buffer;
  }
  return RoundDecimal(shortest, decimals, minInt);
}

}  // namespace

std::string FormatShortest(float value) { return Shortest(value); }
std::string FormatShortest(double value) { return Shortest(value); }

std::string FormatDigits(long long value, int minimumDigits) {
  // Adding 1 before negating avoids overflow at the smallest long long: -5 becomes 4, then 5. The
  // sign is not counted in the width, so -5 with two digits gives "-05".
  std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
  if (static_cast<int>(digits.size()) < minimumDigits) digits = std::string(minimumDigits - digits.size(), '0').append(digits);
  std::string sign = value < 0 ? "-" : "";
  return sign.append(digits);
}

std::string FormatCustom(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return Shortest(value);
  return Custom(Shortest(value), pattern);
}

// Kept apart from the double overload because widening changes the digits: 0.35f is "0.35" here
// and rounds to "0.4", while widened it is 0.34999999 and would give "0.3".
std::string FormatCustom(float value, std::string_view pattern) {
  if (!std::isfinite(value)) return Shortest(value);
  return Custom(Shortest(value), pattern);
}

}  // namespace App
