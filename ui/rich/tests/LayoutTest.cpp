// The layout: line breaks, runs, line heights, widths and alignment, to the unit with the
// fixed-advance font and against a real font.
#include <gtest/gtest.h>

#include "app/AppHooks.h"
#include "app/localization/LocalizationManager.h"
#include "engine/ui/FreeTypeFont.h"
#include "ui/rich/tests/RichTest.h"

namespace RichTests {
namespace {

using Runs_t = std::vector<std::vector<std::string>>;

// Lays out markup with parseRichDefaultString(), or records with reloadData(), and compares the
// resulting lines, runs, positions and sizes. Most expected numbers rest on the fixed-advance
// font: at size 20 a character is 10 wide and 20 high, so Rich(100) holds ten characters a line.
// Positions count down from the top, which makes y negative, and an element's y is its bottom
// edge. The localization test also changes static hooks and the shared manager, and resets them at
// its end.
class RichLayout : public RichTest {};

TEST_F(RichLayout, WordsWrapAfterTheLastBlankOfTheLine) {
  auto& rich = Rich(100);
  rich.parseRichDefaultString("aaaa bbbb cccc");
  // Ten characters fill the 100 units exactly. The first "c" overflows, and the break goes back to
  // the blank at index 9, so "cccc" moves down whole.
  EXPECT_EQ(Runs(rich), (Runs_t{{"aaaa bbbb "}, {"cccc"}})) << "the blank stays at the end of the upper line";
  EXPECT_EQ(At(rich.lines()[0].renderElements[0]), (Engine::Vector3{0, -20, 0}));
  EXPECT_EQ(At(rich.lines()[1].renderElements[0]), (Engine::Vector3{0, -40, 0}));
  EXPECT_EQ(rich.realLineHeight, 40);
  EXPECT_EQ(rich.realLineWidth, 100);
  EXPECT_EQ(RectOf(rich.sceneObject()).Size(), (Vector2{100, 40}));
}

TEST_F(RichLayout, BreakingCases) {
  struct Case {
    const char* markup;
    int width;
    Runs_t runs;
  };
  // With 10 units a character, a width of 50 holds five and a width of 20 holds two ideographs. In
  // the last case, a break after the leading blank would leave that blank alone on its line, so
  // the word is cut after "d" instead.
  const Case cases[] = {
      {"abcdefghijkl", 50, {{"abcde"}, {"fghij"}, {"kl"}}},        // a word longer than a line is cut
      {"\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89", 20, {{"\xe4\xb8\x80\xe4\xba\x8c"}, {"\xe4\xb8\x89"}}},  // CJK anywhere
      {"abcde fg", 50, {{"abcde"}, {" fg"}}},                       // an overflowing blank starts the next line
      {"ab cd", 300, {{"ab cd"}}},
      {" abcdef", 50, {{" abcd"}, {"ef"}}},                         // a blank at index 0 does not count
  };
  for (const auto& c : cases) {
    auto& rich = Rich(c.width);
    rich.parseRichDefaultString(c.markup);
    EXPECT_EQ(Runs(rich), c.runs) << c.markup;
    runtime_.DestroyNow(rich.sceneObject());
  }
}

TEST_F(RichLayout, LineBreaksReserveAFullLine) {
  auto& rich = Rich();
  rich.parseRichDefaultString("a<newline /><newline />b");
  // Line 1 holds "a" (20 high); line 2 only a break (27); line 3 a break and "b" (27).
  EXPECT_EQ(rich.realLineHeight, 20 + 27 + 27);
  ASSERT_EQ(rich.lines().size(), 3u);
  // "b" stands on the bottom of its 27-high line, not under the top: 20 + 27 + 27 = 74.
  EXPECT_EQ(At(rich.lines()[2].renderElements[0]).y, -74);
  rich.verticalSpace = 30;
  rich.parseRichDefaultString("a<newline /><newline />b");
  // verticalSpace acts as a least height here: 30 exceeds both 20 and 27, so the three lines take
  // 30 apiece, the first one included.
  EXPECT_EQ(rich.realLineHeight, 90);
  // A line begun by wrapping is only as high as its elements.
  rich.verticalSpace = 0;
  rich.maxLineWidth = 20;
  rich.parseRichDefaultString("abcd");
  // Two wrapped lines of 20; the second gets no 27 because no line break element began it.
  EXPECT_EQ(rich.realLineHeight, 40);
}

TEST_F(RichLayout, StylesSplitRunsAndATrailingImageLeavesAnEmptyLabel) {
  Asset("ui/coin.png", SolidSprite("coin", 32, 24, 200, 160, 0));
  auto& rich = Rich();
  rich.parseRichDefaultString("ab<lab txt=cd color=#f00/>ef<img path=ui/coin.png/>");
  // Runs() shows the image as "#". The empty string is the label made from the empty text that
  // follows a closing tag at the end of the markup.
  EXPECT_EQ(Runs(rich), (Runs_t{{"ab", "cd", "ef", "#", ""}}));
  const auto& line = rich.lines()[0];
  // The empty label does not stand behind the coin: it takes the x of "ef", which is 40, although
  // the line ends at 92.
  EXPECT_EQ(line.renderElements[4].pos.x, line.renderElements[2].pos.x) << "at the first character of the last run";
  EXPECT_EQ(line.renderElements[3].width, 32) << "-1 takes the sprite's size";
  EXPECT_EQ(line.renderElements[3].height, 24);
  // The tallest element sets the height, here the 24 of the coin against 20 for the text.
  EXPECT_EQ(rich.realLineHeight, 24);
  EXPECT_EQ(rich.realLineWidth, 60 + 32);
  rich.parseRichDefaultString("ab<lab txt=cd/>");
  // Runs are formed by style and not by tag, so a "lab" with default attributes joins the text
  // before it.
  EXPECT_EQ(Runs(rich), (Runs_t{{"abcd"}})) << "the same style is one label";
}

TEST_F(RichLayout, AlignmentPivotAndSizes) {
  auto& rich = Rich(100);
  rich.alignType = Pax::RichAlignType::RIGHT;
  rich.isFitMaxLineWidth = false;
  rich.parseRichDefaultString("aaaa bbbb cccc");
  // Right-aligned inside the widest line (100): the short line moves by 60.
  EXPECT_EQ(At(rich.lines()[1].renderElements[0]).x, 60);
  EXPECT_EQ(rich.GetRichSizeDelta(), (Vector2{100, 40}));
  rich.alignType = Pax::RichAlignType::CENTER;
  rich.maxLineWidth = 200;
  rich.parseRichDefaultString("ab");
  EXPECT_EQ(rich.GetRichSizeDelta(), (Vector2{200, 20})) << "CENTER reports maxLineWidth";
  EXPECT_EQ(At(rich.lines()[0].renderElements[0]).x, (20 - 20) * 0.5f) << "centred in the widest line (20)";
  // A centred pivot shifts by half the paragraph; vertical centring by half of H minus half the height.
  rich.isFitMaxLineWidth = true;
  rich.alignType = Pax::RichAlignType::LEFT;
  rich.verAlignType = Pax::RichVerAlignType::CENTER;
  RectOf(rich.sceneObject()).SetPivot({0.5f, 0.5f});
  rich.parseRichDefaultString("ab<newline />cd");
  // H = 20 + 27; line 1 at y -20; x -100; y = -20 + 0.5 * 47 + 47 / 2 - 20 / 2. Sizing the widget
  // moved its children with their anchors; the fix-up at the next fixed step puts them back.
  Frame(3);
  // The pivot's share is a float, 0.5 * 47 = 23.5, while the halves for vertical centring are
  // whole numbers, 23 and 10, so y comes to -3.5. The x of -100 is half of the 200 that
  // isFitMaxLineWidth gives the widget, not half of the 20-wide text.
  EXPECT_EQ(At(rich.lines()[0].renderElements[0]), (Engine::Vector3{-100, -20 + 23.5f + 23 - 10, 0}));
}

TEST_F(RichLayout, OffsetsMoveTheElementAndTheAdvance) {
  auto& rich = Rich();
  rich.parseRichDefaultString("<lab txt=ab offsetX=5 offsetY=3 data=x/>c");
  const auto& runs = rich.lines()[0].renderElements;
  // A positive offsetY moves up, from -20 to -17, and leaves the baseline of the next run alone.
  EXPECT_EQ(At(runs[0]), (Engine::Vector3{5, -20 + 3, 0}));
  EXPECT_EQ(At(runs[1]).x, 25) << "a 10, b 10, plus the 5 of the offset";
}

TEST_F(RichLayout, ASurrogatePairStaysTogether) {
  // The emoji at size 80 is 40 wide, wider than the line: it goes alone, and its second UTF-16
  // unit must follow it rather than start a line of its own.
  auto& rich = Rich(30);
  rich.parseRichDefaultString("<lab txt=\xf0\x9f\x98\x80 size=80/>");
  ASSERT_EQ(rich.renderElements().size(), 2u) << "two UTF-16 units";
  EXPECT_EQ(Runs(rich), (Runs_t{{"\xf0\x9f\x98\x80"}}));
}

TEST_F(RichLayout, AMissingSpriteIsAnEmptyBoxAndALogLine) {
  auto& rich = Rich();
  rich.parseRichDefaultString("a<img path=ui/none.png/>b");
  const auto& line = rich.lines()[0].renderElements;
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[1].width, 0);
  EXPECT_EQ(line[1].height, 0);
  // The missing sprite keeps its place in the list but adds no width, so "b" comes right after the
  // 10 of "a".
  EXPECT_EQ(line[2].pos.x, 10);
  EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "ui/none.png"));
}

