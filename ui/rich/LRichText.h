#pragma once
// A paragraph of mixed elements: styled text runs, images from the packs and over HTTP, GIFs, web
// videos, frame animations and template instances, wrapped into lines of at most maxLineWidth.
//
// The scripts hand it markup (parseRichDefaultString, RichMarkup.h) or append records through the
// insert operations and call reloadData. A layout turns every record into render elements (one per
// UTF-16 unit of text, one per other element), breaks them into lines (a word that overflows moves
// after the last blank of its line; non-ASCII text breaks anywhere; a surrogate pair stays
// together), merges equally styled characters into one label, gives each line its height (at least
// verticalSpace; a line break reserves 27), aligns the lines and places one pooled child object per
// element, stacked images < animations < GIFs < templates < labels < web videos. All in integer
// layout units, measured with the UI layer's fonts. Clicking an element with link data calls
// onClickHandler with it.
//
// Pools: every kind keeps its objects (RichText0, RichImage0, ...) across layouts; a layout hides
// them all and takes them again, so relaying out makes no new objects. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "app/localization/LocalizationHooks.h"
#include "ui/rich/LRichElement.h"
#include "ui/rich/RichMarkup.h"

namespace Pax {

enum class RichAlignType { CENTER = 0, LEFT = 1, RIGHT = 2 };
enum class RichVerAlignType { CENTER = 0, Bottom = 1 };

using FontPtr = std::shared_ptr<const Engine::UI::Font>;

// One shown element of a layout (a character, later a merged run, or one other element).
struct LRenderElement {
  RichType type = RichType::TEXT;
  std::string strChar;  // TEXT: the character(s), UTF-8; ANIM: state; WEBVIDEO: HTML; GIF, PREFAB: path
  int width = 0, height = 0;
  RichVector2 offset;
  bool isOutLine = false, isUnderLine = false, isCenter = false, isBold = false, isItalic = false;
  RichColor outLineColor;
  FontPtr font;
  int fontSize = 0;
  RichColor color;
  std::string data;
  std::string path;  // IMAGE: sprite path; HTTPIMAGE: URL; ANIM: controller path
  float fs = 0;
  bool isNewLine = false;
  RichVector2 pos;  // bottom-left corner, from the paragraph's top-left, y upwards
  Engine::Handle<Engine::SceneObject> go;
  float scale = 1;
  bool isFlapX = false;
  char16_t unit = 0;  // TEXT: the UTF-16 unit this character stands for
  Engine::Handle<Engine::SceneObject> underline;  // the bar under an underlined run

  LRenderElement Clone() const {
    LRenderElement copy = *this;
    copy.go = nullptr;
    copy.underline = nullptr;
    return copy;
  }
  bool isSameStyle(const LRenderElement& e) const;
};

struct LineRenderElement {
  explicit LineRenderElement(std::vector<LRenderElement> elements) : renderElements(std::move(elements)) {}
  std::vector<LRenderElement> renderElements;
  bool isCenter = false;
  float lineWidth = 0, lineHeight = 0;
};

struct LRichCacheElement {
  explicit LRichCacheElement(Engine::SceneObject& n) : name(n.Name()), node(n) {}
  std::string name;
  bool isUse = false;
  Engine::Handle<Engine::SceneObject> node;
};

class LRichText : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  LRichText() = default;
  LRichText(const LRichText&) = delete;  // its records and pools are its own

  static constexpr int kLinePitch = 27;
  static constexpr int kNewlineWidth = 10;

  // Where the localization service's fonts become UI fonts (its assets are opaque to it); null or
  // answering null: no localized font.
  static inline std::function<FontPtr(const App::UiAsset&)> FontOfAsset;

  // ---- configuration (scripts and templates) ----
  std::string text;
  RichAlignType alignType = RichAlignType::LEFT;
  RichVerAlignType verAlignType = RichVerAlignType::Bottom;
  int verticalSpace = 0;
  int maxLineWidth = 300;
  bool isFitMaxLineWidth = true;
  bool isNotCNUseDefaultFont = false;
  FontPtr font;
  std::function<void(const std::string&)> onClickHandler;
  int defaultLabSize = 20;
  RichColor color = RichColor::Black();
  bool raycastTarget = false;
  bool imagePreferredSize = false;
  std::string oriFontName = "0";

  // ---- read by the scripts after a layout ----
  int realLineHeight = 0;
  int realLineWidth = 0;

  // ---- markup and insertion ----
  void parseRichDefaultString(const std::string& content, const RichTagHandler& specHandleFunc = {});
  void parseRichElemString(const std::string& content, const RichTagHandler& handleFunc);
  void insertElementText(std::string txt, std::string data = {});
  void insertElement(std::string txt, RichColor color, int fontSize, bool isUnderLine, bool isOutLine,
                     RichColor outLineColor, std::string data);
  void insertElement(std::string txt, RichColor color, int fontSize, bool isUnderLine, bool isCenter, bool isBold,
                     bool isItalic, bool isOutLine, RichColor outLineColor, std::string data, RichVector2 offset);
  void insertElement(std::string path, std::string data, int nWidth, int nHeight, bool isCenter, RichVector2 offset);
  void insertElementHttpImage(std::string path, std::string data, int nWidth, int nHeight, bool isCenter, RichVector2 offset);
  void insertElementWebVideo(std::string txt, std::string data, int nWidth, int nHeight, bool isCenter, RichVector2 offset);
  void insertElementGif(std::string path, std::string data, int nWidth, int nHeight, bool isCenter, RichVector2 offset);
  void insertElementPrefab(std::string path, std::string data, int nWidth, int nHeight, float fScale, bool flapX,
                           bool isCenter, RichVector2 offset);
  void insertElementAnim(std::string path, std::string aniName, int nWidth, int nHeight, bool isCenter,
                         std::string data, RichVector2 offset);
  void insertElement(int newline);
  const std::vector<RichElementPtr>& richElements() const { return _richElements; }

