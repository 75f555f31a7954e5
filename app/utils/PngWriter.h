#pragma once
// Pictures to PNG files, for the texture and sprite writers of the script utilities.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace App {

// A texture's pixels: RGBA, 8 bits a channel, rows from the bottom (from the top with
// topRowFirst, as pack textures keep them).
struct TextureView {
  int width = 0, height = 0;
  std::span<const std::uint8_t> rgba;  // width * height * 4 bytes
  bool topRowFirst = false;
};

// A rectangle in pixels, x from the left and y from the bottom.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The rectangle of the texture as PNG bytes (8-bit RGBA, top row first); std::invalid_argument
// when the rectangle is empty or leaves the texture, or the texture's bytes do not fit its size.
std::vector<std::uint8_t> EncodePng(const TextureView& texture, const PixelRect& rect);

}  // namespace App
