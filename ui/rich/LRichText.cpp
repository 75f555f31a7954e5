/*
 * Lays out rich text records as child objects of the label. Records wait in _richElements until
 * reloadData turns them into render elements, one per UTF-16 unit for text, and formatRenderers
 * breaks these into lines, joins characters of one style, takes scene objects and places them.
 * Objects come from pools by kind and are reused by the next layout, except prefab holders, which
 * are made new and destroyed each time. Since routines may finish after their object has been
 * reused, each taking raises a generation number that late work is checked against.
 */
#include "ui/rich/LRichText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/localization/LocalizationManager.h"
#include "assets/AssetBundleManager.h"
#include "assets/LGifPlay.h"
#include "assets/RawImage.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "ui/rich/Animator.h"
#include "ui/rich/KWebView.h"
#include "ui/rich/LMovieClip.h"
#include "ui/rich/RichSprites.h"

namespace Pax {

using Engine::SceneObject;
using Engine::UI::ContentSizeFitter;
using Engine::UI::FontStyle;
using Engine::UI::Image;
using Engine::UI::RectOf;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::Vector2;

namespace {

// Conversion toward zero, held inside the int range (a box of any size must not overflow).
int Trunc(double v) {
  // Casting a NaN or an out-of-range double to int is undefined, so those cases are settled first.
  // 7.9 gives 7 and -7.9 gives -7.
  if (!std::isfinite(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

bool ColorNear(const RichColor& a, const RichColor& b) {
  // Squared distance over four channels, so colours within about 0.00001 are equal. One step of an
  // 8-bit channel, 1/255, squares to about 0.000015 and already counts as different.
  double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10;
}

// The two halves of a UTF-16 surrogate pair; BreakLines uses them to keep a pair together.
bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

FontPtr LocalizedFont(bool system) {
  // Null means there is nothing to replace the font with, and the callers keep the one they have.
  if (!LRichText::FontOfAsset || !App::LocalizationManager::Exists()) return nullptr;
  const auto& m = App::LocalizationManager::Instance();
  return LRichText::FontOfAsset(system ? m.systemFont : m.defaultFont);
}

bool NotChinese() {
  // Without a localization manager the answer is false, so no font is replaced on account of the
  // language.
  return App::LocalizationManager::Exists() && App::LocalizationManager::Instance().Language() != "Chinese";
}

void SizeTo(SceneObject& go, float w, float h) {
  RectTransform& rt = RectOf(go);
  // Axis 0 is the width, axis 1 the height.
  rt.SetSizeWithCurrentAnchors(0, w);
  rt.SetSizeWithCurrentAnchors(1, h);
}

const char* PoolName(RichType kind) {
  // Prefabs and newlines have no name. Register builds a std::string from the result, so it must
  // not be called with those kinds.
  switch (kind) {
    case RichType::TEXT: return "RichText";
    case RichType::IMAGE: case RichType::HTTPIMAGE: return "RichImage";
    case RichType::WEBVIDEO: return "RichWebVideo";
    case RichType::GIF: return "RichGif";
    case RichType::ANIM: return "RichFramAnim";
    default: return nullptr;
  }
}

}  // namespace

bool LRenderElement::isSameStyle(const LRenderElement& e) const {
  // Link data takes part because clicks are resolved per object: two links that look alike must
  // not join into one label. Offset and box size are not compared.
  return ColorNear(color, e.color) && isOutLine == e.isOutLine && isUnderLine == e.isUnderLine &&
         isCenter == e.isCenter && isBold == e.isBold && isItalic == e.isItalic &&
         ColorNear(outLineColor, e.outLineColor) && font == e.font && fontSize == e.fontSize && data == e.data;
}

// ---------------------------------------------------------------- markup and insertion

void LRichText::parseRichDefaultString(const std::string& content, const RichTagHandler& specHandleFunc) {
  // Sibling counts start from zero for the new content; AddIndex would otherwise carry on from the
  // previous text's numbers.
  _sortIndex.clear();
  text = content;
  ParseRichMarkup(content, RichDefaults{color, defaultLabSize}, _richElements, specHandleFunc);
  reloadData();
}

void LRichText::parseRichElemString(const std::string& content, const RichTagHandler& handleFunc) {
  // Checked before any splitting, so a missing handler fails even for empty content.
  if (!handleFunc) throw RichMarkupError("rich text: parseRichElemString needs a handler");
  std::string tag;
  RichAttributes attributes;
  for (RichBody& body : SplitRichBodies(content)) {
    if (body.isText) {
      // Plain text reaches the handler in the shape of a tag: lab with a single txt attribute.
      // Nothing is appended or laid out here; that is left to the handler.
      handleFunc("lab", RichAttributes{{"txt", std::move(body.text)}});
      continue;
    }
    ParseRichBody(body.text, tag, attributes);
    handleFunc(tag, attributes);
  }
}

void LRichText::insertElementText(std::string txt, std::string data) {
  // Uses the label's own colour and default size. The outline colour is filled in too, but the
  // outline is off.
  _richElements.push_back(
      std::make_unique<LRichElementText>(color, std::move(txt), defaultLabSize, false, false, color, std::move(data)));
}

void LRichText::insertElement(std::string txt, RichColor c, int fontSize, bool isUnderLine, bool isOutLine,
                              RichColor outLineColor, std::string data) {
  // Centre, bold, italic and offset keep the record's defaults; the longer overload sets them.
  _richElements.push_back(std::make_unique<LRichElementText>(c, std::move(txt), fontSize, isUnderLine, isOutLine,
                                                             outLineColor, std::move(data)));
}

void LRichText::insertElement(std::string txt, RichColor c, int fontSize, bool isUnderLine, bool isCenter, bool isBold,
                              bool isItalic, bool isOutLine, RichColor outLineColor, std::string data,
                              RichVector2 offset) {
  auto t = std::make_unique<LRichElementText>(c, std::move(txt), fontSize, isUnderLine, isOutLine, outLineColor,
                                              std::move(data));
  t->isCenter = isCenter;
  t->isBold = isBold;
  t->isItalic = isItalic;
  t->offset = offset;
  _richElements.push_back(std::move(t));
}

void LRichText::insertElement(std::string path, std::string data, int nWidth, int nHeight, bool isCenter,
                              RichVector2 offset) {
  auto e = std::make_unique<LRichElementImage>(std::move(path), std::move(data), nWidth, nHeight, offset);
  // The image record's constructor has no centre argument and passes false, so the flag is set
  // afterwards.
  e->isCenter = isCenter;
  _richElements.push_back(std::move(e));
}

void LRichText::insertElementHttpImage(std::string path, std::string data, int nWidth, int nHeight, bool isCenter,
                                       RichVector2 offset) {
  _richElements.push_back(
      std::make_unique<LRichElementHttpImage>(std::move(path), std::move(data), nWidth, nHeight, isCenter, offset));
}

void LRichText::insertElementWebVideo(std::string txt, std::string data, int nWidth, int nHeight, bool isCenter,
                                      RichVector2 offset) {
  _richElements.push_back(
      std::make_unique<LRichElementWebVideo>(std::move(txt), std::move(data), nWidth, nHeight, isCenter, offset));
}

void LRichText::insertElementGif(std::string path, std::string data, int nWidth, int nHeight, bool isCenter,
                                 RichVector2 offset) {
  _richElements.push_back(
      std::make_unique<LRichElementGif>(std::move(path), std::move(data), nWidth, nHeight, isCenter, offset));
}

void LRichText::insertElementPrefab(std::string path, std::string data, int nWidth, int nHeight, float fScale,
                                    bool flapX, bool isCenter, RichVector2 offset) {
  _richElements.push_back(std::make_unique<LRichElementPrefab>(std::move(path), std::move(data), nWidth, nHeight,
                                                               fScale, flapX, isCenter, offset));
}

void LRichText::insertElementAnim(std::string path, std::string aniName, int nWidth, int nHeight, bool isCenter,
                                  std::string data, RichVector2 offset) {
  // The record takes the state name before the link data, while this method receives data near the
  // end. Both are strings, so a swap would still compile.
  _richElements.push_back(std::make_unique<LRichElementAnim>(std::move(path), std::move(aniName), std::move(data),
                                                             nWidth, nHeight, isCenter, offset));
}

// The int only selects this overload; its value is ignored.
void LRichText::insertElement(int /*newline*/) { _richElements.push_back(std::make_unique<LRichElementNewline>()); }

// ---------------------------------------------------------------- layout

RichVector2 LRichText::ComputeTextSize(std::string_view str, const Engine::UI::Font& f, int fontSize, FontStyle style) {
  // A negative font size is measured as 0.
  float size = static_cast<float>(std::max(0, fontSize));
  return {f.LineWidth(str, size, style), f.LineHeight(size, style)};
}

FontPtr LRichText::GetFont() const {
  // Later choices win: the label's font, then the localized default for the name yrd, then the
  // system font when the language is not Chinese. Each replaces the previous one only if the
  // lookup returned a font.
  FontPtr f = font;
  if (oriFontName == "yrd") {
    if (FontPtr d = LocalizedFont(false)) f = d;
  }
  if (isNotCNUseDefaultFont && NotChinese()) {
    if (FontPtr s = LocalizedFont(true)) f = s;
  }
  return f;
}

RichVector2 LRichText::GetRichSizeDelta() const {
  switch (alignType) {
    // Centred text reports the full maxLineWidth, the other two alignments the widest line
    // actually laid out.
    case RichAlignType::CENTER: return {static_cast<float>(maxLineWidth), static_cast<float>(realLineHeight)};
    case RichAlignType::LEFT:
    case RichAlignType::RIGHT: return {static_cast<float>(realLineWidth), static_cast<float>(realLineHeight)};
  }
  return {0, 0};
}

void LRichText::AppendRenderElements(const LRichElement& record) {
  // The common fields are copied first, then each kind adds its own. Text gives one element per
  // UTF-16 unit, so an empty string gives none; the other kinds give one each.
  LRenderElement e;
  e.type = record.type;
  e.data = record.data;
  e.isCenter = record.isCenter;
  e.offset = record.offset;
  e.color = record.color;
  switch (record.type) {
    case RichType::TEXT: {
      const auto& t = static_cast<const LRichElementText&>(record);
      e.isOutLine = t.isOutLine;
      e.isUnderLine = t.isUnderLine;
      e.isBold = t.isBold;
      e.isItalic = t.isItalic;
      e.outLineColor = t.outLineColor;
      e.fontSize = t.fontSize;
      e.font = GetFont();
      // Measuring falls back to the default font when none is set, but e.font stays null.
      const Engine::UI::Font& f = e.font ? *e.font : *Engine::UI::Font::Default();
      const float size = static_cast<float>(std::max(0, t.fontSize));
      // Height and advances are measured in the normal style, even for bold or italic text. They
      // serve line breaking; TakeObjects later measures the finished label.
      const int height = Trunc(f.LineHeight(size, FontStyle::Normal));
      bool first = true;
      for (std::size_t pos = 0; pos < t.txt.size();) {
        const std::size_t from = pos;
        char32_t c = Engine::UI::NextCodePoint(t.txt, pos);
        LRenderElement ch = e;
        // The offset belongs to the record, not to each character. With offset x 10 and three
        // characters 8 wide, they start at 10, 18 and 26.
        if (!first) ch.offset = {};
        first = false;
        ch.height = height;
        ch.width = Trunc(f.Advance(c, size, FontStyle::Normal));
        ch.strChar.assign(t.txt, from, pos - from);  // its own bytes (a bad byte reads as U+FFFD)
        if (c >= 0x10000) {
          // Two UTF-16 units: the first carries the character and its width, the second nothing.
          ch.unit = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
          LRenderElement low = ch;
          low.offset = {};
          // The first half already holds the character's bytes, so joining the run writes them
          // once.
          low.strChar.clear();
          low.width = 0;
          // U+1F600 leaves 0xF600 after the subtraction: the high half is 0xD83D and the low half
          // 0xDE00.
          low.unit = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
          _elemRenderArr.push_back(std::move(ch));
          _elemRenderArr.push_back(std::move(low));
        } else {
          ch.unit = static_cast<char16_t>(c);
          _elemRenderArr.push_back(std::move(ch));
        }
      }
      return;
    }
    case RichType::NEWLINE:
      // Starts from a blank element, so nothing copied from the record above stays on a newline.
      e = LRenderElement{};
      e.type = RichType::NEWLINE;
      e.isNewLine = true;
      _elemRenderArr.push_back(std::move(e));
      return;
    default: break;
  }
  // The cast is unchecked: a kind that gets this far must derive from LRichElementBox. One that
  // does not needs its own case in the switch above.
  const auto& b = static_cast<const LRichElementBox&>(record);
  e.width = b.width;
  e.height = b.height;
  switch (record.type) {
    case RichType::IMAGE: {
      e.path = b.path;
      // Each -1 is resolved by itself, so a fixed width can go with the sprite's height. With no
      // sprite the -1 becomes 0 and does not reach the layout as a negative size.
      if (b.width == -1 || b.height == -1) {
        auto sprite = LoadRichSprite(b.path);
        if (!sprite) {
          Engine::Log::Warning("rich text: no sprite at '" + b.path + "': shown as an empty 0 x 0 box");
          if (b.width == -1) e.width = 0;
          if (b.height == -1) e.height = 0;
        } else {
          if (b.width == -1) e.width = Trunc(sprite->rect.width);
          if (b.height == -1) e.height = Trunc(sprite->rect.height);
        }
      }
      break;
    }
    case RichType::HTTPIMAGE:
      e.path = b.path;
      if (imagePreferredSize && maxLineWidth < e.width) {
        // Height first, because the formula needs the old width. With maxLineWidth 300, a 600 x
        // 200 picture becomes 300 x 100.
        e.height = Trunc(static_cast<double>(maxLineWidth) / e.width * e.height);
        e.width = maxLineWidth;
      }
      break;
    case RichType::ANIM:
      e.path = b.path;
      // For an animation, path holds the controller and strChar the state to play.
      e.strChar = static_cast<const LRichElementAnim&>(record).animationName;
      break;
    case RichType::PREFAB: {
      const auto& p = static_cast<const LRichElementPrefab&>(record);
      e.strChar = p.path;
      e.scale = p.scale;
      e.isFlapX = p.isFlapX;
      break;
    }
    default:  // WEBVIDEO, GIF
      // The HTML text or GIF path travels in strChar, not in path.
      e.strChar = b.path;
      break;
  }
  _elemRenderArr.push_back(std::move(e));
}

void LRichText::reloadData() {
  // Old objects go back to their pools before new ones are taken, so the new layout can reuse
  // them. The records are dropped after conversion, and a second call without new records leaves
  // an empty label.
  removeAllElements();
  for (const auto& record : _richElements) AppendRenderElements(*record);
  _richElements.clear();
  formatRenderers();
}

void LRichText::formatRenderers() {
  // The order is fixed. MergeRuns tells lines apart by the y that BreakLines gave, so LineHeights
  // may change y only afterwards. Place needs the height from LineHeights and the width from
  // TakeObjects.
  BreakLines();
  auto merged = MergeRuns();
  LineHeights(merged);
  TakeObjects(merged);
  Place();
}

void LRichText::BreakLines() {
  // Widths are summed in 64 bits because several large boxes could overflow an int. The y given
  // here is provisional, a multiple of kLinePitch that serves as the line's identity.
  std::int64_t line = 1, cursor = 0;
  auto& arr = _elemRenderArr;
  auto advance = [](const LRenderElement& e) { return static_cast<std::int64_t>(e.width) + Trunc(e.offset.x); };
  auto startAlone = [&](LRenderElement& e) {
    // Begins the next line with this element, however wide it is; an element broader than
    // maxLineWidth is not split.
    e.pos = {e.offset.x, static_cast<float>(-kLinePitch * (line + 1))};
    cursor = advance(e);
    ++line;
  };
  for (std::size_t i = 0; i < arr.size(); ++i) {
    LRenderElement& e = arr[i];
    if (e.isNewLine) {
      // The newline sits at the start of the line it opens, and the next element that fits gets
      // the same y. Two newlines in a row therefore leave an empty line with a height of its own.
      e.pos = {0, static_cast<float>(-kLinePitch * (line + 1))};
      e.width = kNewlineWidth;
      e.height = kLinePitch;
      cursor = 0;
      ++line;
      continue;
    }
    const bool text = e.type == RichType::TEXT;
    if (text && IsLow(e.unit) && i > 0 && arr[i - 1].type == RichType::TEXT && IsHigh(arr[i - 1].unit)) {
      // The second half of a pair stays beside the first, wherever that went.
      e.pos = {static_cast<float>(e.offset.x + cursor), arr[i - 1].pos.y};
      cursor += advance(e);
      continue;
    }
    // Ending exactly at maxLineWidth still fits: with a limit of 100 and the cursor at 90, a width
    // of 10 stays and 11 breaks.
    if (e.width + cursor <= maxLineWidth) {
      e.pos = {static_cast<float>(e.offset.x + cursor), static_cast<float>(-kLinePitch * line)};
      cursor += advance(e);
      continue;
    }
    // Boxes, blanks and characters outside ASCII may start a line anywhere, so Chinese text breaks
    // between any two characters. The first element has no line before it to search.
    if (!text || e.unit >= 128 || e.strChar == " " || i == 0) {
      startAlone(e);
      continue;
    }
    // A letter inside a word: the word moves after the last blank of the current line. Lines only
    // go down along the list, so the current line is a run at its end.
    const float y = arr[i - 1].pos.y;
    std::size_t blank = 0;
    bool found = false;
    for (std::size_t j = i; j-- > 0;) {
      // Exact comparison works because elements of one line get their y from the same calculation.
      if (arr[j].pos.y != y) break;
      if (arr[j].type == RichType::TEXT && arr[j].strChar == " ") {
        blank = j;
        found = true;
        break;
      }
    }
    // With no blank to break at, the word is cut at this letter. A blank at index 0 counts as
    // none.
    if (!found || blank == 0) {
      startAlone(e);
      continue;
    }
    cursor = 0;
    // Everything after the blank moves, boxes included, while the blank stays behind. With a limit
    // of 50 and characters 10 wide, "ab cdef" overflows at e: c, d and e move to 0, 10 and 20, and
    // f follows at 30.
    for (std::size_t m = blank + 1; m <= i; ++m) {
      arr[m].pos = {static_cast<float>(arr[m].offset.x + cursor), static_cast<float>(-kLinePitch * (line + 1))};
      cursor += advance(arr[m]);
    }
    ++line;
  }
}

std::vector<std::vector<LRenderElement>> LRichText::MergeRuns() const {
  // The greatest y comes first, so lines run from top to bottom, and elements within a line keep
  // their list order. The pointers lead into _elemRenderArr, which must not change while they are
  // used.
  std::map<int, std::vector<const LRenderElement*>, std::greater<>> groups;
  for (const auto& e : _elemRenderArr) groups[Trunc(e.pos.y)].push_back(&e);
  std::vector<std::vector<LRenderElement>> lines;
  lines.reserve(groups.size());
  for (const auto& [y, group] : groups) {
    std::vector<LRenderElement>& out = lines.emplace_back();
    const LRenderElement* head = group.front();
    const LRenderElement* prev = group.front();
    std::string run;
    auto emit = [&] {
      // The joined run takes position, style and link data from its first character. Its width is
      // also that one character's, which is why TakeObjects measures the label instead.
      LRenderElement r = head->Clone();
      r.strChar = run;
      out.push_back(std::move(r));
    };
    for (const LRenderElement* cur : group) {
      if (prev->type == RichType::TEXT && cur->type == RichType::TEXT) {
        // On a line that starts with text, head, prev and cur are the same element at first. It
        // matches itself, and its text begins the run.
        if (prev->isSameStyle(*cur)) {
          run += cur->strChar;
        } else {
          if (head->type == RichType::TEXT) emit();
          head = cur;
          run = cur->strChar;
        }
      } else if (cur->type != RichType::TEXT) {
        if (head->type == RichType::TEXT) {
          emit();
          run.clear();
        }
        out.push_back(cur->Clone());
      } else {
        head = cur;
        run = cur->strChar;
      }
      prev = cur;
    }
    if (head->type == RichType::TEXT) emit();
  }
  return lines;
}

void LRichText::LineHeights(std::vector<std::vector<LRenderElement>>& lines) {
  std::int64_t total = 0, shift = 0;
  for (auto& line : lines) {
    // verticalSpace is the least height of a line; a taller element raises it.
    std::int64_t h = verticalSpace;
    for (const auto& e : line) h = std::max<std::int64_t>(h, e.height);
    total += h;
    // Carries what earlier lines took beyond the pitch, or saved, down to the later ones. With a
    // pitch of 30 and heights 50 and 30, the shift is 20 for both, and y goes from -30 and -60 to
    // -50 and -80.
    shift += h - kLinePitch;
    for (auto& e : line) {
      e.pos.y = static_cast<float>(e.pos.y - shift);
      // Covers line numbers that hold no element. A first element too wide for the line starts on
      // the second, so its depth exceeds the sum of the heights.
      total = std::max<std::int64_t>(total, Trunc(std::fabs(e.pos.y)));
    }
  }
  realLineHeight = Trunc(static_cast<double>(total));
}

void LRichText::TakeObjects(std::vector<std::vector<LRenderElement>>& lines) {
  _lines.clear();
  std::int64_t widest = 0;
  // While the label is inactive, objects for web images, videos, GIFs and prefabs are still taken
  // and counted, but no routine is started to fill them.
  const bool active = IsActiveAndEnabled();
  for (auto& merged : lines) {
    LineRenderElement line({});
    std::int64_t width = 0, height = 0;
    for (auto& e : merged) {
      SceneObject* go = nullptr;
      switch (e.type) {
        case RichType::TEXT: {
          go = &getCacheLabel();
          makeLabel(*go, e);
          const Text* t = go->GetComponent<Text>();
          // The finished label's width counts here, not the sum of the truncated character widths
          // used for breaking.
          width += (t ? Trunc(t->PreferredWidth()) : 0) + Trunc(e.offset.x);
          height += t ? Trunc(t->PreferredHeight()) : 0;
          break;
        }
        case RichType::IMAGE:
        case RichType::HTTPIMAGE: {
          go = &getCacheImage(false);
          if (e.type == RichType::IMAGE) {
            makeImage(*go, e);
          } else if (active) {
            StartRoutine(makeHttpImage(*go, e, Generation(*go)));
          }
          Vector2 size = RectOf(*go).Size();
          width += Trunc(size.x) + Trunc(e.offset.x);
          height += Trunc(size.y);
          break;
        }
        case RichType::ANIM:
          go = &Take(RichType::ANIM);
          makeFramAnim(*go, e);
          width += static_cast<std::int64_t>(e.width) + Trunc(e.offset.x);
          height += e.height;
          break;
        case RichType::WEBVIDEO:
        case RichType::GIF:
        case RichType::PREFAB:
          go = e.type == RichType::PREFAB ? &GetCachePrefab() : &Take(e.type);
          if (active) {
            // Read after the object was taken, so the routine carries the number of this very use.
            const std::uint32_t gen = Generation(*go);
            if (e.type == RichType::WEBVIDEO) StartRoutine(makeWebVideo(*go, e, gen));
            if (e.type == RichType::GIF) StartRoutine(makeGif(*go, e, gen));
            if (e.type == RichType::PREFAB) StartRoutine(makePrefab(*go, e, gen));
          }
          width += static_cast<std::int64_t>(e.width) + Trunc(e.offset.x);
          height += e.height;
          break;
        case RichType::NEWLINE:
          // A newline takes no object, but its line still gets an entry in _lines.
          continue;
      }
      // One centred element centres its whole line.
      line.isCenter = line.isCenter || e.isCenter;
      e.go = *go;
      line.renderElements.push_back(std::move(e));
    }
    line.lineWidth = static_cast<float>(width);
    line.lineHeight = static_cast<float>(height);
    widest = std::max(widest, width);
    _lines.push_back(std::move(line));
  }
  realLineWidth = Trunc(static_cast<double>(widest));
}

void LRichText::Place() {
  // The frame is either the full permitted width or just the widest line; alignment works within
  // it.
  const double W = isFitMaxLineWidth ? maxLineWidth : realLineWidth;
  const Vector2 pivot = RectOf(sceneObject()).Pivot();
  const int H = realLineHeight;
  const bool active = IsActiveAndEnabled();
  for (auto& line : _lines) {
    for (auto& e : line.renderElements) {
      double x = e.pos.x - pivot.x * W;
      if (line.isCenter || alignType == RichAlignType::CENTER) {
        x += (W - line.lineWidth) * 0.5;
      } else if (alignType == RichAlignType::RIGHT) {
        x += W - line.lineWidth;
      }
      // Layout y counts down from the top. With H 80 and a pivot at the bottom, a line at -80
      // lands on 0; with the pivot at the top nothing changes.
      double y = e.pos.y + (1 - pivot.y) * H;
      if (verAlignType == RichVerAlignType::CENTER) y += H / 2 - e.height / 2;
      const RichVector2 at{static_cast<float>(x), static_cast<float>(y + e.offset.y)};
      SceneObject* go = e.go.Get();
      if (!go) continue;
      if (active) FixTextPosition(*go, at);
      go->SetActive(true);
      go->SetParent(&sceneObject(), false);
      // Set after parenting, since the position is relative to this label.
      go->SetLocalPosition({at.x, at.y, 0});
      go->SetLocalScale(Engine::Vector3::One());
      // Lets LinkData find the link from the object hit. Elements without a link are entered with
      // an empty string.
      _objectDataMap[e.go.Id()] = e.data;
      go->SetSiblingIndex(AddIndex(e.type));
      if (SceneObject* bar = e.underline.Get()) {
        // The bar follows its label wherever the alignment put it.
        bar->SetLocalPosition({at.x, at.y, 0});
        if (active) FixTextPosition(*bar, at);
      }
    }
  }
  if (alignType == RichAlignType::CENTER || alignType == RichAlignType::LEFT || alignType == RichAlignType::RIGHT) {
    SizeTo(sceneObject(), static_cast<float>(W), static_cast<float>(H));
  }
}

// ---------------------------------------------------------------- pools

void LRichText::OnCreate() {
  // An oriFontName of "0" is replaced by the font's own name, which GetFont then compares.
  if (oriFontName == "0") oriFontName = font ? font->Name() : std::string();
  for (RichType k : {RichType::TEXT, RichType::IMAGE, RichType::WEBVIDEO, RichType::GIF, RichType::ANIM, RichType::PREFAB}) {
    PoolOf(k).clear();
  }
  // With empty pools and a count of zero, UpdateCache treats children already under the label as
  // new and registers them.
  _childrenCount = 0;
  UpdateCache();
}

LRichText::Pool_t& LRichText::PoolOf(RichType kind) {
  // Both image kinds share one pool. Whatever is not listed, newline included, ends up at the
  // prefab pool.
  switch (kind) {
    case RichType::TEXT: return _cacheLabElements;
    case RichType::IMAGE: case RichType::HTTPIMAGE: return _cacheImgElements;
    case RichType::WEBVIDEO: return _cacheWebVideoElements;
    case RichType::GIF: return _cacheGifElements;
    case RichType::ANIM: return _cacheFramAnimElements;
    default: return _cachePrefab;
  }
}

const std::vector<LRichCacheElement>& LRichText::Pool(RichType kind) const {
  // The cast only allows reuse of PoolOf's switch; the pool is returned as const.
  return const_cast<LRichText*>(this)->PoolOf(kind);
}

const std::string* LRichText::LinkData(const SceneObject& object) const {
  // Null for an object the current layout did not place, underline bars among them. The pointer
  // leads into _objectDataMap, which the next reloadData clears.
  auto it = _objectDataMap.find(Engine::Handle<SceneObject>(const_cast<SceneObject&>(object)).Id());
  return it == _objectDataMap.end() ? nullptr : &it->second;
}

LRichCacheElement& LRichText::Register(SceneObject& go, RichType kind) {
  if (kind == RichType::TEXT || kind == RichType::IMAGE || kind == RichType::HTTPIMAGE || kind == RichType::ANIM) {
    auto* fitter = go.GetComponent<ContentSizeFitter>();
    if (!fitter) fitter = &go.AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  }
  RectTransform& rt = RectOf(go);
  // Pivot at the bottom left and anchors at the parent's top left: y is therefore negative going
  // down and marks an element's lower edge.
  rt.SetPivot({0, 0});
  rt.SetAnchors({0, 1}, {0, 1});
  if (kind == RichType::ANIM && !go.GetComponent<Animator>()) go.AddComponent<Animator>();
  Pool_t& pool = PoolOf(kind);
  // UpdateCache hands in every child again when the count grows, so a known object must not get a
  // second entry.
  auto it = std::find_if(pool.begin(), pool.end(), [&](const LRichCacheElement& c) { return c.node.Get() == &go; });
  if (it == pool.end()) {
    // The name matters later: UpdateCache drops entries whose name is no longer found among the
    // children.
    go.SetName(std::string(PoolName(kind)) + std::to_string(pool.size()));
    pool.emplace_back(go);
    it = pool.end() - 1;
  }
  // Registering leaves the slot free; Take marks a newly made object as used itself.
  it->isUse = false;
  return *it;
}

SceneObject& LRichText::MakeObject(RichType kind) {
  SceneObject& go = runtime().CreateObject("RichElement");
  RectOf(go);
  switch (kind) {
    case RichType::TEXT: go.AddComponent<Text>(); break;
    case RichType::IMAGE: case RichType::HTTPIMAGE: case RichType::ANIM: go.AddComponent<Image>(); break;
    case RichType::WEBVIDEO:
      go.AddComponent<KWidget::KWebVideo>();
      go.AddComponent<Image>();
      break;
    case RichType::GIF:
      go.AddComponent<Game::RawImage>();
      go.AddComponent<Game::LGifPlay>();
      break;
    default: break;
  }
  return go;
}

SceneObject& LRichText::Take(RichType kind) {
  Pool_t& pool = PoolOf(kind);
  // Objects destroyed by other code leave the pool here.
  std::erase_if(pool, [](const LRichCacheElement& c) { return !c.node; });
  SceneObject* go = nullptr;
  for (auto& c : pool) {
    if (!c.isUse) {
      c.isUse = true;
      go = c.node.Get();
      break;
    }
  }
  if (!go) {
    go = &MakeObject(kind);
    Register(*go, kind).isUse = true;
  }
  if (kind == RichType::TEXT) {
    // A reused label still holds its last text.
    if (Text* t = go->GetComponent<Text>()) t->SetText({});
  }
  // Raised on each taking, reused or new, so a routine started for an earlier use no longer
  // matches and leaves the object alone.
  ++_generations[Engine::Handle<SceneObject>(*go).Id()];
  return *go;
}

SceneObject& LRichText::getCacheImage(bool isFitSize) {
  SceneObject& go = Take(RichType::IMAGE);
  // Pictures get their size from SizeTo, and an active fitter would set it back to the sprite's
  // preferred size. The switch is set on each taking because a pooled object keeps its last state.
  if (auto* fitter = go.GetComponent<ContentSizeFitter>()) fitter->SetEnabled(isFitSize);
  return go;
}

SceneObject& LRichText::GetCachePrefab() {
  // Never reuses an object: what a prefab holder contains depends on its path, so
  // removeAllElements destroys it. Pivot and anchors match those Register gives the other kinds.
  SceneObject& go = MakeObject(RichType::PREFAB);
  RectTransform& rt = RectOf(go);
  rt.SetPivot({0, 0});
  rt.SetAnchors({0, 1}, {0, 1});
  _cachePrefab.emplace_back(go).isUse = true;
  ++_generations[Engine::Handle<SceneObject>(go).Id()];
  return go;
}

void LRichText::removeAllElements() {
  for (Pool_t* pool : {&_cacheLabElements, &_cacheImgElements, &_cacheWebVideoElements, &_cacheGifElements,
                       &_cacheFramAnimElements}) {
    // Entries whose object is gone must leave first, because the loop below uses each node without
    // a check.
    std::erase_if(*pool, [](const LRichCacheElement& c) { return !c.node; });
    for (auto& c : *pool) {
      c.isUse = false;
      c.node->SetActive(false);
    }
  }
  for (auto& c : _cachePrefab) {
    if (SceneObject* go = c.node.Get()) {
      // A destroyed holder needs no generation any more; without this the map would grow with each
      // layout that has prefabs.
      _generations.erase(c.node.Id());
      runtime().DestroyNow(*go);
    }
  }
  _cachePrefab.clear();
  _elemRenderArr.clear();
  _objectDataMap.clear();
}

void LRichText::Clear() {
  for (Pool_t* pool : {&_cacheLabElements, &_cacheImgElements, &_cacheWebVideoElements, &_cacheGifElements,
                       &_cacheFramAnimElements}) {
    pool->clear();
  }
  // Destroys every child of the label, including those it did not make itself.
  SceneObject& self = sceneObject();
  while (self.ChildCount() > 0) runtime().DestroyNow(self.Child(self.ChildCount() - 1));
  _generations.clear();  // every object they counted is gone
}

void LRichText::UpdateCache() {
  SceneObject& self = sceneObject();
  const int count = self.ChildCount();
  // Only the number of children is compared, so swapping one child for another goes unnoticed.
  // Growth registers all children, and a drop removes the entries that no longer match.
  if (count > _childrenCount) {
    for (int i = 0; i < count; ++i) {
      SceneObject& child = self.Child(i);
      // The order of the tests matters: a web video object also carries an Image, so it must be
      // recognised before the Image test.
      if (child.GetComponent<Text>()) {
        Register(child, RichType::TEXT);
      } else if (child.GetComponent<KWidget::KWebVideo>()) {
        Register(child, RichType::WEBVIDEO);
      } else if (child.GetComponent<LMovieClip>()) {
        Register(child, RichType::ANIM);
      } else if (child.GetComponent<Image>()) {
        Register(child, RichType::IMAGE);
      }
    }
  } else if (count < _childrenCount) {
    auto named = [&](const std::string& name) {
      for (int i = 0; i < count; ++i) {
        if (self.Child(i).Name() == name) return true;
      }
      return false;
    };
    for (Pool_t* pool : {&_cacheLabElements, &_cacheFramAnimElements, &_cacheImgElements, &_cacheWebVideoElements,
                         &_cacheGifElements}) {
      std::erase_if(*pool, [&](const LRichCacheElement& c) { return !c.node || !named(c.name); });
    }
  }
  _childrenCount = count;
}

int LRichText::AddIndex(RichType richType) {
  // A kind not counted yet reads as 0, without adding an entry to the map.
  auto n = [&](RichType k) {
    auto it = _sortIndex.find(k);
    return it == _sortIndex.end() ? 0 : it->second;
  };
  RichType counted = richType == RichType::HTTPIMAGE ? RichType::IMAGE : richType;
  int index = 0;
  // Keeps siblings in bands: images, animations, GIFs, prefabs, text, web videos. Each case falls
  // through to sum its own count and those of the bands before it. After two images and one text,
  // the next image gets index 2 and the next text 3.
  switch (counted) {
    case RichType::WEBVIDEO: index += n(RichType::WEBVIDEO); [[fallthrough]];
    case RichType::TEXT: index += n(RichType::TEXT); [[fallthrough]];
    case RichType::PREFAB: index += n(RichType::PREFAB); [[fallthrough]];
    case RichType::GIF: index += n(RichType::GIF); [[fallthrough]];
    case RichType::ANIM: index += n(RichType::ANIM); [[fallthrough]];
    case RichType::IMAGE: index += n(RichType::IMAGE); break;
    default: return 0;
  }
  // Raised after the sum, so the first object of all gets index 0.
  ++_sortIndex[counted];
  return index;
}

// ---------------------------------------------------------------- dressing

void LRichText::makeLabel(SceneObject& lab, LRenderElement& elem) {
  if (Text* t = lab.GetComponent<Text>()) {
    t->SetText(elem.strChar);
    FontPtr f = elem.font;
    // Works from the element's own font, so a text in yrd or wbz is replaced even if the label's
    // oriFontName is neither. The language rule below comes last and wins, as in GetFont.
    if (elem.font && (elem.font->Name() == "yrd" || elem.font->Name() == "wbz")) {
      if (FontPtr d = LocalizedFont(false)) f = d;
    }
    if (isNotCNUseDefaultFont && NotChinese()) {
      if (FontPtr s = LocalizedFont(true)) f = s;
    }
    t->font = f;
    t->fontSize = elem.fontSize;
    t->color = elem.color;
    t->raycastTarget = raycastTarget;
    // Bold is 1, italic 2 and both 3, so FontStyle's values must keep that numbering.
    t->fontStyle = static_cast<FontStyle>((elem.isBold ? 1 : 0) + (elem.isItalic ? 2 : 0));
    // Comes after text, font, size and style, since the preferred size depends on them.
    SizeTo(lab, t->PreferredWidth(), t->PreferredHeight());
  }
  auto* outline = lab.GetComponent<Engine::UI::Outline>();
  if (elem.isOutLine) {
    if (!outline) outline = &lab.AddComponent<Engine::UI::Outline>();
    outline->effectColor = elem.outLineColor;
  } else if (outline) {
    // A pooled label may still carry the outline of its last use, so it is removed when this text
    // has none.
    runtime().DestroyNow(*outline);
  }
  if (elem.isUnderLine) {
    // The bar is an ordinary object from the image pool, freed and reused along with the pictures.
    SceneObject& bar = getCacheImage(false);
    Text* t = lab.GetComponent<Text>();
    if (auto* image = bar.GetComponent<Image>()) {
      image->color = elem.color;
      // The object may have shown a picture before; without a sprite it is a plain strip in the
      // text's colour.
      image->sprite = nullptr;
      image->raycastTarget = false;
    }
    SizeTo(bar, t ? t->PreferredWidth() : 0, 1);
    bar.SetActive(true);
    bar.SetParent(&sceneObject(), false);
    bar.SetLocalScale(Engine::Vector3::One());
    // Only a first position: alignment and pivot are not applied yet, and Place moves the bar
    // later.
    bar.SetLocalPosition({elem.pos.x, elem.pos.y, 0});
    // Underlined text takes clicks even when the label's raycastTarget is off.
    if (t) t->raycastTarget = true;
    if (IsActiveAndEnabled()) FixTextPosition(bar, elem.pos);
    // Counted as an image, so the bar stays in the band before the text.
    bar.SetSiblingIndex(AddIndex(RichType::IMAGE));
    elem.underline = bar;
  }
}

void LRichText::makeImage(SceneObject& img, const LRenderElement& elem) {
  if (Image* image = img.GetComponent<Image>()) {
    image->sprite = LoadRichSprite(elem.path);
    image->raycastTarget = raycastTarget;
    // A pooled image may last have been an underline, whose colour would tint the picture.
    image->color = RichColor::White();
    SizeTo(img, static_cast<float>(elem.width), static_cast<float>(elem.height));
  }
}

void LRichText::FixTextPosition(SceneObject& go, RichVector2 pos) {
  StartRoutine(FixPosition(go, pos, Generation(go)));
}

Engine::Routine LRichText::FixPosition(Engine::Handle<SceneObject> go, RichVector2 pos, std::uint32_t generation) {
  // Sets the position once more after the next fixed step. By then the object may be destroyed or
  // taken for another element, and the generation check skips it. The handle and position are
  // passed by value because the routine outlives the call that started it.
  co_await Engine::WaitFixedStep();
  if (Current(go, generation)) go->SetLocalPosition({pos.x, pos.y, 0});
}

// ---------------------------------------------------------------- clicks

void LRichText::OnPointerClick(Engine::UI::PointerEventData& data) {
  SceneObject* hit = data.pointerCurrentRaycast.gameObject.Get();
  // With nothing under the pointer, the object that received the press is used.
  if (!hit) hit = data.rawPointerPress.Get();
  if (!hit) return;
  const std::string* link = LinkData(*hit);
  // Objects without link data, or with an empty link, make no call.
  if (link && onClickHandler && !link->empty()) onClickHandler(*link);
}

}  // namespace Pax
