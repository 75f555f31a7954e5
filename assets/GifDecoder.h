#pragma once
// The GIF decoder (giflib): every frame composed onto the full canvas as RGBA, with local and
// global palettes, transparency, interlacing and the three disposal methods. Hostile files are
// refused with Engine::Packs::PackError: bad LZW codes or a cut file, a frame outside bounds, and
// any file whose width x height x frames would pass the limits below.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "engine/packs/Asset.h"

namespace Game {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

struct GifFrame {
  std::shared_ptr<const Engine::Packs::Texture2D> texture;
  int delayMs = 0;
  FilterMode filterMode = FilterMode::Point;
  WrapMode wrapMode = WrapMode::Clamp;
};
using GifFrames = std::shared_ptr<const std::vector<GifFrame>>;

struct DecodedGif {
  std::vector<GifFrame> frames;
  int loopCount = 0;
  int width = 0, height = 0;
};

struct GifLimits {
  std::uint64_t maxCanvasPixels = 16ull << 20;
  std::uint64_t maxTotalBytes = 1ull << 30;  // RGBA bytes of all frames together
  std::size_t maxFrames = 10000;
};
GifLimits& GifDecodeLimits();

DecodedGif DecodeGif(std::string_view bytes, FilterMode filter = FilterMode::Point, WrapMode wrap = WrapMode::Clamp);

// The platform's decoder component as the player uses it: a routine that decodes on its next
// frame and calls back with the frames (none on failure, the reason logged when debugLog), the
// loop count, the width and the height.
using GifCallback = std::function<void(GifFrames frames, int loopCount, int width, int height)>;
Engine::Routine GetTextureList(std::string bytes, GifCallback callback, FilterMode filter, WrapMode wrap, bool debugLog);

}  // namespace Game
