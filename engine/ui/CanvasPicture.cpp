/*
 * Rasterises a tree of UI objects into an RGBA byte buffer on the CPU and can save it as a PNG.
 * DrawCanvas walks the tree with its own stack, turns each rect into a screen box and hands its
 * graphics to a Painter, which writes straight into the Picture being built. Clips are handed down
 * from parent to child, while group alpha is looked up afresh for each object. Screen coordinates
 * have y going up but the rows are stored from the top, so pixel access flips y.
 */
#include "engine/ui/CanvasPicture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace Engine::UI {

namespace {

// Boxes that do not meet intersect to one with x1 below x0 or y1 below y0, which Fill takes as
// empty.
struct Box {
  float x0, y0, x1, y1;  // screen pixels, y up
  Box Intersect(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

// Bound on text positions, checked before they are rounded to int, where a huge value would not
// fit.
constexpr float kFar = 1e6f;

// Draws into a Picture it does not own, which must outlive it. Later calls cover earlier ones, so
// the caller sets the drawing order.
class Painter {
 public:
  explicit Painter(Picture& p) : p_(p) {}

  // Blends one pixel (y up) inside the clip.
  void Blend(int x, int y, Color c, float alpha, const Box& clip) {
    if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) return;
    // The pixel's centre decides: a clip starting at x 2.5 keeps pixel 2, one starting at 2.6
    // drops it.
    if (x + 0.5f < clip.x0 || x + 0.5f > clip.x1 || y + 0.5f < clip.y0 || y + 0.5f > clip.y1) return;
    float a = std::clamp(alpha * c.a, 0.0f, 1.0f);
    // Written as a negation so that a NaN alpha is dropped too.
    if (!(a > 0)) return;
    std::uint8_t* px = &p_.rgba[(static_cast<std::size_t>(p_.height - 1 - y) * p_.width + x) * 4];
    float src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
      // White at alpha 0.5 over a channel of 32 gives 127.5 + 16 = 143.5, stored as 144.
      float v = std::clamp(src[i], 0.0f, 1.0f) * 255 * a + px[i] * (1 - a);
      px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    }
    px[3] = 255;
  }

  // Fills a box, sampling a texture part when there is one.
  void Fill(const Box& box, const Box& clip, Color tint, float alpha, const Texture* texture, Rect uv) {
    // Cutting to the picture first bounds the loops below, however large the box or clip is.
    Box b = box.Intersect(clip).Intersect({0, 0, static_cast<float>(p_.width), static_cast<float>(p_.height)});
    if (!(b.x1 > b.x0) || !(b.y1 > b.y0)) return;
    // A texture whose pixel data is too short for its size is not read; the box is then filled
    // with the plain tint.
    bool sample = texture && texture->width > 0 && texture->height > 0 &&
                  texture->pixels.size() >= static_cast<std::size_t>(texture->width) * texture->height * 4;
    for (int y = static_cast<int>(std::floor(b.y0)); y < static_cast<int>(std::ceil(b.y1)); ++y) {
      for (int x = static_cast<int>(std::floor(b.x0)); x < static_cast<int>(std::ceil(b.x1)); ++x) {
        Color c = tint;
        if (sample) {
          // Measured against the whole box, not the clipped one, so a clip cuts the image off
          // instead of squeezing it. In a box from 0 to 100 clipped at 50, the first pixel drawn
          // samples 0.505 of the way across.
          float u = uv.x + uv.width * ((x + 0.5f - box.x0) / (box.x1 - box.x0));
          float v = uv.y + uv.height * ((y + 0.5f - box.y0) / (box.y1 - box.y0));
          u = std::isfinite(u) ? std::clamp(u, 0.0f, 1.0f) : 0.0f;
          v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
          // At u = 1 the product equals the width, one past the last column, so the clamp brings
          // it back.
          int tx = std::clamp(static_cast<int>(u * texture->width), 0, texture->width - 1);
          // Texture rows also run from the top: with a height of 4, v = 0 reads row 3.
          int ty = std::clamp(texture->height - 1 - static_cast<int>(v * texture->height), 0, texture->height - 1);
          const std::uint8_t* t = &texture->pixels[(static_cast<std::size_t>(ty) * texture->width + tx) * 4];
          c = {tint.r * t[0] / 255.0f, tint.g * t[1] / 255.0f, tint.b * t[2] / 255.0f, tint.a * t[3] / 255.0f};
        }
        Blend(x, y, c, alpha, clip);
      }
    }
  }

