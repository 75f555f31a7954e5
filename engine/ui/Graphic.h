#pragma once
// Graphics as data: what a UI object shows, kept on the CPU. Nothing is drawn on a GPU; the
// canvas picture (CanvasPicture.h) paints them into an image.
//
// A graphic is a raycast target while `raycastTarget` is set and it is enabled on an active
// object under a canvas. Live graphics are listed for the event system's raycasts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/HitBounds.h"

namespace Engine::UI {

class Canvas;
class RectTransform;

// Pixels in RGBA, 8 bits a channel, rows from the top.
struct Texture {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

// A part of a texture: its rect in the texture's pixels (y from the bottom) and its pivot.
struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
};

struct UIVertex {
  Vector3 position;
  Color color;
  Vector2 uv0, uv1;
};

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  Graphic() = default;
  Graphic(const Graphic& other) : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}

  void OnEnable() override;
  void OnDisable() override;

  RectTransform& rectTransform() const;
  Canvas* canvas() const;
  // The quad of its rect, in the object's space, corners as RectTransform::LocalCorners.
  virtual void PopulateMesh(std::vector<UIVertex>& vertices) const;

  // The graphics that are enabled on active objects, in the order they were enabled.
  static const std::vector<Graphic*>& Live();

 private:
  friend class EventSystem;  // raycasts keep their bounds here
  std::size_t liveIndex_ = SIZE_MAX;
  HitBounds hitBounds_;
};

class Image : public Graphic, public ILayoutElement {
 public:
  float preferredWidth() const override { return NativeSize().x; }
  float preferredHeight() const override { return NativeSize().y; }
  std::shared_ptr<const Sprite> sprite;
  bool preserveAspect = false;
  // The sprite's pixel size, or (0, 0).
  Vector2 NativeSize() const { return sprite ? sprite->rect.Size() : Vector2{}; }
};

class RawImage : public Graphic {
 public:
  std::shared_ptr<const Texture> texture;
  Rect uvRect{0, 0, 1, 1};
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

// A label. Its preferred width is the widest line's sum of advances at the size; its preferred
// height is the number of lines times the font's line height (times the line spacing). Lines are
// broken at "\n" only. Any bytes are accepted: invalid UTF-8 reads as U+FFFD.
class Text : public Graphic, public ILayoutElement {
 public:
  float preferredWidth() const override { return PreferredWidth(); }
  float preferredHeight() const override { return PreferredHeight(); }
  std::shared_ptr<const Font> font;  // null: Font::Default()
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;

  const std::string& text() const { return text_; }
  // A change asks for a layout rebuild.
  void SetText(std::string text);
  const Font& ResolvedFont() const;
  float PreferredWidth() const;
  float PreferredHeight() const;

 private:
  void Measure() const;
  std::string text_;
  mutable std::shared_ptr<const Font> measuredFont_;
  mutable int measuredSize_ = -1;
  mutable FontStyle measuredStyle_ = FontStyle::Normal;
  mutable float measuredSpacing_ = 0;
  mutable float width_ = 0, height_ = 0;
};

// An outline drawn around its object's graphic.
class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
};

// Clips its descendants to its rect, in pictures and in raycasts.
class RectMask2D : public Component {
 public:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Engine::UI
