/*
 * Turns a markup string into element records in three steps: the string is cut into text runs and
 * bodies, a body is broken into a tag and a map of attributes, and the tag picks the record to
 * build. Values are converted through a Reader, which supplies the default for an absent key and
 * raises RichMarkupError for a value that does not convert. Text runs skip the last two steps and
 * are taken as written. Records are appended while the string is walked, so an error leaves the
 * earlier ones in the caller's vector.
 */
#include "ui/rich/RichMarkup.h"

#include <charconv>
#include <cmath>

#include "app/utils/NumberParse.h"
#include "app/utils/UtilityCore.h"

namespace Pax {
namespace {

// The result is a view into the caller's characters and must not outlive them. Just these six
// ASCII blanks count, whatever the locale.
std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Being noreturn lets the value-returning readers end in a call to it without a return of their
// own.
[[noreturn]] void Fail(std::string_view what, std::string_view body) {
  throw RichMarkupError("rich text: " + std::string(what) + " in <" + std::string(body) + "/>");
}

// Holds a reference to the map and a view of the body, so both must outlive it. ParseRichMarkup
// makes a new one for each body, while the map behind it is cleared and refilled.
class Reader {
 public:
  Reader(const RichAttributes& a, std::string_view body) : a_(a), body_(body) {}
  const std::string* Find(std::string_view key) const {
    auto it = a_.find(key);
    return it == a_.end() ? nullptr : &it->second;
  }
  std::string Text(std::string_view key, std::string fallback = {}) const {
    const std::string* v = Find(key);
    return v ? *v : fallback;
  }
  // The fallback is for an absent key alone: a key that is present with an unreadable value is an
  // error, so a typing mistake does not silently turn into the default.
  int Int(std::string_view key, int fallback) const {
    const std::string* v = Find(key);
    if (!v) return fallback;
    try {
      return App::ParseInt32(*v);
    } catch (const App::ParseError&) {
      Fail("'" + std::string(key) + "' is not an integer", body_);
    }
  }
  bool Bool(std::string_view key, bool fallback) const {
    const std::string* v = Find(key);
    if (!v) return fallback;
    std::string lower;
    // Trimmed and lowered by ASCII rules, so " TRUE " is accepted; "1" and "yes" are not.
    for (char c : Trim(*v)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    Fail("'" + std::string(key) + "' is not true or false", body_);
  }
  float Decimal(std::string_view key, float fallback) const {
    const std::string* v = Find(key);
    if (!v) return fallback;
    std::string_view t = Trim(*v);
    // from_chars takes a leading minus but no plus, so "+1.5" has to lose its sign first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::fixed);
    // Parsing must use up the whole text: in fixed format "1e3" stops at the "e" and is refused,
    // as is "2px". "inf" and "nan" do parse, which is why isfinite is asked as well.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
      Fail("'" + std::string(key) + "' is not a decimal number", body_);
    }
    return value;
  }
  RichColor Colour(std::string_view key, RichColor fallback) const {
    const std::string* v = Find(key);
    if (!v) return fallback;
    try {
      App::Color c = App::UtilityCore::StringToColor(*v);
      return {c.r, c.g, c.b, c.a};
    } catch (const App::ParseError&) {
      // The parser's error is replaced by RichMarkupError, so callers of ParseRichMarkup catch one
      // type for a bad value.
      Fail("'" + std::string(key) + "' is not a colour", body_);
    }
  }
  RichVector2 Offset() const {
    return {static_cast<float>(Int("offsetX", 0)), static_cast<float>(Int("offsetY", 0))};
  }

