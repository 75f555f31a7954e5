// The web view and video widgets over their recording stand-ins.
#include <gtest/gtest.h>

#include "engine/ui/tests/UITest.h"
#include "ui/rich/KVideoPlayer.h"
#include "ui/rich/KWebView.h"

namespace {

using namespace Engine::UI;
using KWidget::KWebView;
using KWidget::NativeWebView;

// The native view only records what it is told. The tests read its loads, stops, scripts and shown
// state, and play the page's part themselves through FinishLoad and ReceiveKeyCode.
class WebViews : public UITests::UITest {
 protected:
  KWebView& View() { return Ui("Web", nullptr).AddComponent<KWebView>(); }
};

TEST_F(WebViews, ShownOnlyAfterALoadedPageAndLoadedOnce) {
  auto& web = View();
  NativeWebView* v = web.view();
  // The native view exists as soon as the component is added; no frame has to run first.
  ASSERT_TRUE(v);
  EXPECT_EQ(v->frame, (Rect{0, 0, 500, 500}));
  EXPECT_TRUE(NativeWebView::mediaAutoplay);
  web.LoadUrl("https://pages.test/a");
  web.LoadUrl("https://pages.test/a");
  EXPECT_EQ(v->loads.size(), 1u) << "the same URL while loading loads once";
  // Asking for a page does not show the view: it stays hidden until FinishLoad reports success.
  EXPECT_FALSE(v->shown);
  EXPECT_EQ(v->backgroundColor, Color::Black());
  EXPECT_FALSE(v->backButtonEnabled);
  v->FinishLoad(200);
  EXPECT_TRUE(v->shown);
  EXPECT_EQ(v->lastDuration, 0.4f);
  EXPECT_FALSE(v->lastFade);
  // An empty URL is ignored, so the load count stays at 1.
  web.LoadUrl("");
  EXPECT_EQ(v->loads.size(), 1u);
}

TEST_F(WebViews, TheFirstHtmlStringLoadsTwiceThenOnce) {
  auto& web = View();
  NativeWebView* v = web.view();
  web.LoadHTMLString("<p>one</p>");
  // The first finish of the first string does not show the page: the widget stops the view and
  // loads the string again, and only the second finish shows it.
  v->FinishLoad(200);
  ASSERT_EQ(v->loads.size(), 2u) << "closed and loaded once more";
  EXPECT_TRUE(v->loads[1].html);
  EXPECT_EQ(v->stops, 1);
  v->FinishLoad(200);
  EXPECT_TRUE(v->shown);
  web.LoadHTMLString("<p>two</p>");
  v->FinishLoad(200);
  // Two loads for the first string and one for the second make three. The repeat belongs to the
  // view's first string, not to each new one.
  EXPECT_EQ(v->loads.size(), 3u) << "a second string loads once";
}

TEST_F(WebViews, AFailedLoadStaysHiddenAndMayBeAskedAgain) {
  auto& web = View();
  NativeWebView* v = web.view();
  web.LoadUrl("https://pages.test/a");
  v->FinishLoad(404, "not found");
  EXPECT_FALSE(v->shown);
  EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Something wrong in webview loading: not found"));
  // The same URL is dropped while it is still loading, so this second load proves that the failure
  // cleared the loading state.
  web.LoadUrl("https://pages.test/a");
  EXPECT_EQ(v->loads.size(), 2u) << "the failed load no longer counts as in progress";
}

TEST_F(WebViews, BackKeyPauseAndResume) {
  auto& web = View();
  NativeWebView* v = web.view();
  web.LoadUrl("https://pages.test/a");
  v->FinishLoad(200);
  // A pause hides the view and the resume shows it again, without another load.
  runtime_.SetPaused(true);
  EXPECT_FALSE(v->shown);
  runtime_.SetPaused(false);
  EXPECT_TRUE(v->shown);
  // Key code 4 is Android's back key. It hides the view and also forgets the current URL.
  v->ReceiveKeyCode(4);
  EXPECT_FALSE(v->shown);
  EXPECT_EQ(web.currentUrl(), "");
  runtime_.SetPaused(true);
  // Resuming restores the state from before the pause; showing the view unconditionally would
  // bring back a page the user has closed.
  runtime_.SetPaused(false);
  EXPECT_FALSE(v->shown) << "hidden before the pause, hidden after";
  EXPECT_TRUE(v->AskToClose());
}

TEST_F(WebViews, CommandsAreOneCallWithEscapedStrings) {
  // The comma after the last pair is part of the expected text; a JavaScript object literal allows
  // it.
  EXPECT_EQ(KWebView::CommandScript("play", {{"id", "3"}}), "OnReceivedMessageFromOmbra(\"play\",{\"id\":\"3\",})");
  EXPECT_EQ(KWebView::CommandScript("stop", {}), "OnReceivedMessageFromOmbra(\"stop\",{})");
  // A value cannot end the string and run code of its own.
  EXPECT_EQ(KWebView::CommandScript("x", {{"k", "\");alert(1);//\\\n</script>"}}),
            "OnReceivedMessageFromOmbra(\"x\",{\"k\":\"\\\");alert(1);//\\\\\\n\\u003c/script\\u003e\",})");
  auto& web = View();
  // An empty command name sends nothing, which is why only one script is recorded below.
  web.SendCommondToJs("", {});
  web.SendCommondToJs("play", {{"id", "3"}});
  ASSERT_EQ(web.view()->scripts.size(), 1u);
  EXPECT_FALSE(Logged(Engine::LogLevel::Info, "CmdParam:")) << "a debug-build line only";
}

TEST_F(WebViews, TeardownUnsubscribesAndRemovesTheView) {
  auto& web = View();
  // A handle rather than a pointer, because it turns empty when the view is destroyed and can
  // still be tested afterwards.
  Engine::Handle<NativeWebView> v = *web.view();
  runtime_.DestroyNow(web);
  Frame();
  EXPECT_FALSE(v);
  EXPECT_TRUE(Logged(Engine::LogLevel::Info, "DestroyWebView"));
}

TEST_F(WebViews, VideoFramesRawAndCopied) {
  // Every byte of the 1280 x 720 x 4 pixel buffer has the same value, so looking at one byte is
  // enough to tell which frame is shown.
  auto texture = [](std::uint8_t value) {
    auto t = std::make_shared<Texture>();
    t->width = 1280;
    t->height = 720;
    t->pixels.assign(1280u * 720u * 4u, value);
    return t;
  };
  auto& rawObject = Ui("Raw", nullptr);
  rawObject.AddComponent<RawImage>();
  auto& rawPlayer = rawObject.AddComponent<KWidget::VideoPlayer>();
  auto& raw = rawObject.AddComponent<KWidget::KVideoPlayer>();
  auto& imageObject = Ui("Img", nullptr);
  auto& image = imageObject.AddComponent<Image>();
  auto& imagePlayer = imageObject.AddComponent<KWidget::VideoPlayer>();
  auto& copy = imageObject.AddComponent<KWidget::KVideoPlayer>();
  // Only this player is switched to Image mode; the other keeps the default and feeds its
  // RawImage.
  copy.UGUI = KWidget::KVideoPlayer::UIMode::Image;
  Frame();
  auto frame = texture(7);
  rawPlayer.PushFrame(frame);
  imagePlayer.PushFrame(texture(9));
  Frame();
  // Compares the pointers: the RawImage shares the pushed texture instead of holding a copy.
  EXPECT_EQ(rawObject.GetComponent<RawImage>()->texture, frame) << "shown as it is";
  ASSERT_TRUE(image.sprite);
  EXPECT_EQ(image.sprite->texture->pixels[0], 9) << "copied";
  auto sprite = image.sprite;
  imagePlayer.PushFrame(texture(11));
  Frame(5);
  EXPECT_EQ(image.sprite->texture->pixels[0], 11);
  EXPECT_EQ(image.sprite, sprite) << "one texture and sprite, reused";
  EXPECT_EQ(copy.texturesMade(), 1);
  // Only two frames were pushed, but six runtime frames have run since the first push (1 + 5), so
  // the copy is made on each of them, not once per push.
  EXPECT_GE(copy.copies(), 6);
  int finished = 0;
  raw.videoPlayerFinished().AddListener([&] { ++finished; });
  raw.OnVideoLoopOrPlayFinished(rawPlayer);
  EXPECT_EQ(finished, 1);
}

}  // namespace
