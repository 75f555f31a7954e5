// The number patterns of UI text.
#include <gtest/gtest.h>

#include "app/NumberFormat.h"

namespace {

TEST(NumberFormat, ShortestCustomAndDigits) {
  EXPECT_EQ(App::FormatShortest(15.0f), "15");
  EXPECT_EQ(App::FormatShortest(0.1f), "0.1");
  EXPECT_EQ(App::FormatShortest(-0.0f), "0");
  EXPECT_EQ(App::FormatShortest(1e21), "1e+21");
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {15, "0.0", "15.0"},    {0.25, "0.0", "0.3"},   {-0.25, "0.0", "-0.3"}, {2.5, "0", "3"},
      {9.96, "0.0", "10.0"},  {3.14159, "00.00", "03.14"}, {-0.04, "0.0", "0.0"}, {1e-7, "0.0", "0.0"},
      {123.456, "0", "123"},  {99.995, "0.00", "100.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(App::FormatCustom(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
  EXPECT_EQ(App::FormatCustom(0.15f, "0.0"), "0.2");  // the float's shortest text is 0.15: a midpoint
  EXPECT_THROW(App::FormatCustom(1.0, "#.#"), std::invalid_argument);
  EXPECT_EQ(App::FormatDigits(7, 2), "07");
  EXPECT_EQ(App::FormatDigits(-7, 2), "-07");
  EXPECT_EQ(App::FormatDigits(123, 2), "123");
}

}  // namespace
