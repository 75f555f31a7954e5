/*
 * Draws into a row-by-row array of palette indices, top row first. Text is made of filled squares
 * and outlines are made of lines, so clipping rests on two places: the bounds test for single
 * pixels and the corner clamping for filled rectangles. Callers may therefore pass coordinates
 * partly or wholly outside the image.
 */
#include "tools/watch/Raster.h"

#include <algorithm>
#include <cstdlib>

namespace watch {

namespace {

// Each glyph: 5 rows of 3 bits, top row first, the high bit on the left.
struct Glyph {
  char ch;
  std::uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'_', {0, 0, 0, 0, 7}}, {'-', {0, 0, 7, 0, 0}}, {',', {0, 0, 0, 2, 4}}, {'.', {0, 0, 0, 0, 2}},
    {':', {0, 2, 0, 2, 0}}, {'/', {1, 1, 2, 4, 4}}, {'%', {5, 1, 2, 4, 5}}, {'+', {0, 2, 7, 2, 0}},
    {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {'=', {0, 7, 0, 7, 0}}, {'#', {5, 7, 5, 7, 5}},
};

// Scans the table, so its order does not matter. Null means there is no glyph, and Text then draws
// a box.
const Glyph* Find(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  for (const Glyph& g : kGlyphs) {
    if (g.ch == ch) return &g;
  }
  return nullptr;
}

}  // namespace

void Raster::Clear(std::uint8_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void Raster::Set(int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

// Outside the image the answer is 0, the same as for a pixel of colour 0.
std::uint8_t Raster::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Raster::Fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  // Ordering the corners must precede clipping, which treats the first as the lower bound.
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, width_ - 1), y1 = std::min(y1, height_ - 1);
  for (int y = y0; y <= y1; ++y) {
    // Both ends count: in an image 10 wide, x 8 to 12 is clipped to 8 to 9 and fills 2 pixels. For
    // x -5 to -3 the clipped count is -2, which max turns into 0.
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0, std::max(0, x1 - x0 + 1), colour);
  }
}

void Raster::Frame(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  Line(x0, y0, x1, y0, colour);
  Line(x0, y1, x1, y1, colour);
  Line(x0, y0, x0, y1, colour);
  Line(x1, y0, x1, y1, colour);
}

void Raster::Line(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  // Bresenham; long lines far outside the image are cut to a sane length first.
  const long long limit = 4LL * (width_ + height_);
  auto clampCoord = [limit](int v) { return static_cast<int>(std::clamp<long long>(v, -limit, limit)); };
  x0 = clampCoord(x0), y0 = clampCoord(y0), x1 = clampCoord(x1), y1 = clampCoord(y1);
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  // dy is kept negative, so err can weigh x steps against y steps by addition alone.
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, colour);
    // Tested after drawing, so both end points are set and a line of zero length gives one pixel.
    if (x0 == x1 && y0 == y1) break;
    // Taken once, so both tests see the error from before either step. From (0,0) to (4,2), err
    // starts at 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

int Raster::Text(int x, int y, std::string_view text, std::uint8_t colour, int scale) {
  scale = std::max(scale, 1);
  for (char ch : text) {
    if (ch != ' ') {
      const Glyph* g = Find(ch);
      for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
          // The shift brings the column's bit to the bottom: a row value of 6 lights columns 0 and
          // 1. Without a glyph, only the border of the 3 x 5 cell is lit.
          const bool on = g ? (g->rows[row] >> (2 - col)) & 1 : (row == 0 || row == 4 || col == 0 || col == 2);
          if (on) Fill(x + col * scale, y + row * scale, x + col * scale + scale - 1, y + row * scale + scale - 1, colour);
        }
      }
    }
    // Three columns and a gap, for spaces too: two characters at scale 2 from x 10 return 26, in
    // step with TextWidth.
    x += 4 * scale;
  }
  return x;
}

}  // namespace watch
