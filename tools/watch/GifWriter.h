#pragma once
// An animated GIF written frame by frame with giflib: one global palette of up to 16 colours,
// looping forever.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/watch/Raster.h"

struct GifFileType;

namespace watch {

struct Rgb {
  std::uint8_t r, g, b;
};

class GifWriter {
 public:
  // std::runtime_error when the file cannot be made.
  GifWriter(const std::string& path, int width, int height, const std::vector<Rgb>& palette);
  ~GifWriter();  // closes the file (Close() reports whether that worked)
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  void AddFrame(const Raster& raster, int delayCentiseconds);  // std::runtime_error when it fails
  void Close();                                                // std::runtime_error when it fails
  int Frames() const { return frames_; }

 private:
  GifFileType* gif_ = nullptr;
  int width_, height_, frames_ = 0;
};

}  // namespace watch
