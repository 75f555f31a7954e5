// The markup: splitting into bodies, the quote-aware split, attributes, the built-in tags and
// their defaults, the scripts' handler, and the errors.
#include <gtest/gtest.h>

#include "ui/rich/RichMarkup.h"

namespace {

using namespace Pax;

// Runs markup through the splitter and the parser without a widget and checks the records that
// come out. Parse() collects them with the default style and, unless a test passes a handler, with
// none for unknown tags. Text and tags alternate, and an empty text between tags still gives a
// record, so in markup that begins with a tag of a built-in kind the tags stand at the odd
// indices. Records are appended to the caller's list as the parser goes, which is why a failure
// leaves the earlier ones in place.
std::vector<RichElementPtr> Parse(std::string_view markup, const RichTagHandler& other = {}) {
  std::vector<RichElementPtr> out;
  ParseRichMarkup(markup, RichDefaults{}, out, other);
  return out;
}
// A wrong index or record kind throws, through at() and the reference cast, and so fails the test.
// The result refers into v: with a temporary from Parse() it must be used within the same
// expression.
const LRichElementText& TextAt(const std::vector<RichElementPtr>& v, std::size_t i) {
  return dynamic_cast<const LRichElementText&>(*v.at(i));
}

TEST(RichMarkup, BodiesAlternateWithTextRuns) {
  struct Case {
    std::string markup;
    std::vector<std::pair<bool, std::string>> bodies;
  };
  // A "<" that no "/>" closes stays text but still begins a body of its own, so "1 < 2 and more"
  // gives two text bodies in a row.
  const Case cases[] = {
      {"", {{true, ""}}},
      {"a<img path=x/>b", {{true, "a"}, {false, "img path=x"}, {true, "b"}}},
      {"<newline />", {{true, ""}, {false, "newline "}, {true, ""}}},
      {"1 < 2 and more", {{true, "1 "}, {true, "< 2 and more"}}},
      // "/>" inside a quoted value still ends the body.
      {"<lab txt=\"a/>b\"/>", {{true, ""}, {false, "lab txt=\"a"}, {true, "b\"/>"}}},
  };
  for (const auto& c : cases) {
    auto bodies = SplitRichBodies(c.markup);
    // Stops the test on a wrong count, because the loop below indexes both lists by the same i.
    ASSERT_EQ(bodies.size(), c.bodies.size()) << c.markup;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      EXPECT_EQ(bodies[i].isText, c.bodies[i].first) << c.markup << " #" << i;
      EXPECT_EQ(bodies[i].text, c.bodies[i].second) << c.markup << " #" << i;
    }
  }
}

TEST(RichMarkup, QuoteAwareSplitKeepsQuotedSeparatorsAndEscapedQuotes) {
  EXPECT_EQ(SaftSplite("a \"b c\" d", ' '), (std::vector<std::string>{"a", "\"b c\"", "d"}));
  // Two blanks in a row give an empty piece, but a separator at the very end gives none.
  EXPECT_EQ(SaftSplite("a  b ", ' '), (std::vector<std::string>{"a", "", "b"}));
  // The third argument limits the number of cuts. With 1, a value may itself contain "=", as a URL
  // with a query does.
  EXPECT_EQ(SaftSplite("k=v=w", '=', 1), (std::vector<std::string>{"k", "v=w"}));
  // The escaped quote does not close the quoted part, so the blank after it is still protected.
  EXPECT_EQ(SaftSplite("\"a\\\" b\" c", ' '), (std::vector<std::string>{"\"a\\\" b\"", "c"}));
}

TEST(RichMarkup, TextImageTextGivesThreeRecords) {
  auto v = Parse("Hello <img path=ui/coin.png width=32 height=32/>world");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(TextAt(v, 0).txt, "Hello ");
  auto& img = dynamic_cast<const LRichElementImage&>(*v[1]);
  EXPECT_EQ(img.path, "ui/coin.png");
  EXPECT_EQ(img.width, 32);
  EXPECT_EQ(img.height, 32);
  EXPECT_EQ(TextAt(v, 2).txt, "world");
  // Text outside tags takes its size and colour from RichDefaults.
  EXPECT_EQ(TextAt(v, 2).fontSize, 20);
  EXPECT_EQ(TextAt(v, 2).color, RichColor::Black());
}

TEST(RichMarkup, PlainTextWithQuotesAndBlanksIsShownAsWritten) {
  // Wrapped into a "lab" body and parsed again, this text would fail (a blank outside the quotes).
  auto v = Parse("say \"hi there\" <newline />");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(TextAt(v, 0).txt, "say \"hi there\" ");
  EXPECT_EQ(v[1]->type, RichType::NEWLINE);
  // Markup that ends in a tag still yields a last, empty text record.
  EXPECT_EQ(TextAt(v, 2).txt, "");
}

