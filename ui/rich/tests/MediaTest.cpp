// The media elements: HTTP images against a real HTTP server (Python's http.server) with the file
// cache, web videos and GIFs after their delay, template instances and frame animations.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/AppHooks.h"
#include "app/localization/LocalizationManager.h"
#include "assets/AssetBundleUtility.h"
#include "engine/packs/TemplateAsset.h"
#include "engine/tests/Shell.h"
#include "engine/ui/CanvasPicture.h"
#include "engine/web/tests/TestPeer.h"
#include "ui/rich/Animator.h"
#include "ui/rich/KWebView.h"
#include "ui/rich/RichImageCache.h"
#include "ui/rich/tests/RichTest.h"

namespace RichTests {
namespace {

// Checks the cache file names against fixed hash values, then follows media elements over several
// frames until their content arrives. RichMedia starts a local HTTP server on a directory of its
// own; a test parses markup, waits with FrameUntil(), and asks the server through Count() how
// often a path was requested, which tells a cached picture from a fetched one. Two clocks are at
// work: the network needs real time, while delays and retries wait for game time, which advances
// with Frame(). The localization hooks and the component registry are shared between tests and
// must be reset by the test that changes them.
TEST(RichImageCache, NamesFollowTheDeviceHash) {
  // Worked out by an implementation of the hash in Python over the UTF-16 units.
  EXPECT_EQ(Pax::RichUrlHash(""), 371857150);
  EXPECT_EQ(Pax::RichUrlHash("http://cdn.test/a.png"), 1537024248);
  EXPECT_EQ(Pax::RichUrlHash("a\xe4\xb8\xad\xf0\x9f\x98\x80" "b"), -1875849821);
  EXPECT_EQ(Pax::RichUrlHash(std::string_view("ab\0cd", 5)), Pax::RichUrlHash("ab")) << "a zero unit ends it";
  EXPECT_EQ(Pax::RichImageCacheName("http://cdn.test/a.png"), "Accouncement/1537024248.png");
}

class RichMedia : public RichTest {
 protected:
  // dir_ belongs to the base class and so exists when the server's command is put together. The
  // server is started first; the folder and pictures follow, before a test asks for them. The
  // widths differ, 8 for red and 6 for blue, so a test can tell by the width which picture it got.
  RichMedia() : server_("python3 " FIGHTCORE_SOURCE_DIR "/ui/rich/tests/image_server.py " + (dir_ / "www").string(), "port") {
    std::filesystem::create_directories(dir_ / "www");
    Png("red.png", 8, 4, {255, 0, 0, 255});
    Png("blue.png", 6, 6, {0, 0, 255, 255});
  }
  void Png(const std::string& name, int w, int h, std::array<std::uint8_t, 4> rgba) {
    Picture p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), rgba.begin(), rgba.end());
    p.WritePng(dir_ / "www" / name);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server_.port()) + path; }
  // Asked outside the frame loop, so that asking moves no game time (a retry waits game time).
  int Count(const std::string& path) {
    // Blocks until curl ends. A failed call or an empty answer gives -1, which equals no real
    // count, so a FrameUntil() condition simply stays false and asks again.
    auto run = EngineTests::RunShellCommand("curl -s --max-time 10 '" + Url("/count" + path) + "'");
    return run.status == 0 && !run.out.empty() ? std::stoi(run.out) : -1;
  }
  // Frames until the condition holds, with real time for the network (at most 30 s, for a loaded machine).
  template <class F>
  bool FrameUntil(F done, int maxFrames = 20000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < end; ++i) {
      // Tested before the frame, so a condition that already holds costs no game time.
      if (done()) return true;
      Frame();
      // Without the pause the frames would run through long before the server could answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last frame may have met the condition after the loop's final test.
    return done();
  }
  Image& HttpImage(const LRichText& rich) {
    for (const auto& line : rich.lines()) {
      for (const auto& e : line.renderElements) {
        if (e.type == RichType::HTTPIMAGE) return *e.go->GetComponent<Image>();
      }
    }
    throw std::logic_error("no image");
  }
  std::filesystem::path CacheFile(const std::string& url) const {
    return Game::AssetBundleUtility::GetPersistentDataPath(Pax::RichImageCacheName(url));
  }

  EngineTests::TestPeer server_;
};

