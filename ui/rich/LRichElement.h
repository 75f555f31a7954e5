#pragma once
// The element records of a rich text: what the markup or the insert operations append, one record
// per element, laid out and then dropped by LRichText::reloadData.
#include <memory>
#include <string>

#include "engine/ui/Geometry.h"

namespace Pax {

enum class RichType { TEXT = 0, IMAGE = 1, HTTPIMAGE = 2, ANIM = 3, WEBVIDEO = 4, GIF = 5, PREFAB = 6, NEWLINE = 7 };
inline constexpr int kRichTypeCount = 8;

using RichColor = Engine::UI::Color;
using RichVector2 = Engine::UI::Vector2;

struct LRichElement {
  explicit LRichElement(RichType t) : type(t) {}
  virtual ~LRichElement() = default;
  RichType type;
  RichColor color = RichColor::Black();
  std::string data;  // link data handed to the click callback
  bool isCenter = false;
  RichVector2 offset;
};

struct LRichElementText final : LRichElement {
  LRichElementText(RichColor c, std::string t, int size, bool underLine, bool outLine, RichColor outColor, std::string d)
      : LRichElement(RichType::TEXT), txt(std::move(t)), isUnderLine(underLine), isOutLine(outLine), fontSize(size),
        outLineColor(outColor) {
    color = c;
    data = std::move(d);
  }
  std::string txt;  // UTF-8
  bool isUnderLine, isOutLine;
  int fontSize;
  RichColor outLineColor;
  bool isBold = false, isItalic = false;
};

// The media kinds share a path (or text) and a box.
struct LRichElementBox : LRichElement {
  LRichElementBox(RichType t, std::string p, std::string d, int w, int h, bool center, RichVector2 off)
      : LRichElement(t), path(std::move(p)), width(w), height(h) {
    data = std::move(d);
    isCenter = center;
    offset = off;
  }
  std::string path;  // IMAGE: sprite path (-1 sizes read the sprite); HTTPIMAGE: URL; GIF: GIF path
  int width, height;
};

struct LRichElementImage final : LRichElementBox {
  LRichElementImage(std::string p, std::string d, int w, int h, RichVector2 off)
      : LRichElementBox(RichType::IMAGE, std::move(p), std::move(d), w, h, false, off) {}
};
struct LRichElementHttpImage final : LRichElementBox {
  LRichElementHttpImage(std::string p, std::string d, int w, int h, bool center, RichVector2 off)
      : LRichElementBox(RichType::HTTPIMAGE, std::move(p), std::move(d), w, h, center, off) {}
};
struct LRichElementWebVideo final : LRichElementBox {
  // `path` holds the HTML text.
  LRichElementWebVideo(std::string html, std::string d, int w, int h, bool center, RichVector2 off)
      : LRichElementBox(RichType::WEBVIDEO, std::move(html), std::move(d), w, h, center, off) {}
  const std::string& txt() const { return path; }
};
struct LRichElementGif final : LRichElementBox {
  LRichElementGif(std::string p, std::string d, int w, int h, bool center, RichVector2 off)
      : LRichElementBox(RichType::GIF, std::move(p), std::move(d), w, h, center, off) {}
};
struct LRichElementPrefab final : LRichElementBox {
  LRichElementPrefab(std::string p, std::string d, int w, int h, float s, bool flapX, bool center, RichVector2 off)
      : LRichElementBox(RichType::PREFAB, std::move(p), std::move(d), w, h, center, off), scale(s), isFlapX(flapX) {}
  float scale;
  bool isFlapX;
};
struct LRichElementAnim final : LRichElementBox {
  // `path` holds the animation-controller path.
  LRichElementAnim(std::string controller, std::string state, std::string d, int w, int h, bool center, RichVector2 off)
      : LRichElementBox(RichType::ANIM, std::move(controller), std::move(d), w, h, center, off),
        animationName(std::move(state)) {}
  const std::string& animatorPath() const { return path; }
  std::string animationName;
};
struct LRichElementNewline final : LRichElement {
  LRichElementNewline() : LRichElement(RichType::NEWLINE) {}
};

using RichElementPtr = std::unique_ptr<LRichElement>;

}  // namespace Pax