  // The text, first in the outline's colour at its four offsets when the object has an outline.
  void DrawTextWithOutline(const Text& text, const Outline* outline, const Box& box, const Box& clip, float scale,
                           float alpha) {
    if (outline && outline->IsActiveAndEnabled()) {
      Vector2 d = outline->effectDistance * scale;
      // The outline colour's own alpha is multiplied in later, by Blend.
      float a = outline->useGraphicAlpha ? alpha * text.color.a : alpha;
      for (Vector2 o : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
        DrawText(text, outline->effectColor, {box.x0 + o.x, box.y0 + o.y, box.x1 + o.x, box.y1 + o.y}, clip, scale, a);
      }
    }
    DrawText(text, text.color, box, clip, scale, alpha);
  }

  // Breaks lines only at newlines and does not wrap. The box merely positions the text, which may
  // run past it; only the clip cuts it.
  void DrawText(const Text& text, Color color, const Box& box, const Box& clip, float scale, float alpha) {
    const Font& font = text.ResolvedFont();
    float size = static_cast<float>(std::max(0, text.fontSize)) * scale;
    if (!(size > 0) || size > 2048) return;
    std::vector<std::string_view> lines;
    std::string_view all = text.text();
    for (std::size_t start = 0;;) {
      std::size_t end = all.find('\n', start);
      lines.push_back(all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    float lineHeight = font.LineHeight(size, text.fontStyle) * text.lineSpacing;
    float ascent = font.Ascent(size, text.fontStyle);
    // The alignment value splits into a row (value / 3: top, middle, bottom) and a column (value %
    // 3: left, centre, right). So 5 is middle right.
    int anchor = static_cast<int>(text.alignment);
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Negative when the text is taller than the box; middle alignment then overflows equally at
    // top and bottom. A box 100 high with two 20-pixel lines leaves 60, so middle text starts 30
    // below the top.
    float free = (box.y1 - box.y0) - blockHeight;
    float top = box.y1 - (anchor / 3 == 0 ? 0 : anchor / 3 == 1 ? free / 2 : free);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      float width = font.LineWidth(lines[i], size, text.fontStyle);
      float spare = (box.x1 - box.x0) - width;
      float pen = box.x0 + (anchor % 3 == 0 ? 0 : anchor % 3 == 1 ? spare / 2 : spare);
      float baseline = top - static_cast<float>(i) * lineHeight - ascent;
      if (baseline + lineHeight < clip.y0 - 1 || baseline - lineHeight > clip.y1 + 1) continue;
      for (std::size_t pos = 0; pos < lines[i].size();) {
        char32_t c = NextCodePoint(lines[i], pos);
        if (pen > clip.x1 + size) break;
        if (!(pen > -kFar && pen < kFar && baseline > -kFar && baseline < kFar)) break;  // far off the picture
        const GlyphBitmap& g = Glyph(font, c, size, text.fontStyle);
        // Only the drawn position is rounded; the pen keeps its fraction, so rounding errors do
        // not add up along a line.
        int gx = static_cast<int>(std::lround(pen)) + g.left;
        int gy = static_cast<int>(std::lround(baseline)) + g.top;  // the bitmap's top row
        for (int row = 0; row < g.height; ++row) {
          for (int col = 0; col < g.width; ++col) {
            float coverage = g.pixels[static_cast<std::size_t>(row) * g.width + col] / 255.0f;
            if (coverage > 0) Blend(gx + col, gy - row, color, alpha * coverage, clip);
          }
        }
        pen += font.Advance(c, size, text.fontStyle);
      }
    }
  }

 private:
  // Renders a glyph once per font, size and style, which pays off as outlined text is drawn five
  // times. The returned reference stays good because a map does not move its entries when others
  // are added.
  const GlyphBitmap& Glyph(const Font& font, char32_t c, float size, FontStyle style) {
    auto key = std::make_tuple(&font, c, size, static_cast<int>(style));
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) it = glyphs_.emplace(key, font.Render(c, size, style)).first;
    return it->second;
  }