 private:
  const RichAttributes& a_;
  std::string_view body_;
};

}  // namespace

// "a<b x/>c" gives the text "a", the body "b x" and the text "c". The search for "/>" knows
// nothing of quotes, so one inside a quoted value ends the body there.
std::vector<RichBody> SplitRichBodies(std::string_view content) {
  std::vector<RichBody> bodies;
  std::size_t start = 0;
  for (;;) {
    std::size_t open = content.find('<', start);
    if (open == std::string_view::npos) break;
    bodies.push_back({true, std::string(content.substr(start, open - start))});
    std::size_t close = content.find("/>", open);
    if (close == std::string_view::npos) {
      // With no "/>" left, the rest becomes a text run of its own, its "<" included: "1 < 2" gives
      // "1 " and then "< 2".
      start = open;
      break;
    }
    bodies.push_back({false, std::string(content.substr(open + 1, close - open - 1))});
    start = close + 2;
  }
  bodies.push_back({true, std::string(content.substr(start))});
  return bodies;
}

// Quotes stay in the pieces; removing them is left to ParseRichBody. Split at blanks, txt="a b"
// size=3 gives two pieces, txt="a b" and size=3. A quote that is not closed keeps the rest of the
// string in one piece.
std::vector<std::string> SaftSplite(std::string_view content, char separater, int separaterCount) {
  std::vector<std::string> pieces;
  std::string piece;
  bool quoted = false;
  int splits = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    char c = content[i];
    if (c == '"' && (i == 0 || content[i - 1] != '\\')) {
      quoted = !quoted;
      piece += c;
    } else if (c == separater && !quoted && (separaterCount < 0 || splits < separaterCount)) {
      pieces.push_back(std::move(piece));
      // A moved-from string has no promised content, so it is cleared before it collects the next
      // piece.
      piece.clear();
      ++splits;
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

void ParseRichBody(std::string_view body, std::string& tag, RichAttributes& attributes) {
  attributes.clear();
  std::size_t blank = body.find(' ');
  // The blank is needed even without attributes: <newline /> is accepted, <newline/> is an error.
  if (blank == std::string_view::npos) Fail("a tag needs a blank after its name", body);
  tag.assign(body.substr(0, blank));
  for (const std::string& piece : SaftSplite(body.substr(blank + 1), ' ')) {
    if (!piece.empty() && piece.front() == '"') Fail("an attribute cannot begin with a quote", body);
    std::vector<std::string> kv = SaftSplite(piece, '=', 1);
    // An empty last piece is dropped by the split, so "txt=" yields one piece and fails here,
    // while txt="" passes and gives an empty value. Two blanks in a row between attributes make an
    // empty piece, which fails here too.
    if (kv.size() < 2) Fail("an attribute needs key=value", body);
    std::string_view key = Trim(kv[0]), value = Trim(kv[1]);
    // Quotes are taken off when they stand at both ends, and then as whole runs. A value made of
    // quotes alone shrinks to nothing, hence the empty tests in the loops.
    if (value.size() >= 1 && value.front() == '"' && value.back() == '"') {
      while (!value.empty() && value.front() == '"') value.remove_prefix(1);
      while (!value.empty() && value.back() == '"') value.remove_suffix(1);
    }
    if (!attributes.emplace(std::string(key), std::string(value)).second) {
      Fail("the key '" + std::string(key) + "' is given twice", body);
    }
  }
}

void ParseRichMarkup(std::string_view content, const RichDefaults& defaults, std::vector<RichElementPtr>& out,
                     const RichTagHandler& other) {
  std::string tag;
  RichAttributes attributes;
  for (RichBody& body : SplitRichBodies(content)) {
    if (body.isText) {
      // An empty run adds a record too: "<newline />" alone gives three records, an empty text,
      // the newline and another empty text.
      out.push_back(std::make_unique<LRichElementText>(defaults.color, std::move(body.text), defaults.defaultLabSize,
                                                       false, false, defaults.color, std::string()));
      continue;
    }
    ParseRichBody(body.text, tag, attributes);
    Reader r(attributes, body.text);
    // Keys that a tag does not read are ignored without an error; a misspelt key therefore leaves
    // the default in place.
    if (tag == "lab") {
      auto t = std::make_unique<LRichElementText>(r.Colour("color", defaults.color), r.Text("txt"),
                                                  r.Int("size", defaults.defaultLabSize), r.Bool("isUnderLine", false),
                                                  r.Bool("isOutLine", false), r.Colour("outLineColor", RichColor::Black()),
                                                  r.Text("data"));
      t->isCenter = r.Bool("isCenter", false);
      t->isBold = r.Bool("isBold", false);
      t->isItalic = r.Bool("isItalic", false);
      t->offset = r.Offset();
      out.push_back(std::move(t));
    } else if (tag == "img") {
      // Here an absent width or height is recorded as -1, where the other sized media tags use
      // 100.
      out.push_back(std::make_unique<LRichElementImage>(r.Text("path"), r.Text("data"), r.Int("width", -1),
                                                        r.Int("height", -1), r.Offset()));
      out.back()->isCenter = r.Bool("isCenter", false);
    } else if (tag == "httpimg") {
      out.push_back(std::make_unique<LRichElementHttpImage>(r.Text("path"), r.Text("data"), r.Int("width", 100),
                                                            r.Int("height", 100), r.Bool("isCenter", false), r.Offset()));
    } else if (tag == "webvideo") {
      out.push_back(std::make_unique<LRichElementWebVideo>(r.Text("txt"), r.Text("data"), r.Int("width", 100),
                                                           r.Int("height", 100), r.Bool("isCenter", false), r.Offset()));
    } else if (tag == "gif") {
      out.push_back(std::make_unique<LRichElementGif>(r.Text("path"), r.Text("data"), r.Int("width", 100),
                                                      r.Int("height", 100), r.Bool("isCenter", false), r.Offset()));
    } else if (tag == "prefab") {
      out.push_back(std::make_unique<LRichElementPrefab>(r.Text("path"), r.Text("data"), r.Int("width", 100),
                                                         r.Int("height", 100), r.Decimal("scale", 1.0f),
                                                         r.Bool("flapX", false), r.Bool("isCenter", false), r.Offset()));
    } else if (tag == "anim") {
      // Both are looked up directly because they have no default. The test is for presence:
      // path="" passes as an empty path.
      const std::string* path = r.Find("path");
      const std::string* name = r.Find("name");
      if (!path || !name) Fail("an anim needs a path and a name", body.text);
      out.push_back(std::make_unique<LRichElementAnim>(*path, *name, r.Text("data"), r.Int("width", 100),
                                                       r.Int("height", 100), r.Bool("isCenter", false), r.Offset()));
    } else if (tag == "newline") {
      out.push_back(std::make_unique<LRichElementNewline>());
    } else if (other) {
      // An unknown tag has already been through ParseRichBody, so its body must be well formed
      // even when there is no handler to receive it.
      other(tag, attributes);
    }
  }
}

// Going byte by byte is right for UTF-8, since the byte of "<" does not occur inside a longer
// sequence. Each one replaced grows from one byte to three, so the reserved size is a lower bound.
std::string EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      out += "\xEF\xBC\x9C";  // U+FF1C
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace Pax