TEST_F(RichLayout, AWideFirstElementLeavesAnEmptyFirstLine) {
  auto& rich = Rich(50);
  rich.insertElement("ui/x.png", "", 80, 30, false, {});
  // insertElement() only records; reloadData() does the layout that a parse would run by itself.
  rich.reloadData();
  // The 80-wide picture overflows a line of 50 before anything stands on it, so the first line
  // closes empty at 27 and the picture's own line adds 30.
  EXPECT_EQ(rich.realLineHeight, 27 + 30);
}

TEST_F(RichLayout, RealFontPositionsAreSumsOfTruncatedAdvances) {
  auto font = FreeTypeFont::DejaVuSans();
  if (!font) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  // Wide enough for one line, so that x can be summed without starting again at 0.
  auto& rich = Rich(1000);
  rich.font = font;
  rich.parseRichDefaultString("Hello, wide world");
  int x = 0;
  for (const auto& e : rich.renderElements()) {
    EXPECT_EQ(e.pos.x, x) << e.strChar;
    EXPECT_EQ(e.width, static_cast<int>(font->Advance(static_cast<char32_t>(e.unit), 20, FontStyle::Normal)));
    EXPECT_EQ(e.height, static_cast<int>(font->LineHeight(20, FontStyle::Normal)));
    x += e.width;
  }
  // The line is measured whole and cut to an integer once, the elements one by one. Two advances
  // of 5.6, say, put the end at 10 by elements but give a line width of 11.
  EXPECT_EQ(rich.realLineWidth, static_cast<int>(font->LineWidth("Hello, wide world", 20, FontStyle::Normal)))
      << "the line's width is the label's own width";
}

