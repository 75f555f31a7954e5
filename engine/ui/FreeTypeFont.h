#pragma once
// A font read by FreeType from font files, one a style (a missing style falls back to the
// regular face). Advances are read unscaled once a character and cached; the width of a text is
// the sum of its advances at the size, the line height the face's at the size.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/Font.h"

namespace Engine::UI {

class FreeTypeFont final : public Font {
 public:
  struct Files {
    std::filesystem::path regular, bold, italic, boldItalic;  // empty: the regular one
  };
  // std::runtime_error naming the file when a face cannot be read.
  FreeTypeFont(std::string name, const Files& files);
  // One face from a font file's bytes (kept), for every style; std::runtime_error when FreeType
  // cannot read it.
  struct Bytes {
    std::string bytes;
  };
  FreeTypeFont(std::string name, Bytes file);
  ~FreeTypeFont() override;

  // DejaVu Sans from fonts-dejavu-core, or null when it is not installed.
  static std::shared_ptr<FreeTypeFont> DejaVuSans();

  const std::string& Name() const override { return name_; }
  float Advance(char32_t c, float size, FontStyle style) const override;
  float LineHeight(float size, FontStyle style) const override;
  float Ascent(float size, FontStyle style) const override;
  GlyphBitmap Render(char32_t c, float size, FontStyle style) const override;

 private:
  struct Impl;
  std::string name_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::UI
