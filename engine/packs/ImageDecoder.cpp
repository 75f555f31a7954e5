/*
 * Turns PNG or JPEG bytes into RGBA pixels, four bytes each, with no padding between rows.
 * DecodeImage picks the decoder by the leading bytes, and both decoders check the size from the
 * header against the pixel limit before they allocate. libpng reports failure by return value;
 * libjpeg reports it by a long jump inside JpegDecode, which passes it on as false and a message
 * so that DecodeImage does the throwing.
 */
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "engine/packs/Decoders.h"
#include "engine/packs/PackFormat.h"

namespace Engine::Packs {

namespace {

// The sides are tested before the product, so width * height cannot wrap in 64 bits. With the
// default limit of 64 << 20 = 67108864 pixels, 8192x8192 just passes and 8193x8192 throws.
void CheckSize(const std::string& name, std::uint64_t width, std::uint64_t height) {
  if (width == 0 || height == 0 || width > 65535 || height > 65535 || width * height > Limits().maxImagePixels)
    throw PackError(name + ": image size " + std::to_string(width) + "x" + std::to_string(height) + " out of bounds");
}

std::shared_ptr<Texture2D> DecodePng(std::string name, std::string_view bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw PackError(name + ": bad PNG: " + image.message);
  // Once the header has been read, the image holds libpng state that must be freed before an
  // exception leaves.
  try {
    CheckSize(name, image.width, image.height);
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  // PNG_IMAGE_SIZE depends on the format, so it is set before the buffer is sized; libpng converts
  // whatever the file holds to it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    throw PackError(name + ": bad PNG: " + message);
  }
  const int w = int(image.width), h = int(image.height);
  return std::make_shared<Texture2D>(std::move(name), w, h, std::move(pixels));
}

// manager must stay the first member: libjpeg knows only the jpeg_error_mgr, and JpegFail casts
// that pointer back to the whole struct.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, so this saves the text and jumps to the setjmp
// in JpegDecode.
void JpegFail(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, error->message);
  std::longjmp(error->jump, 1);
}

// Only plain C data lives in this function's frame across the long jump.
bool JpegDecode(const std::string_view bytes, std::vector<std::uint8_t>* pixels, int* width, int* height,
                char* message, std::uint64_t maxPixels) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.message[0] = 0;
  // setjmp gives 0 when first called and 1 when JpegFail jumps back, so this branch is the single
  // exit for errors raised by the libjpeg calls below.
  if (setjmp(error.jump)) {
    std::strncpy(message, error.message, JMSG_LENGTH_MAX);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  const std::uint64_t w = info.image_width, h = info.image_height;
  if (w == 0 || h == 0 || w > 65535 || h > 65535 || w * h > maxPixels) {
    std::strcpy(message, "image size out of bounds");
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  pixels->resize(w * h * 4);
  while (info.output_scanline < info.output_height) {
    // Rows are packed tightly: in an image 10 pixels wide, row 3 starts at byte 3 * 10 * 4 = 120.
    // jpeg_read_scanlines advances output_scanline, which moves the loop on.
    JSAMPROW row = pixels->data() + std::size_t(info.output_scanline) * w * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  *width = int(w);
  *height = int(h);
  return true;
}

}  // namespace

std::shared_ptr<Texture2D> DecodeImage(std::string name, std::string_view bytes) {
  static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return DecodePng(std::move(name), bytes);
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff && static_cast<unsigned char>(bytes[1]) == 0xd8) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    if (!JpegDecode(bytes, &pixels, &w, &h, message, Limits().maxImagePixels))
      throw PackError(name + ": bad JPEG: " + message);
    return std::make_shared<Texture2D>(std::move(name), w, h, std::move(pixels));
  }
  throw PackError(name + ": not a PNG or JPEG image");
}

}  // namespace Engine::Packs
