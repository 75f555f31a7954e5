#pragma once
// The smallest raster the watch tool needs: an image of palette indices with filled and outlined
// rectangles, lines, and text in a 3 x 5 pixel font (upper-case letters, digits and a few signs),
// all clipped to the image.
#include <cstdint>
#include <string_view>
#include <vector>

namespace watch {

class Raster {
 public:
  Raster(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  void Clear(std::uint8_t colour);
  void Set(int x, int y, std::uint8_t colour);
  std::uint8_t At(int x, int y) const;
  void Fill(int x0, int y0, int x1, int y1, std::uint8_t colour);  // corners included, any order
  void Frame(int x0, int y0, int x1, int y1, std::uint8_t colour);
  void Line(int x0, int y0, int x1, int y1, std::uint8_t colour);
  // Text from its top-left corner at a whole-pixel scale; lower-case letters print as upper case,
  // unknown signs as a box. Returns the x after the text.
  int Text(int x, int y, std::string_view text, std::uint8_t colour, int scale = 1);
  static int TextWidth(std::string_view text, int scale = 1) { return static_cast<int>(text.size()) * 4 * scale; }

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace watch
