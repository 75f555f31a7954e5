// The watch tool's raster: clipping, lines and the small font.
#include <gtest/gtest.h>

#include "tools/watch/Raster.h"

namespace {

TEST(WatchRaster, ShapesAreClippedToTheImage) {
  watch::Raster r(8, 6);
  r.Clear(1);
  r.Fill(-5, -5, 2, 1, 3);
  EXPECT_EQ(r.At(0, 0), 3);
  EXPECT_EQ(r.At(2, 1), 3);
  EXPECT_EQ(r.At(3, 1), 1);
  r.Line(-100000000, 3, 100000000, 3, 4);  // far outside: cut, drawn across, no long loop
  for (int x = 0; x < 8; ++x) EXPECT_EQ(r.At(x, 3), 4);
  r.Frame(7, 5, 5, 4, 2);
  EXPECT_EQ(r.At(7, 5), 2);
  EXPECT_EQ(r.At(6, 4), 2);
  EXPECT_EQ(r.At(100, 100), 0);
}

TEST(WatchRaster, TextUsesTheThreeByFiveFontAndBoxesUnknownSigns) {
  watch::Raster r(16, 5);
  EXPECT_EQ(r.Text(0, 0, "1a?", 9), 12);
  // "1": .#. / ##. / .#. / .#. / ###
  EXPECT_EQ(r.At(1, 0), 9);
  EXPECT_EQ(r.At(0, 0), 0);
  EXPECT_EQ(r.At(0, 4), 9);
  // "a" prints as "A": .#. on top, #.# in the second row.
  EXPECT_EQ(r.At(5, 0), 9);
  EXPECT_EQ(r.At(4, 1), 9);
  EXPECT_EQ(r.At(5, 1), 0);
  // "?" is a box with a hollow middle.
  EXPECT_EQ(r.At(8, 0), 9);
  EXPECT_EQ(r.At(9, 2), 0);
  EXPECT_EQ(watch::Raster::TextWidth("abc", 2), 24);
}

}  // namespace
