/*
 * Encodes a rectangle of an RGBA texture as a PNG in memory with libpng. The public function
 * checks sizes and owns the libpng structures and the output vector, while the row writer runs
 * under setjmp and reports failure as false. That split lets cleanup happen in one place before an
 * exception is raised.
 */
#include "app/utils/PngWriter.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace App {
namespace {

// The I/O pointer is the output vector handed to png_set_write_fn, so the encoded bytes pile up
// there.
void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but a function must be given: with a null one libpng may fall back to
// its own flush, which expects a FILE*.
void Flush(png_structp) {}

// Warnings are dropped and do not stop the encoding.
void OnWarning(png_structp, png_const_charp) {}

// Writes the rows; false when libpng reported an error (it jumps back here; no C++ object with a
// destructor lives between the setjmp and the calls that may jump).
bool WriteRows(png_structp png, png_infop info, const TextureView& texture, const PixelRect& rect,
               std::vector<std::uint8_t>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, Append, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rect.width), static_cast<png_uint_32>(rect.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::size_t stride = static_cast<std::size_t>(texture.width) * 4;
  // The top row of the rectangle first (rect.y counts from the bottom).
  for (int row = rect.y + rect.height - 1; row >= rect.y; --row) {
    int stored = texture.topRowFirst ? texture.height - 1 - row : row;
    const std::uint8_t* line =
        texture.rgba.data() + static_cast<std::size_t>(stored) * stride + static_cast<std::size_t>(rect.x) * 4;
    png_write_row(png, const_cast<png_bytep>(line));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TextureView& texture, const PixelRect& rect) {
  if (texture.width <= 0 || texture.height <= 0 ||
      texture.rgba.size() != static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4)
    throw std::invalid_argument("the texture's pixels do not match its size");
  // Compared by subtraction, so that x + width and y + height cannot overflow an int.
  if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x > texture.width - rect.width ||
      rect.y > texture.height - rect.height)
    throw std::invalid_argument("the rectangle leaves the texture");
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A failed creation leaves info null, which skips the writing and ends in the same error as a
  // failed write.
  bool written = info && WriteRows(png, info, texture, rect, &out);
  // Runs on success and failure alike, and before the throw, so the libpng structures are freed
  // either way.
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!written) throw std::runtime_error("PNG: the picture cannot be encoded");
  return out;
}

}  // namespace App