  Picture& p_;
  std::map<std::tuple<const Font*, char32_t, float, int>, GlyphBitmap> glyphs_;
};

Box ScreenBox(const RectTransform& rt) {
  Canvas* canvas = Canvas::NearestCanvas(rt.sceneObject());
  const UICamera* camera = canvas ? canvas->EventCamera() : nullptr;
  // Starts inside out, so the first corner replaces all four sides.
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (Vector3 corner : rt.WorldCorners()) {
    Vector2 s = RectTransform::WorldToScreenPoint(camera, corner);
    b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
  }
  for (float* v : {&b.x0, &b.y0, &b.x1, &b.y1}) *v = Finite(*v);
  return b;
}

}  // namespace

Color Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const std::uint8_t* px = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
  return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

void Picture::WritePng(const std::filesystem::path& file) const {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The zero row stride tells libpng that the rows are tightly packed, as rgba is.
  if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) {
    std::string reason = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot write " + file.string() + ": " + reason);
  }
}

Picture DrawCanvas(const SceneObject& root, int width, int height) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384)
    throw std::invalid_argument("picture size out of range: " + std::to_string(width) + "x" + std::to_string(height));
  Picture p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
    p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = 32;
    p.rgba[i + 3] = 255;
  }
  Painter painter(p);
  struct Entry {
    const SceneObject* object;
    Box clip;
  };
  std::vector<Entry> stack{{&root, {-INFINITY, -INFINITY, INFINITY, INFINITY}}};
  while (!stack.empty()) {
    Entry e = stack.back();
    stack.pop_back();
    const SceneObject& o = *e.object;
    // Skips the children as well, since they have not been pushed yet.
    if (!o.ActiveInHierarchy()) continue;
    RectTransform* rt = RectTransform::Of(o);
    Box clip = e.clip;
    if (rt) {
      Box box = ScreenBox(*rt);
      float alpha = CanvasGroup::Alpha(o);
      Rect own = rt->GetRect();
      // Pixels per local unit, used for text size: a rect 200 units wide covering 400 pixels gives
      // 2, so font size 14 is drawn at 28. A zero width falls back to 1.
      float scale = own.width != 0 ? std::fabs((box.x1 - box.x0) / own.width) : 1;
      o.ForEachComponent([&](const Component& c) {
        if (!c.IsActiveAndEnabled()) return;
        if (auto* text = dynamic_cast<const Text*>(&c)) {
          painter.DrawTextWithOutline(*text, o.GetComponent<Outline>(), box, clip, scale, alpha);
        } else if (auto* image = dynamic_cast<const Image*>(&c)) {
          const Sprite* s = image->sprite.get();
          const Texture* t = s ? s->texture.get() : nullptr;
          // Converts the sprite's pixel rect to fractions of the texture: x = 64 in a texture 256
          // wide becomes 0.25.
          Rect uv = t && t->width > 0 && t->height > 0
                        ? Rect{s->rect.x / t->width, s->rect.y / t->height, s->rect.width / t->width, s->rect.height / t->height}
                        : Rect{0, 0, 1, 1};
          painter.Fill(box, clip, image->color, alpha, t, uv);
        } else if (auto* raw = dynamic_cast<const RawImage*>(&c)) {
          painter.Fill(box, clip, raw->color, alpha, raw->texture.get(), raw->uvRect);
        }
      });
      // Narrowed only after the object's own graphics are drawn, so a mask clips its descendants
      // and not itself.
      if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->IsActiveAndEnabled()) clip = clip.Intersect(box);
    }
    // Pushed last to first, so the first child is popped next and its whole subtree is drawn
    // before its later siblings, which then cover it.
    for (int i = o.ChildCount() - 1; i >= 0; --i) stack.push_back({&o.Child(i), clip});
  }
  return p;
}

}  // namespace Engine::UI
