/*
 * Encodes palette-index images as a looping GIF through giflib. The constructor writes the header,
 * the shared palette and the loop extension, then each added frame goes straight to the file, and
 * closing writes the end. The giflib handle is the shared state: null means closed, which makes a
 * second close harmless and a further frame an error.
 */
#include "tools/watch/GifWriter.h"

#include <gif_lib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace watch {

namespace {
// GifErrorString returns null for a code it does not know, so the number stands in.
std::string Why(int error) {
  const char* text = GifErrorString(error);
  return text ? text : "error " + std::to_string(error);
}
}  // namespace

GifWriter::GifWriter(const std::string& path, int width, int height, const std::vector<Rgb>& palette)
    : width_(width), height_(height) {
  int error = 0;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  gif_ = EGifOpenFileHandle(fd, &error);  // owns the descriptor from here on
  if (!gif_) {
    ::close(fd);
    throw std::runtime_error("cannot write " + path + ": " + Why(error));
  }
  // Selects GIF89a, the version that defines the extension blocks used for looping and frame
  // delays.
  EGifSetGifVersion(gif_, true);
  ColorMapObject* map = GifMakeMapObject(16, nullptr);
  for (std::size_t i = 0; i < 16; ++i) {
    // A short palette is filled up with black; entries past the sixteenth are ignored.
    const Rgb c = i < palette.size() ? palette[i] : Rgb{0, 0, 0};
    map->Colors[i] = {c.r, c.g, c.b};
  }
  const int put = EGifPutScreenDesc(gif_, width, height, 4, 0, map);
  // giflib keeps its own copy of the map, so this one is freed whether or not the call worked.
  GifFreeMapObject(map);
  // Loop forever: the application extension "NETSCAPE2.0" with a repeat count of 0.
  unsigned char loop[3] = {1, 0, 0};
  if (put == GIF_ERROR || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR || EGifPutExtensionBlock(gif_, 3, loop) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
    // Read before closing, which frees the handle. The destructor does not run when a constructor
    // throws, so the handle must be closed here.
    const int why = gif_->Error;
    EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    throw std::runtime_error("cannot write " + path + ": " + Why(why));
  }
}

GifWriter::~GifWriter() {
  if (gif_) {
    int error = 0;
    EGifCloseFile(gif_, &error);
  }
}

// The raster must have the width and height given to the constructor, because rows are found at y
// * width_. A delay of 4 shows the frame for 0.04 seconds.
void GifWriter::AddFrame(const Raster& raster, int delayCentiseconds) {
  if (!gif_) throw std::runtime_error("the GIF is closed");
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSAL_UNSPECIFIED;
  control.DelayTime = delayCentiseconds;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  std::vector<GifPixelType> row(static_cast<std::size_t>(width_));
  // The control extension applies to the image that follows it, so it has to come first.
  bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_ERROR &&
            EGifPutImageDesc(gif_, 0, 0, width_, height_, false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < height_; ++y) {
    std::memcpy(row.data(), raster.pixels().data() + static_cast<std::size_t>(y) * width_, row.size());
    ok = EGifPutLine(gif_, row.data(), width_) != GIF_ERROR;
  }
  if (!ok) throw std::runtime_error("cannot write a GIF frame: " + Why(gif_->Error));
  ++frames_;
}

void GifWriter::Close() {
  if (!gif_) return;
  int error = 0;
  const int result = EGifCloseFile(gif_, &error);
  // Cleared before the throw, so the destructor does not close the handle a second time.
  gif_ = nullptr;
  if (result == GIF_ERROR) throw std::runtime_error("cannot finish the GIF: " + Why(error));
}

}  // namespace watch
