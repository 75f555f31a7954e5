// The number patterns of UI text, through the one formatter.
#include <gtest/gtest.h>

#include "app/format/Format.h"

namespace {

TEST(NumberFormat, ShortestCustomAndDigits) {
  EXPECT_EQ(App::ToText(15.0f), "15");
  EXPECT_EQ(App::ToText(0.1f), "0.1");
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {15, "0.0", "15.0"},    {0.25, "0.0", "0.3"},   {-0.25, "0.0", "-0.3"}, {2.5, "0", "3"},
      {9.96, "0.0", "10.0"},  {3.14159, "00.00", "03.14"}, {-0.04, "0.0", "0.0"}, {1e-7, "0.0", "0.0"},
      {123.456, "0", "123"},  {99.995, "0.00", "100.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(App::FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
  EXPECT_EQ(App::FormatNumber(0.15f, "0.0"), "0.2");  // the float's shortest text is 0.15: a midpoint
  EXPECT_EQ(App::FormatInteger(7, 2), "07");
  EXPECT_EQ(App::FormatInteger(-7, 2), "-07");
  EXPECT_EQ(App::FormatInteger(123, 2), "123");
}

}  // namespace
