#pragma once
// Fonts as the UI layer measures them: the advance of each character and the line height, at a
// size in pixels and a style. The real fonts are read by FreeType (FreeTypeFont.h); the fixed-
// advance font gives every character the same advance, so layouts can be checked to the unit.
#include <memory>
#include <string>
#include <string_view>

namespace Engine::UI {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A glyph's coverage, one byte a pixel, rows from the top; `left` and `top` place it from the pen
// position on the baseline (top upwards).
struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  std::basic_string<unsigned char> pixels;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual const std::string& Name() const = 0;
  virtual float Advance(char32_t c, float size, FontStyle style) const = 0;
  virtual float LineHeight(float size, FontStyle style) const = 0;
  // From the top of a line to its baseline.
  virtual float Ascent(float size, FontStyle style) const = 0;
  virtual GlyphBitmap Render(char32_t c, float size, FontStyle style) const = 0;

  // The sum of the advances of a line (UTF-8, no line breaks).
  float LineWidth(std::string_view utf8, float size, FontStyle style) const;

  // The font of texts that name none: DejaVu Sans when it is installed, else the fixed font.
  static std::shared_ptr<const Font> Default();
  static void SetDefault(std::shared_ptr<const Font> font);
};

// Every character `advance` × size wide, lines `lineHeight` × size high; glyphs are filled boxes.
class FixedAdvanceFont final : public Font {
 public:
  explicit FixedAdvanceFont(float advance = 0.5f, float lineHeight = 1.0f, std::string name = "Fixed")
      : advance_(advance), lineHeight_(lineHeight), name_(std::move(name)) {}
  const std::string& Name() const override { return name_; }
  float Advance(char32_t c, float size, FontStyle) const override { return c == '\n' ? 0 : advance_ * size; }
  float LineHeight(float size, FontStyle) const override { return lineHeight_ * size; }
  float Ascent(float size, FontStyle) const override { return 0.8f * lineHeight_ * size; }
  GlyphBitmap Render(char32_t c, float size, FontStyle style) const override;

 private:
  float advance_, lineHeight_;
  std::string name_;
};

}  // namespace Engine::UI
