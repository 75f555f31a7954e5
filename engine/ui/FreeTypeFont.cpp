/*
 * Serves text metrics and glyph bitmaps from FreeType faces. A constructor opens the faces into
 * Impl, which owns them together with the library, and the style then picks a slot. Metrics scale
 * the face's own font units by size over units per em, so they are linear in size and do not
 * depend on the size last set on the face. Render does set that size and loads into the face's one
 * glyph slot, so it copies the pixels out before returning.
 */
#include "engine/ui/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Engine::UI {

namespace {

struct Face {
  FT_Face face = nullptr;
  float unitsPerEm = 1000;
  std::array<float, 128> ascii{};  // advances in font units; < 0 not read yet
  std::unordered_map<char32_t, float> others;
};

}  // namespace

struct FreeTypeFont::Impl {
  FT_Library library = nullptr;
  std::string bytes;          // the face's file in memory, when it was read from memory
  std::array<Face, 4> faces;  // by FontStyle; a missing style shares the regular face

  // Faces are closed before the library that made them. The members go only after this body, so
  // `bytes` is still there while a memory face is closed.
  ~Impl() {
    for (std::size_t i = 0; i < faces.size(); ++i) {
      // A slot that borrows the regular face is skipped, or that face would be closed twice.
      bool shared = i > 0 && faces[i].face == faces[0].face;
      if (faces[i].face && !shared) FT_Done_Face(faces[i].face);
    }
    if (library) FT_Done_FreeType(library);
  }

  Face& FaceOf(FontStyle style) { return faces[static_cast<std::size_t>(style) & 3]; }

  // Looks in the style's cache first: the array below 128, the map above. The advance is in font
  // units, so one entry serves every size.
  float Units(Face& f, char32_t c) {
    if (c < 128 && f.ascii[c] >= 0) return f.ascii[c];
    if (c >= 128) {
      auto it = f.others.find(c);
      if (it != f.others.end()) return it->second;
    }
    FT_Fixed advance = 0;
    FT_UInt glyph = FT_Get_Char_Index(f.face, c);  // 0: the missing-glyph box
    float units = 0;
    // A failed read leaves 0, which is cached too and not tried again.
    if (FT_Get_Advance(f.face, glyph, FT_LOAD_NO_SCALE, &advance) == 0) units = static_cast<float>(advance);
    if (c < 128) {
      f.ascii[c] = units;
    } else {
      f.others.emplace(c, units);
    }
    return units;
  }
};

FreeTypeFont::FreeTypeFont(std::string name, const Files& files) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType could not start");
  const std::filesystem::path* paths[4] = {&files.regular, &files.bold, &files.italic, &files.boldItalic};
  for (std::size_t i = 0; i < 4; ++i) {
    Face& f = impl_->faces[i];
    // The array starts as zeros, which Units would take for advances already read.
    f.ascii.fill(-1);
    if (i > 0 && paths[i]->empty()) {
      f.face = impl_->faces[0].face;
    } else if (FT_New_Face(impl_->library, paths[i]->c_str(), 0, &f.face) != 0) {
      f.face = nullptr;
      throw std::runtime_error("cannot read the font " + paths[i]->string());
    }
    // A face that gives no units per em gets 1000, so the metrics never divide by zero.
    f.unitsPerEm = f.face->units_per_EM > 0 ? f.face->units_per_EM : 1000;
  }
}

FreeTypeFont::FreeTypeFont(std::string name, Bytes file) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType could not start");
  // The bytes move to their final place before data() is taken: FreeType does not copy them and
  // reads from that memory while the face is open.
  impl_->bytes = std::move(file.bytes);
  Face& regular = impl_->faces[0];
  regular.ascii.fill(-1);
  const auto* data = reinterpret_cast<const FT_Byte*>(impl_->bytes.data());
  if (FT_New_Memory_Face(impl_->library, data, static_cast<FT_Long>(impl_->bytes.size()), 0, &regular.face) != 0) {
    regular.face = nullptr;
    throw std::runtime_error("cannot read the font " + name_);
  }
  regular.unitsPerEm = regular.face->units_per_EM > 0 ? regular.face->units_per_EM : 1000;
  for (std::size_t i = 1; i < impl_->faces.size(); ++i) {
    impl_->faces[i] = regular;  // every style shares the one face
  }
}

FreeTypeFont::~FreeTypeFont() = default;

std::shared_ptr<FreeTypeFont> FreeTypeFont::DejaVuSans() {
  const std::filesystem::path folder = "/usr/share/fonts/truetype/dejavu";
  Files files{folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf", folder / "DejaVuSans-Oblique.ttf",
              folder / "DejaVuSans-BoldOblique.ttf"};
  std::error_code error;
  for (auto* p : {&files.regular, &files.bold, &files.italic, &files.boldItalic}) {
    // With the error code, a failed check counts as missing instead of throwing. A cleared path
    // makes the constructor share the regular face; without a regular file there is no font.
    if (!std::filesystem::exists(*p, error)) {
      if (p == &files.regular) return nullptr;
      p->clear();
    }
  }
  return std::make_shared<FreeTypeFont>("DejaVu Sans", files);
}

float FreeTypeFont::Advance(char32_t c, float size, FontStyle style) const {
  if (c == '\n') return 0;
  Face& f = impl_->FaceOf(style);
  // For example, 1200 units at size 16 in a face of 2048 units per em give 9.375 pixels,
  // unrounded.
  return impl_->Units(f, c) * size / f.unitsPerEm;
}

float FreeTypeFont::LineHeight(float size, FontStyle style) const {
  Face& f = impl_->FaceOf(style);
  return static_cast<float>(f.face->height) * size / f.unitsPerEm;
}

float FreeTypeFont::Ascent(float size, FontStyle style) const {
  Face& f = impl_->FaceOf(style);
  return static_cast<float>(f.face->ascender) * size / f.unitsPerEm;
}

GlyphBitmap FreeTypeFont::Render(char32_t c, float size, FontStyle style) const {
  Face& f = impl_->FaceOf(style);
  GlyphBitmap out;
  if (!(size > 0) || size > 4096) return out;
  // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel: 12.5 becomes 800. Width 0
  // means the same as the height.
  if (FT_Set_Char_Size(f.face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0) return out;
  if (FT_Load_Char(f.face, c, FT_LOAD_RENDER) != 0) return out;
  const FT_Bitmap& bitmap = f.face->glyph->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = f.face->glyph->bitmap_left;
  out.top = f.face->glyph->bitmap_top;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // Rows lie `pitch` bytes apart, which can be more than the width, so they are copied one by
    // one into tight rows.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < out.width; ++x) out.pixels[static_cast<std::size_t>(y) * out.width + x] = row[x];
  }
  return out;
}

}  // namespace Engine::UI
