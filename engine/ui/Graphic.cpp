/*
 * Keeps the list of enabled graphics, builds their quads and measures text. Enabling appends a
 * graphic and disabling removes it, with each one remembering its own place in the list. Text
 * measures lazily: the preferred sizes go through Measure, which walks the string only when its
 * cached result no longer applies.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ObjectIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace Engine::UI {

namespace {

std::vector<Graphic*>& LiveList() {
  static std::vector<Graphic*> live;
  return live;
}

}  // namespace

// Masks are indexed from creation to destruction, so a disabled mask is still in the index.
void RectMask2D::OnCreate() { ObjectIndex<RectMask2D>::Add(*this); }
void RectMask2D::OnDestroy() { ObjectIndex<RectMask2D>::Remove(*this); }

const std::vector<Graphic*>& Graphic::Live() { return LiveList(); }

void Graphic::OnEnable() {
  liveIndex_ = LiveList().size();
  LiveList().push_back(this);
}

void Graphic::OnDisable() {
  auto& live = LiveList();
  // The check makes this harmless for a graphic that is not listed, whose index is SIZE_MAX.
  if (liveIndex_ < live.size() && live[liveIndex_] == this) {
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(liveIndex_));
    // Erasing keeps the enabling order but shifts the rest: with four listed, removing index 1
    // turns 2 and 3 into 1 and 2.
    for (std::size_t i = liveIndex_; i < live.size(); ++i) live[i]->liveIndex_ = i;
  }
  liveIndex_ = SIZE_MAX;
}

RectTransform& Graphic::rectTransform() const { return RectOf(sceneObject()); }

Canvas* Graphic::canvas() const { return Canvas::NearestCanvas(sceneObject()); }

void Graphic::PopulateMesh(std::vector<UIVertex>& vertices) const {
  auto corners = rectTransform().LocalCorners();
  Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i], uvs[i]});
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // No font size of zero or more matches -1, so the next Measure walks the new text.
  measuredSize_ = -1;
  if (sceneObject().ActiveInHierarchy()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

const Font& Text::ResolvedFont() const {
  // The default is held in a member so that the returned reference outlives this call.
  if (!font) measuredFont_ = Font::Default();
  return font ? *font : *measuredFont_;
}

void Text::Measure() const {
  const Font& f = ResolvedFont();
  if (measuredSize_ == fontSize && measuredStyle_ == fontStyle && measuredSpacing_ == lineSpacing &&
      (!font || measuredFont_ == font)) {
    return;
  }
  if (font) measuredFont_ = font;
  float size = static_cast<float>(std::max(0, fontSize));
  float widest = 0, line = 0;
  // Each line break adds a line, even at the end: "ab\n" in the default fixed font at size 20
  // measures 20 wide and 40 high.
  int lines = text_.empty() ? 0 : 1;
  for (std::size_t pos = 0; pos < text_.size();) {
    char32_t c = NextCodePoint(text_, pos);
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    } else {
      line += f.Advance(c, size, fontStyle);
    }
  }
  width_ = Finite(std::max(widest, line));
  height_ = Finite(static_cast<float>(lines) * f.LineHeight(size, fontStyle) * lineSpacing);
  measuredSize_ = fontSize;
  measuredStyle_ = fontStyle;
  measuredSpacing_ = lineSpacing;
}

float Text::PreferredWidth() const {
  Measure();
  return width_;
}

float Text::PreferredHeight() const {
  Measure();
  return height_;
}

}  // namespace Engine::UI
