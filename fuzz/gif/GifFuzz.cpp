// Arbitrary bytes through the GIF decoder, with the size limits narrowed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/GifDecoder.h"
#include "engine/packs/PackFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The limits are shared by the whole process, so setting them at the first input is enough; 1 <<
  // 16 pixels is a 256 by 256 canvas.
  static const bool once = [] {
    auto& limits = Game::GifDecodeLimits();
    limits.maxCanvasPixels = 1 << 16;
    limits.maxTotalBytes = 16 << 20;
    limits.maxFrames = 256;
    return true;
  }();
  (void)once;
  try {
    auto gif = Game::DecodeGif(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& f : gif.frames) {
      // Each frame must cover the full canvas at four bytes a pixel; widening before multiplying
      // keeps the product from overflowing int.
      if (f.texture->pixels().size() != std::size_t(gif.width) * std::size_t(gif.height) * 4) __builtin_trap();
    }
  } catch (const Engine::Packs::PackError&) {
  }
  return 0;
}