TEST_F(RichMedia, AnImageIsFetchedOnceThenReadFromItsCacheFile) {
  ASSERT_TRUE(server_.ready());
  const std::string url = Url("/file/red.png");
  auto& rich = Rich();
  rich.parseRichDefaultString("<httpimg path=" + url + " width=40 height=30/>");
  Image& image = HttpImage(rich);
  EXPECT_FALSE(image.Enabled()) << "hidden until it arrives";
  // The size comes from the tag's attributes before the picture is there; the 8 by 4 picture does
  // not change it.
  EXPECT_EQ(RectOf(image.sceneObject()).Size(), (Vector2{40, 30}));
  ASSERT_TRUE(FrameUntil([&] { return image.Enabled(); }));
  ASSERT_TRUE(image.sprite);
  EXPECT_EQ(image.sprite->texture->width, 8);
  EXPECT_EQ(image.sprite->pivot, (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(image.color, Color::White());
  EXPECT_TRUE(std::filesystem::exists(CacheFile(url)));
  // Later showings, by this widget or a new one, read the file.
  rich.parseRichDefaultString("<httpimg path=" + url + " width=40 height=30/>");
  auto& other = Rich();
  other.parseRichDefaultString("<httpimg path=" + url + " />");
  ASSERT_TRUE(FrameUntil([&] { return HttpImage(rich).Enabled() && HttpImage(other).Enabled(); }));
  // Three showings in two widgets with different sizes led to one request, so the file is found by
  // the URL alone.
  EXPECT_EQ(Count("/file/red.png"), 1);
}

TEST_F(RichMedia, ABodyThatIsNoImageIsNotCached) {
  ASSERT_TRUE(server_.ready());
  auto& rich = Rich();
  rich.parseRichDefaultString("<httpimg path=" + Url("/text") + " />");
  ASSERT_TRUE(FrameUntil([&] { return Logged(Engine::LogLevel::Warning, "does not decode"); }));
  // 200 frames are more than three seconds of game time, longer than the one second before a first
  // retry, so a repeated request would show in the count below.
  Frame(200);
  EXPECT_FALSE(HttpImage(rich).Enabled());
  EXPECT_FALSE(std::filesystem::exists(CacheFile(Url("/text")))) << "written only after decoding";
  EXPECT_EQ(Count("/text"), 1) << "an answer that is no image is not asked for again";
}

TEST_F(RichMedia, AFailedFetchRetriesWithBackOff) {
  ASSERT_TRUE(server_.ready());
  auto& rich = Rich();
  rich.parseRichDefaultString("<httpimg path=" + Url("/flaky/2/blue.png") + " />");
  ASSERT_TRUE(FrameUntil([&] { return Count("/flaky/2/blue.png") == 1; }));
  Frame(30);  // half a second: the first retry waits one
  EXPECT_EQ(Count("/flaky/2/blue.png"), 1) << "no retry at once";
  ASSERT_TRUE(FrameUntil([&] { return HttpImage(rich).Enabled(); }));
  // Two failed requests and the third that brought the picture.
  EXPECT_EQ(Count("/flaky/2/blue.png"), 3);
  EXPECT_EQ(HttpImage(rich).sprite->texture->width, 6);
}

TEST_F(RichMedia, ALateImageIsDroppedWhenItsObjectWentToAnotherElement) {
  ASSERT_TRUE(server_.ready());
  auto& rich = Rich();
  rich.parseRichDefaultString("<httpimg path=" + Url("/slow/300/red.png") + " />");
  // The reference is used after the next parse, which works because the object goes back to the
  // pool and is not destroyed.
  Image& image = HttpImage(rich);
  rich.parseRichDefaultString("<httpimg path=" + Url("/file/blue.png") + " />");
  ASSERT_EQ(&HttpImage(rich), &image) << "the pool hands the same object to the new element";
  ASSERT_TRUE(FrameUntil([&] { return Count("/slow/300/red.png") == 1 && image.Enabled(); }));
  // The slow answer needs real time to come in and then frames to be handled. Without both, the
  // check below could pass before the late picture had its chance to overwrite the blue one.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  Frame(20);
  EXPECT_EQ(image.sprite->texture->width, 6) << "still the blue picture of the current element";
}

TEST_F(RichMedia, WebVideosAndGifsStartAfterThirtyMilliseconds) {
  auto& rich = Rich();
  rich.parseRichDefaultString("<webvideo txt=\"<p>clip</p>\" width=50 height=40 /><gif path=ui/gif/none.bytes />");
  auto* video = rich.lines()[0].renderElements[0].go->GetComponent<KWidget::KWebVideo>();
  ASSERT_TRUE(video && video->view());
  EXPECT_EQ(RectOf(video->sceneObject()).Size(), (Vector2{50, 40}));
  Frame();  // 1/60 s
  EXPECT_TRUE(video->view()->loads.empty());
  // The GIF's file does not exist, so the error line serves as the sign that its loading has
  // begun.
  EXPECT_FALSE(Logged(Engine::LogLevel::Error, "ui/gif/none.bytes"));
  // One frame is about 17 ms, below the 30 ms delay; two more bring it to 50 ms.
  Frame(2);
  ASSERT_EQ(video->view()->loads.size(), 1u);
  EXPECT_EQ(video->view()->loads[0].content, "<p>clip</p>");
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "No assetbundle at asset path :ui/gif/none.bytes"));
}

