// The one formatter, from one table of patterns and arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/format/Format.h"

namespace {

using App::Format;

TEST(Format, PatternsFromOneTable) {
  struct Case {
    std::string got, want;
  };
  // D2 pads to two digits without counting the minus sign and cuts nothing off. Plain doubles turn
  // to exponent form at 1E+15, floats already at 1E+07, and small values below 0.0001. In a digit
  // pattern, 0 always prints a digit while # drops one that is not needed, so 0.5 gives ".5" under
  // "#.##".
  const Case cases[] = {
      {Format("{0}", 5), "5"},
      {Format("{0}:{1:D2}:{2:D2}", 100, 0, 5), "100:00:05"},
      {Format("{0:D2}", -5), "-05"},
      {Format("{0:D2}", 123), "123"},
      {Format("{0:D3}", std::int64_t{-9223372036854775807 - 1}), "-9223372036854775808"},
      {Format("{1}{0}{1}", "a", "b"), "bab"},
      {Format("{{{0}}}", 1), "{1}"},
      {Format("{0}", 0.1), "0.1"},
      {Format("{0}", 0.1f), "0.1"},          // shortened as a float, not as the double 0.100000001...
      {Format("{0}", 1.0 / 3), "0.3333333333333333"},
      {Format("{0}", 2.0), "2"},
      {Format("{0}", 1e15), "1E+15"},
      {Format("{0}", 123456789012345.0), "123456789012345"},
      {Format("{0}", 1e-5), "1E-05"},
      {Format("{0}", 0.0001), "0.0001"},
      {Format("{0}", -0.0), "-0"},
      {Format("{0}", 1e7f), "1E+07"},
      {Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
      {Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
      {Format("{0}", true), "True"},
      {Format("{0:00.00}", 3.14159), "03.14"},
      {Format("{0:00.00}", 999.999), "1000.00"},
      {Format("{0:0.0}", 0.25), "0.3"},       // midpoints away from zero
      {Format("{0:0.0}", -0.25), "-0.3"},
      {Format("{0:0.0}", 0.35), "0.4"},       // 0.35 is 0.34999.. in binary; printed digits decide
      {Format("{0:0.00}", 2.675), "2.68"},
      {Format("{0:0}", 2.5), "3"},
      {Format("{0:0.0}", -0.04), "0.0"},      // no sign on a rounded zero
      {Format("{0:0.0}", 7), "7.0"},
      {Format("{0:#.##}", 0.5), ".5"},
      {Format("{0:0.##}", 1.0), "1"},
      {Format("{0:00.00}", 1e-300), "00.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, BadPatternsRaise) {
  // Each pattern breaks one rule, in this order: an index past the arguments, a brace left open, a
  // closing brace alone, an index that is no number, D on a fraction, an unknown format letter,
  // and a digit pattern on a text.
  EXPECT_THROW(Format("{1}", 5), App::FormatError);
  EXPECT_THROW(Format("{0", 5), App::FormatError);
  EXPECT_THROW(Format("}", 5), App::FormatError);
  EXPECT_THROW(Format("{x}", 5), App::FormatError);
  EXPECT_THROW(Format("{0:D2}", 1.5), App::FormatError);
  EXPECT_THROW(Format("{0:Q}", 1), App::FormatError);
  EXPECT_THROW(Format("{0:0.0}", "text"), App::FormatError);
}

TEST(Format, RoundHalfEven) {
  // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, unlike the digit patterns,
  // which round ties away from zero. Values beyond the 64-bit range stop at its ends, and NaN
  // gives 0.
  const std::pair<double, std::int64_t> cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {-0.5, 0},
      {1e300, std::numeric_limits<std::int64_t>::max()}, {-1e300, std::numeric_limits<std::int64_t>::min()},
      {std::nan(""), 0}, {1700000000123.5, 1700000000124}};
  for (auto [value, want] : cases) EXPECT_EQ(App::RoundHalfEven(value), want) << value;
}

TEST(Format, Utf16Length) {
  EXPECT_EQ(App::Utf16Length(""), 0u);
  EXPECT_EQ(App::Utf16Length("abc"), 3u);
  EXPECT_EQ(App::Utf16Length("\xE4\xB8\xAD\xE6\x96\x87"), 2u);   // two CJK characters
  EXPECT_EQ(App::Utf16Length("a\xF0\x9F\x98\x80"), 3u);          // an emoji is a surrogate pair
  // E4 opens a three-byte sequence that breaks off after two bytes, so both count alone, and FF
  // makes three.
  EXPECT_EQ(App::Utf16Length("\xFF\xE4\xB8"), 3u);               // broken bytes count one each
}

}  // namespace
