/*
 * Turns GIF bytes in memory into a list of full-canvas RGBA textures. DecodeGif walks giflib's
 * records in file order: a graphics extension sets the state for the image after it, and each
 * image is drawn over one canvas carried from frame to frame, so frames can't be decoded singly or
 * out of order. An error throws and drops the frames made so far. GetTextureList runs this in a
 * routine and turns a PackError into a callback with null frames.
 */
#include "assets/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/packs/PackFormat.h"

namespace Game {

using Engine::Packs::PackError;

namespace {

// The cursor giflib hands back through UserData. at never passes bytes.size(), which keeps the
// subtraction in Read from wrapping; the viewed bytes must outlive the decode.
struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
};

// Near the end this returns fewer bytes than asked, which giflib takes as a read error; that is
// how a cut file shows up.
int Read(GifFileType* gif, GifByteType* out, int count) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(std::size_t(std::max(count, 0)), r->bytes.size() - r->at);
  std::memcpy(out, r->bytes.data() + r->at, n);
  r->at += n;
  return int(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// GifErrorString gives null for a code it doesn't know, so the reason is added only when there is
// one.
[[noreturn]] void Fail(GifFileType* gif, const std::string& what) {
  const char* reason = gif ? GifErrorString(gif->Error) : nullptr;
  throw PackError("GIF: " + what + (reason ? std::string(": ") + reason : std::string()));
}

}  // namespace

// One shared set of limits: a change made through the reference applies to later DecodeGif calls.
GifLimits& GifDecodeLimits() {
  static GifLimits limits;
  return limits;
}

DecodedGif DecodeGif(std::string_view bytes, FilterMode filter, WrapMode wrap) {
  Reader reader{bytes};
  int error = 0;
  // Declared after reader, so it is closed before the reader it points to goes away, on a throw
  // too.
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, Read, &error));
  if (!gif) throw PackError(std::string("GIF: not a GIF file: ") + (GifErrorString(error) ? GifErrorString(error) : "?"));
  const GifLimits& limits = GifDecodeLimits();
  const std::uint64_t width = std::uint64_t(std::max(gif->SWidth, 0)), height = std::uint64_t(std::max(gif->SHeight, 0));
  // Checked before the canvas is allocated, in 64 bits so the product can't overflow. By default
  // 4096x4096 just passes and 4096x4097 is refused.
  if (width == 0 || height == 0 || width * height > limits.maxCanvasPixels)
    throw PackError("GIF: canvas " + std::to_string(width) + "x" + std::to_string(height) + " out of bounds");
  const std::size_t canvasBytes = std::size_t(width * height * 4);

  DecodedGif out;
  out.width = int(width);
  out.height = int(height);
  std::vector<std::uint8_t> canvas(canvasBytes, 0), previous;
  std::vector<GifPixelType> line;
  GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) Fail(gif.get(), "damaged record");
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* data = nullptr;
      if (DGifGetExtension(gif.get(), &code, &data) == GIF_ERROR) Fail(gif.get(), "damaged extension");
      // data[0] is the sub-block's length, its payload starts at data[1].
      const bool netscape = code == APPLICATION_EXT_FUNC_CODE && data && data[0] == 11 &&
                            std::memcmp(data + 1, "NETSCAPE2.0", 11) == 0;
      if (code == GRAPHICS_EXT_FUNC_CODE && data && data[0] >= 4) DGifExtensionToGCB(data[0], data + 1, &gcb);
      for (int block = 0; data; ++block) {
        // Block 0 is the identifier, block 1 holds the count, low byte first: the bytes 3, 1, 5, 0
        // give 5 | 0 << 8 = 5.
        if (block == 1 && netscape && data[0] >= 3) out.loopCount = data[2] | (data[3] << 8);
        if (DGifGetExtensionNext(gif.get(), &data) == GIF_ERROR) Fail(gif.get(), "damaged extension");
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) Fail(gif.get(), "damaged image");
    const GifImageDesc& desc = gif->Image;
    // The drawing and clearing below index the canvas without further checks and rely on this one.
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0 ||
        std::uint64_t(desc.Left) + std::uint64_t(desc.Width) > width || std::uint64_t(desc.Top) + std::uint64_t(desc.Height) > height)
      throw PackError("GIF: frame " + std::to_string(out.frames.size()) + " lies outside the canvas");
    // Counts the frame about to be made. A 4096x4096 canvas takes 64 MiB, so the default 1 GiB
    // allows 16 such frames and refuses the 17th.
    if (out.frames.size() >= limits.maxFrames || (out.frames.size() + 1) * canvasBytes > limits.maxTotalBytes)
      throw PackError("GIF: more frames than a GIF may decode to");
    const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colors) throw PackError("GIF: frame " + std::to_string(out.frames.size()) + " has no palette");

    // Must be saved before drawing, since the canvas is restored from it afterwards.
    if (gcb.DisposalMode == DISPOSE_PREVIOUS) previous = canvas;
    line.resize(std::size_t(desc.Width));
    auto draw = [&](int row) {
      if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) Fail(gif.get(), "bad image data");
      std::uint8_t* dst = canvas.data() + (std::size_t(desc.Top + row) * width + std::size_t(desc.Left)) * 4;
      for (int x = 0; x < desc.Width; ++x, dst += 4) {
        const int index = line[std::size_t(x)];
        // A skipped pixel keeps what earlier frames left there.
        if (index == gcb.TransparentColor || index >= colors->ColorCount) continue;
        const GifColorType& c = colors->Colors[index];
        dst[0] = c.Red;
        dst[1] = c.Green;
        dst[2] = c.Blue;
        dst[3] = 255;
      }
    };
    if (desc.Interlace) {
      // Interlaced rows arrive in four passes; for a height of 8 the order is 0, 4, 2, 6, 1, 3, 5,
      // 7.
      static constexpr int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int row = start[pass]; row < desc.Height; row += step[pass]) draw(row);
    } else {
      for (int row = 0; row < desc.Height; ++row) draw(row);
    }
    // Made before disposal, which only prepares the canvas for the next frame.
    auto texture = std::make_shared<Engine::Packs::Texture2D>("gif" + std::to_string(out.frames.size()), int(width), int(height), canvas);
    out.frames.push_back({std::move(texture), gcb.DelayTime * 10, filter, wrap});

    // Clears just this frame's rectangle, to transparent rather than to the file's background
    // colour.
    if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
      for (int row = 0; row < desc.Height; ++row)
        std::memset(canvas.data() + (std::size_t(desc.Top + row) * width + std::size_t(desc.Left)) * 4, 0, std::size_t(desc.Width) * 4);
    } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
      canvas = previous;
    }
    // A control block holds for one image only; without the reset its delay, transparency and
    // disposal would leak into the next.
    gcb = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  }
  if (out.frames.empty()) throw PackError("GIF: no frames");
  return out;
}

// Takes bytes by value so the routine owns them across the wait. The callback runs on success and
// on a PackError alike; null frames, with zeros for the rest, mean failure.
Engine::Routine GetTextureList(std::string bytes, GifCallback callback, FilterMode filter, WrapMode wrap, bool debugLog) {
  co_await Engine::NextFrame();
  GifFrames frames;
  int loops = 0, width = 0, height = 0;
  try {
    DecodedGif gif = DecodeGif(bytes, filter, wrap);
    loops = gif.loopCount;
    width = gif.width;
    height = gif.height;
    frames = std::make_shared<const std::vector<GifFrame>>(std::move(gif.frames));
  } catch (const PackError& e) {
    if (debugLog) Engine::Log::Warning(e.what());
  }
  if (callback) callback(std::move(frames), loops, width, height);
}

}  // namespace Game