TEST(RichMarkup, LabAttributesAndColours) {
  auto v = Parse("<lab txt=\"two words\" color=#f00 size=24 isBold=True data=go offsetX=3 offsetY=-2/>");
  auto& t = TextAt(v, 1);
  EXPECT_EQ(t.txt, "two words");
  EXPECT_EQ(t.color, (RichColor{1, 0, 0, 1}));
  EXPECT_EQ(t.fontSize, 24);
  EXPECT_TRUE(t.isBold);
  EXPECT_FALSE(t.isItalic);
  EXPECT_EQ(t.data, "go");
  EXPECT_EQ(t.offset, (RichVector2{3, -2}));
  EXPECT_EQ(t.outLineColor, RichColor::Black());
  // The "#" before a colour is optional.
  EXPECT_EQ(TextAt(Parse("<lab txt=a color=ff0000/>"), 1).color, (RichColor{1, 0, 0, 1}));
  // A wrong number of digits falls back to white, not to the black of the defaults, whereas a
  // character that is no hex digit raises, as "#ff!!00" does below.
  EXPECT_EQ(TextAt(Parse("<lab txt=a color=#12345/>"), 1).color, RichColor::White()) << "five digits";
  // Only the outer quotes go, all of them; an escaped quote keeps its backslash.
  EXPECT_EQ(TextAt(Parse("<lab txt=\"\"a\\\"b\"\"/>"), 1).txt, "a\\\"b");
}

TEST(RichMarkup, MediaTagDefaults) {
  auto v = Parse("<httpimg path=http://x/a.png /><webvideo txt=v /><gif path=g /><prefab path=p scale=1.5 flapX=true />"
                 "<anim path=c.controller name=run /><img path=i />");
  auto box = [&](std::size_t i) -> const LRichElementBox& { return dynamic_cast<const LRichElementBox&>(*v.at(i)); };
  // The odd indices are the first five tags; the even ones between them are empty texts.
  for (std::size_t i : {1u, 3u, 5u, 7u, 9u}) {
    EXPECT_EQ(box(i).width, 100) << i;
    EXPECT_EQ(box(i).height, 100) << i;
  }
  EXPECT_EQ(box(1).type, RichType::HTTPIMAGE);
  EXPECT_EQ(box(3).type, RichType::WEBVIDEO);
  auto& prefab = dynamic_cast<const LRichElementPrefab&>(*v[7]);
  EXPECT_FLOAT_EQ(prefab.scale, 1.5f);
  EXPECT_TRUE(prefab.isFlapX);
  auto& anim = dynamic_cast<const LRichElementAnim&>(*v[9]);
  EXPECT_EQ(anim.animatorPath(), "c.controller");
  EXPECT_EQ(anim.animationName, "run");
  EXPECT_EQ(box(11).width, -1) << "an image defaults to its sprite's size";
}

TEST(RichMarkup, UnknownTagsGoToTheScriptsHandler) {
  std::vector<std::pair<std::string, RichAttributes>> seen;
  auto v = Parse("a<face id=3/>b", [&](const std::string& tag, const RichAttributes& a) { seen.emplace_back(tag, a); });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, "face");
  EXPECT_EQ(seen[0].second, (RichAttributes{{"id", "3"}}));
  // The handler adds no record by itself, so just the texts "a" and "b" remain.
  EXPECT_EQ(v.size(), 2u);
  EXPECT_EQ(Parse("a<face id=3/>b").size(), 2u) << "without a handler the tag shows nothing";
}

TEST(RichMarkup, BadBodiesRaiseAndKeepTheEarlierRecords) {
  const char* bad[] = {
      "x<newline/>",                 // no blank after the tag
      "x<lab txt=a  size=3/>",       // two blanks: an empty piece
      "x<lab txt/>",                 // no "="
      "x<lab \"txt\"=a/>",           // begins with a quote
      "x<lab txt=a txt=b/>",         // a key twice
      "x<anim path=c/>",             // no name
      "x<img path=a width=wide/>",   // not an integer
      "x<lab txt=a isBold=yes/>",    // not a boolean
      "x<prefab path=p scale=big/>", // not a decimal
      "x<lab txt=a color=#ff!!00/>", // not a colour
  };
  // The markups all begin with a plain "x", so exactly one record must be there when the tag after
  // it raises.
  for (const char* markup : bad) {
    std::vector<RichElementPtr> out;
    EXPECT_THROW(ParseRichMarkup(markup, RichDefaults{}, out, {}), RichMarkupError) << markup;
    ASSERT_EQ(out.size(), 1u) << markup;
    EXPECT_EQ(TextAt(out, 0).txt, "x");
  }
}

TEST(RichMarkup, EscapedTextCannotAddElements) {
  // Holds a complete tag, a quoted value with markup in it, and an unfinished "<b" that ends up
  // directly before the image tag.
  const std::string hostile = "<httpimg path=http://evil.test/x.png /><webvideo txt=\"<script>\" /> <b";
  auto v = Parse("Hi " + EscapeRichText(hostile) + "<img path=ok/>");
  ASSERT_EQ(v.size(), 3u) << "one text run, the trusted image, the final run";
  EXPECT_EQ(v[0]->type, RichType::TEXT);
  EXPECT_EQ(v[1]->type, RichType::IMAGE);
  EXPECT_EQ(dynamic_cast<const LRichElementImage&>(*v[1]).path, "ok");
  // Without the escape the same text fetches from the foreign address.
  auto raw = Parse("Hi " + hostile);
  // Index 0 is the text "Hi ", so the first tag of the raw text is record 1.
  EXPECT_EQ(raw[1]->type, RichType::HTTPIMAGE);
}

}  // namespace
