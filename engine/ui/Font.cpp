/*
 * Sums character advances into a line's width, keeps the shared default font, chosen on first use,
 * and draws the fixed font's box glyphs.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FreeTypeFont.h"
#include "engine/ui/Utf8.h"

namespace Engine::UI {

namespace {

std::shared_ptr<const Font>& DefaultSlot() {
  static std::shared_ptr<const Font> font;
  return font;
}

}  // namespace

float Font::LineWidth(std::string_view utf8, float size, FontStyle style) const {
  float width = 0;
  for (std::size_t pos = 0; pos < utf8.size();) width += Advance(NextCodePoint(utf8, pos), size, style);
  return width;
}

std::shared_ptr<const Font> Font::Default() {
  auto& font = DefaultSlot();
  // An empty slot, at first or after SetDefault(nullptr), makes the next call choose again.
  if (!font) {
    std::shared_ptr<const Font> real = FreeTypeFont::DejaVuSans();
    font = real ? real : std::make_shared<FixedAdvanceFont>();
  }
  return font;
}

void Font::SetDefault(std::shared_ptr<const Font> font) { DefaultSlot() = std::move(font); }

GlyphBitmap FixedAdvanceFont::Render(char32_t c, float size, FontStyle) const {
  GlyphBitmap out;
  // The negated test also turns away NaN.
  if (c == ' ' || c == '\n' || !(size > 0) || size > 4096) return out;
  // With the default metrics, size 20 gives a box 8 wide and 14 high; the max keeps tiny sizes at
  // one pixel.
  out.width = std::max(1, static_cast<int>(std::lround(advance_ * size * 0.8f)));
  out.height = std::max(1, static_cast<int>(std::lround(lineHeight_ * size * 0.7f)));
  out.left = 0;
  out.top = out.height;
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 255);
  return out;
}

}  // namespace Engine::UI