TEST_F(RichMedia, TemplatesAreMirroredCentredAndTranslated) {
  // Teaches the template loader a component type that puts its "text" field into a Text. The
  // registry is static, hence the Unregister at the end.
  Engine::Packs::ComponentRegistry::Register("RichTestLabel", [](Engine::SceneObject& o, const Json::Node& fields) {
    auto& t = o.AddComponent<Text>();
    if (auto v = fields.Get("text")) t.SetText(std::string(v->String()));
  });
  Asset("ui/prefab/badge.prefab", Engine::Packs::TemplateAsset::Parse("badge", R"({"name": "Badge", "children": [
      {"name": "Title", "components": [{"type": "RichTestLabel", "fields": {"text": "greeting"}}]},
      {"name": "Other", "components": [{"type": "RichTestLabel", "fields": {"text": "unknown.key"}}]}]})"));
  App::Hooks().loadTextAsset = [](std::string_view) -> std::optional<std::string> {
    return R"({"1": {"index": 1, "key": "greeting", "Chinese": "ni hao", "English": "Hello"}})";
  };
  App::LocalizationManager::ResetForTests();
  App::LocalizationManager::Instance();
  auto& rich = Rich();
  rich.parseRichDefaultString("<prefab path=ui/prefab/badge.prefab width=60 height=41 scale=2 flapX=true />");
  Engine::SceneObject* box = rich.lines()[0].renderElements[0].go.Get();
  // The instance appears under its box some frames after the layout, so the child is waited for,
  // ten frames at most.
  ASSERT_TRUE(FrameUntil([&] { return box->ChildCount() == 1; }, 10));
  Engine::SceneObject& badge = box->Child(0);
  EXPECT_EQ(badge.LocalScale(), (Engine::Vector3{-2, 2, 2})) << "mirrored";
  // Half of 60 by 41 in whole numbers: 30 and 20.
  EXPECT_EQ(badge.LocalPosition(), (Engine::Vector3{30, 20, 0})) << "centred in its box";
  auto& title = *badge.FindChild("Title");
  // The parent's -2 times this -1 gives a positive x scale, which undoes the mirroring for the
  // text but not for the rest of the template.
  EXPECT_EQ(title.LocalScale().x, -1) << "its text reads normally";
  EXPECT_EQ(title.GetComponent<Text>()->text(), "ni hao");
  // A text that is no key in the table stays as it was written.
  EXPECT_EQ(badge.FindChild("Other")->GetComponent<Text>()->text(), "unknown.key");
  // Placeholders live for one layout.
  Engine::Handle<Engine::SceneObject> old(*box);
  rich.parseRichDefaultString("x");
  // The handle turns false once the object is destroyed. From here on the raw pointer box must not
  // be used, unlike the pooled image object in the test of the late image.
  EXPECT_FALSE(old);
  App::LocalizationManager::ResetForTests();
  App::ResetHooks();
  Engine::Packs::ComponentRegistry::Unregister("RichTestLabel");
}

TEST_F(RichMedia, FrameAnimationsPlayTheirStateFromTheStart) {
  Asset("ui/anim/coin.controller",
        std::make_shared<Engine::Packs::AnimatorController>(
            "coin", std::vector<Engine::Packs::AnimatorController::State>{{"spin", "spin", 1.0, true}}));
  auto& rich = Rich();
  // Set before the parse, because the element's Image takes the value over from the widget.
  rich.raycastTarget = true;
  rich.parseRichDefaultString("<anim path=ui/anim/coin.controller name=spin width=30 height=30 />");
  auto* animator = rich.lines()[0].renderElements[0].go->GetComponent<Pax::Animator>();
  ASSERT_TRUE(animator && animator->runtimeAnimatorController);
  EXPECT_EQ(animator->playingState, "spin");
  EXPECT_EQ(animator->playingLayer, 0);
  // Starts at the beginning of the state, on layer 0.
  EXPECT_EQ(animator->normalizedTime, 0);
  EXPECT_TRUE(animator->sceneObject().GetComponent<Image>()->raycastTarget);
  EXPECT_EQ(rich.realLineWidth, 30);
}

}  // namespace
}  // namespace RichTests