TEST_F(RichLayout, LocalizedFontsReplaceTheWidgetsFont) {
  // The three fonts advance by 1, 0.5 and 0.25 of the size, so the x of the second character, 20,
  // 10 or 5, tells which font was used.
  auto def = std::make_shared<FixedAdvanceFont>(1.0f, 1.0f, "def");
  auto sys = std::make_shared<FixedAdvanceFont>(0.25f, 1.0f, "sys");
  App::Hooks().loadTextAsset = [](std::string_view) -> std::optional<std::string> {
    return R"({"1": {"index": 1, "key": "k", "Chinese": "c", "English": "e"}})";
  };
  App::LocalizationManager::ResetForTests();
  auto& m = App::LocalizationManager::Instance();
  m.defaultFont = {"def", def};
  m.systemFont = {"sys", sys};
  // The cast is unchecked, so whatever a test puts into defaultFont or systemFont must really be a
  // Font.
  LRichText::FontOfAsset = [](const App::UiAsset& a) { return std::static_pointer_cast<const Font>(a.asset); };
  auto& rich = Rich();
  rich.font = std::make_shared<FixedAdvanceFont>(0.5f, 1.0f, "yrd");
  rich.parseRichDefaultString("ab");
  EXPECT_EQ(rich.renderElements()[1].pos.x, 10) << "the widget's own font while its template font is not yrd";
  rich.oriFontName = "yrd";
  rich.parseRichDefaultString("ab");
  EXPECT_EQ(rich.renderElements()[1].pos.x, 20) << "the language's default font";
  EXPECT_EQ(rich.lines()[0].renderElements[0].go->GetComponent<Text>()->font, def);
  rich.isNotCNUseDefaultFont = true;
  rich.parseRichDefaultString("ab");
  EXPECT_EQ(rich.renderElements()[1].pos.x, 20) << "Chinese keeps it";
  // The next parse picks up the new language name; the manager needs no reset in between.
  m.strLocalizationName = "English";
  rich.parseRichDefaultString("ab");
  EXPECT_EQ(rich.renderElements()[1].pos.x, 5) << "other languages take the system font";
  EXPECT_EQ(rich.lines()[0].renderElements[0].go->GetComponent<Text>()->font, sys);
  // FontOfAsset, the manager and the hooks outlive the fixture, and what stays set here would
  // choose fonts in later tests.
  LRichText::FontOfAsset = nullptr;
  App::LocalizationManager::ResetForTests();
  App::ResetHooks();
}

TEST_F(RichLayout, PreferredSizeScalesWideHttpImagesToTheLine) {
  auto& rich = Rich(100);
  rich.SetEnabled(false);  // no fetch: only the sizes matter here
  rich.imagePreferredSize = true;
  rich.parseRichDefaultString("<httpimg path=http://127.0.0.1:9/a.png width=200 height=50 />");
  ASSERT_EQ(rich.renderElements().size(), 1u);
  // 200 is twice the line, so both sides are halved and the proportions stay: 100 by 25.
  EXPECT_EQ(rich.renderElements()[0].width, 100);
  EXPECT_EQ(rich.renderElements()[0].height, 25);
}

TEST_F(RichLayout, AFailedParseLaysOutNothingAndKeepsTheEarlierRecords) {
  auto& rich = Rich();
  rich.parseRichDefaultString("old");
  // "bad" raises because no blank follows the tag name. An unknown tag written with the blank
  // would merely show nothing.
  EXPECT_THROW(rich.parseRichDefaultString("new <lab txt=a/> <bad/>"), Pax::RichMarkupError);
  EXPECT_EQ(Runs(rich), (Runs_t{{"old"}})) << "the last layout stays";
  EXPECT_EQ(rich.richElements().size(), 3u) << "'new ', the label and ' ' wait for the next layout";
  rich.reloadData();
  // The three waiting records replace "old" and share one style, so they come out as a single
  // label.
  EXPECT_EQ(Runs(rich), (Runs_t{{"new a "}}));
}

}  // namespace
}  // namespace RichTests
