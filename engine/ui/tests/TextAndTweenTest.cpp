// Text measured by the fixed-advance font and by FreeType on DejaVu Sans; bad UTF-8; tweens and
// their easings on scaled and real time.
#include <cmath>
#include <string>

#include "engine/ui/FreeTypeFont.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/tests/UITest.h"

namespace UITests {
namespace {

using Engine::Vector3;

class TextAndTweenTest : public UITest {};

TEST_F(TextAndTweenTest, FixedFontMeasuresToTheUnit) {
  Text& text = Target<Text>("Label", nullptr);
  text.fontSize = 20;
  text.SetText("hello\nhi");
  EXPECT_EQ(text.PreferredWidth(), 50);   // 5 advances of 10
  EXPECT_EQ(text.PreferredHeight(), 40);  // two lines of 20
  text.lineSpacing = 1.5f;
  EXPECT_EQ(text.PreferredHeight(), 60);
  text.SetText("");
  EXPECT_EQ(text.PreferredWidth(), 0);
  EXPECT_EQ(text.PreferredHeight(), 0);
  // Any bytes: each bad byte is one replacement character; a very long line stays finite.
  text.SetText(std::string("a\xC3\x28\xED\xA0\x80\xF4\x90\x80\x80z", 11));
  EXPECT_EQ(DecodeUtf8(text.text()),
            (std::u32string{U'a', kReplacementChar, U'(', kReplacementChar, kReplacementChar, kReplacementChar,
                            kReplacementChar, kReplacementChar, kReplacementChar, kReplacementChar, U'z'}));
  text.SetText(std::string(1 << 20, 'x'));
  EXPECT_EQ(text.PreferredWidth(), 10.0f * (1 << 20));
}

TEST_F(TextAndTweenTest, FreeTypeWidthIsTheSumOfAdvancesAtTheSize) {
  auto font = FreeTypeFont::DejaVuSans();
  ASSERT_TRUE(font) << "fonts-dejavu-core is not installed";
  // DejaVu Sans: 2048 units an em; "H" advances 1540, "i" 569; the line height is 2384 units.
  EXPECT_FLOAT_EQ(font->Advance(U'H', 2048, FontStyle::Normal), 1540);
  EXPECT_FLOAT_EQ(font->LineWidth("Hi", 20, FontStyle::Normal), (1540 + 569) * 20 / 2048.0f);
  EXPECT_FLOAT_EQ(font->LineHeight(20, FontStyle::Normal), 2384 * 20 / 2048.0f);
  EXPECT_GT(font->LineWidth("Hi", 20, FontStyle::Bold), font->LineWidth("Hi", 20, FontStyle::Normal));
  Text& text = Target<Text>("Label", nullptr);
  text.font = font;
  text.fontSize = 20;
  text.SetText("Hi\nH");
  EXPECT_FLOAT_EQ(text.PreferredWidth(), font->LineWidth("Hi", 20, FontStyle::Normal));
  EXPECT_FLOAT_EQ(text.PreferredHeight(), 2 * font->LineHeight(20, FontStyle::Normal));
  GlyphBitmap glyph = font->Render(U'H', 20, FontStyle::Normal);
  EXPECT_GT(glyph.width, 0);
  EXPECT_EQ(glyph.pixels.size(), static_cast<std::size_t>(glyph.width * glyph.height));
}

TEST_F(TextAndTweenTest, EasingsAtTheirKnownPoints) {
  EXPECT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
  EXPECT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f), 1.0876975f, 1e-6);  // overshoot 1.70158
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::OutBack}) {
    EXPECT_EQ(Evaluate(e, 0), 0);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6);
  }
}

TEST_F(TextAndTweenTest, TweensRunInFramesCallBackAndDieWithTheirTarget) {
  auto& a = runtime_.CreateObject("A");
  int updates = 0, completes = 0;
  Tweens::LocalMoveX(a, 60, 0.5f)->SetEase(Ease::Linear)->OnUpdate([&] { ++updates; })->OnComplete([&] { ++completes; });
  Frame(15);  // a quarter second
  EXPECT_NEAR(a.LocalPosition().x, 30, 1e-3);
  Frame(20);
  EXPECT_EQ(a.LocalPosition().x, 60);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 30);
  // Scaled time stops with the time scale; real time does not.
  auto& b = runtime_.CreateObject("B");
  runtime_.time().SetTimeScale(0);
  Tweens::Scale(b, {2, 2, 2}, 0.1f);
  Tweens::Move(a, {0, 0, 0}, 0.1f)->SetUpdate(true);
  Frame(10);
  EXPECT_EQ(b.LocalScale(), Vector3::One());
  EXPECT_EQ(a.Position(), Vector3::Zero());
  // Killed by target: nothing more happens; a destroyed target ends its tweens quietly.
  EXPECT_EQ(Tweens::Kill(b), 1);
  runtime_.time().SetTimeScale(1);
  Tweens::LocalMove(a, {5, 5, 5}, 1);
  runtime_.DestroyNow(a);
  Frame(70);
  EXPECT_EQ(b.LocalScale(), Vector3::One());
  EXPECT_EQ(Tweens::Running(), 0);
}

}  // namespace
}  // namespace UITests
