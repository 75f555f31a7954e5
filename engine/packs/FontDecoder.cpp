/*
 * Opens a font from memory with FreeType, copies out its names and glyph count, and hands the
 * bytes on to the Font. FreeType reads a memory face straight from the caller's buffer, so the
 * bytes are moved only after the face is released.
 */
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/packs/Decoders.h"
#include "engine/packs/PackFormat.h"

namespace Engine::Packs {

std::shared_ptr<Font> DecodeFont(std::string name, std::string bytes) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw PackError(name + ": FreeType cannot start");
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                            FT_Long(bytes.size()), 0, &face);
  if (error != 0) {
    FT_Done_FreeType(library);
    throw PackError(name + ": not a TrueType or OpenType font (FreeType error " + std::to_string(error) + ")");
  }
  // FreeType may leave either name null, and both strings belong to the face, so they are copied
  // before FT_Done_Face.
  std::string family = face->family_name ? face->family_name : "";
  std::string style = face->style_name ? face->style_name : "";
  const int glyphs = int(face->num_glyphs);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return std::make_shared<Font>(std::move(name), std::move(family), std::move(style), glyphs, std::move(bytes));
}

}  // namespace Engine::Packs
