#pragma once
// The rich-text markup: plain text with element bodies between "<" and "/>", each body a tag, a
// blank and blank-separated key=value attributes (values with blanks in double quotes).
//
//   say "hi" <img path=ui/coin.png width=32 height=32/> <lab txt="big red" color=#f00 size=24/>
//
// Text runs become text records directly: their quotes and blanks are shown as written. There is
// no escape for "<": a "<" starts a body whenever a "/>" follows it anywhere later. Text that comes
// from outside must go through EscapeRichText (or be inserted as a text record) before it is
// joined into markup, or it can add elements of its own (an image fetched from any address, HTML
// in a web view).
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/rich/LRichElement.h"

namespace Pax {

// A malformed body; the message names what is wrong and quotes the body.
class RichMarkupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using RichAttributes = std::map<std::string, std::string, std::less<>>;
// A tag the built-in handler does not know, with its attributes.
using RichTagHandler = std::function<void(const std::string& tag, const RichAttributes& attributes)>;

// One piece of a markup string: a text run (isText) or the characters of an element body.
struct RichBody {
  bool isText = false;
  std::string text;
};

// Text runs and bodies alternating, beginning and ending with a (maybe empty) text run.
std::vector<RichBody> SplitRichBodies(std::string_view content);

// Splits at `separater` outside double quotes (a quote after a backslash does not count), at most
// `separaterCount` times (negative: no limit). Two separators in a row give an empty piece; the
// last piece is kept only when it is not empty.
std::vector<std::string> SaftSplite(std::string_view content, char separater, int separaterCount = -1);

// The tag and attributes of one body. RichMarkupError: no blank after the tag, a piece without
// "=", a piece that begins with a double quote, or a key given twice.
void ParseRichBody(std::string_view body, std::string& tag, RichAttributes& attributes);

// What the built-in tags default to.
struct RichDefaults {
  RichColor color = RichColor::Black();
  int defaultLabSize = 20;
};

// Parses `content` and appends one record a body to `out`: text runs as text in the defaults, the
// tags "lab", "img", "httpimg", "webvideo", "gif", "prefab", "anim" and "newline" as their records,
// any other tag to `other` (ignored when it is empty). RichMarkupError on the first bad body (a
// malformed body, an "anim" without path or name, a value that is no integer, boolean, decimal or
// colour where one is needed); the records of the bodies before it stay in `out`.
void ParseRichMarkup(std::string_view content, const RichDefaults& defaults, std::vector<RichElementPtr>& out,
                     const RichTagHandler& other);

// Plain text made safe to join into markup: every "<" becomes U+FF1C (a full-width "<"), so no
// body can start inside it; everything else stays as it is.
std::string EscapeRichText(std::string_view text);

}  // namespace Pax