  // ---- layout ----
  void reloadData();
  RichVector2 GetRichSizeDelta() const;
  const std::vector<LRenderElement>& renderElements() const { return _elemRenderArr; }
  const std::vector<LineRenderElement>& lines() const { return _lines; }

  // ---- objects, pools and clicks ----
  void OnCreate() override;
  void Clear();
  void UpdateCache();
  void removeAllElements();
  void OnPointerClick(Engine::UI::PointerEventData& data) override;
  int AddIndex(RichType richType);
  const std::vector<LRichCacheElement>& Pool(RichType kind) const;  // IMAGE, TEXT, WEBVIDEO, GIF, ANIM, PREFAB
  // The link data recorded for an object of the last layout, or null.
  const std::string* LinkData(const Engine::SceneObject& object) const;

  // The text measurer: the preferred width and height of one line (the font's advances and line height).
  static RichVector2 ComputeTextSize(std::string_view str, const Engine::UI::Font& font, int fontSize,
                                     Engine::UI::FontStyle fontStyle);
  FontPtr GetFont() const;

  // Retries of a failed image download wait 1, 2, 4 ... seconds (at most kHttpRetryMaxDelay), at
  // most kHttpRetries times.
  static constexpr int kHttpRetries = 8;
  static constexpr double kHttpRetryMaxDelay = 30;

 private:
  using Pool_t = std::vector<LRichCacheElement>;
  // Pass helpers.
  void AppendRenderElements(const LRichElement& record);
  void formatRenderers();
  void BreakLines();
  std::vector<std::vector<LRenderElement>> MergeRuns() const;
  void LineHeights(std::vector<std::vector<LRenderElement>>& lines);
  void TakeObjects(std::vector<std::vector<LRenderElement>>& lines);
  void Place();

  // Pools.
  Pool_t& PoolOf(RichType kind);
  LRichCacheElement& Register(Engine::SceneObject& go, RichType kind);
  Engine::SceneObject& Take(RichType kind);
  Engine::SceneObject& MakeObject(RichType kind);
  Engine::SceneObject& getCacheLabel() { return Take(RichType::TEXT); }
  Engine::SceneObject& getCacheImage(bool isFitSize);
  Engine::SceneObject& GetCachePrefab();
  void makeLabel(Engine::SceneObject& lab, LRenderElement& elem);
  void makeImage(Engine::SceneObject& img, const LRenderElement& elem);
  void Dress(Engine::SceneObject& go, LRenderElement& elem);
  void FixTextPosition(Engine::SceneObject& go, RichVector2 pos);

  // Media (RichMedia.cpp).
  std::uint32_t Generation(const Engine::SceneObject& go) const;
  bool Current(const Engine::Handle<Engine::SceneObject>& go, std::uint32_t generation) const;
  Engine::Routine makeHttpImage(Engine::Handle<Engine::SceneObject> img, LRenderElement elem, std::uint32_t generation);
  Engine::Routine makeWebVideo(Engine::Handle<Engine::SceneObject> go, LRenderElement elem, std::uint32_t generation);
  Engine::Routine makeGif(Engine::Handle<Engine::SceneObject> go, LRenderElement elem, std::uint32_t generation);
  // Sizes the object, waits 0.03 s, then hands the element's text to its component C.
  template <class C, class Show>
  Engine::Routine SizeThenShow(Engine::Handle<Engine::SceneObject> go, LRenderElement elem, std::uint32_t generation,
                               Show show);
  Engine::Routine makePrefab(Engine::Handle<Engine::SceneObject> go, LRenderElement elem, std::uint32_t generation);
  void makeFramAnim(Engine::SceneObject& anim, const LRenderElement& elem);
  Engine::Routine FixPosition(Engine::Handle<Engine::SceneObject> go, RichVector2 pos, std::uint32_t generation);

  std::vector<RichElementPtr> _richElements;
  std::vector<LRenderElement> _elemRenderArr;
  std::vector<LineRenderElement> _lines;
  Pool_t _cacheLabElements, _cacheImgElements, _cacheWebVideoElements, _cacheGifElements, _cacheFramAnimElements,
      _cachePrefab;
  std::map<std::uint64_t, std::string> _objectDataMap;        // object id -> link data
  std::map<std::uint64_t, std::uint32_t> _generations;        // object id -> times taken
  int _childrenCount = 0;
  std::map<RichType, int> _sortIndex;
};

}  // namespace Pax
