// Atlas labels and movie clips over sprites from the widget pack loader (its debug-build source).
#include <gtest/gtest.h>

#include "assets/LLoadBundle.h"
#include "ui/rich/LLabelAtlas.h"
#include "ui/rich/LMovieClip.h"
#include "ui/rich/tests/RichTest.h"

namespace RichTests {
namespace {

using Engine::Packs::AssetPtr;
using Engine::Packs::AssetType;

// Drives atlas labels and movie clips from sprites held in memory. The fixture switches the pack
// config to debug and points its BuiltIn loader at atlases_, so a test fills that map through
// Sprites() before a label or clip loads. Label tests call reload() and read the slots at once,
// while the clip test advances with Frame() and reads the sprite on the Image. The config is
// static and its loader captures this fixture, so the destructor must clear it before a later test
// runs.
class Atlases : public RichTest {
 protected:
  Atlases() {
    Game::WidgetPackConfig::isDebug = true;
    // A path without an entry gives an empty list but still counts in loads_, so the counter shows
    // requests, not successes.
    Game::WidgetPackConfig::BuiltIn = [this](std::string_view path, AssetType) {
      std::vector<AssetPtr> found;
      if (auto it = atlases_.find(std::string(path)); it != atlases_.end()) found = it->second;
      ++loads_;
      return found;
    };
  }
  ~Atlases() override {
    Game::WidgetPackConfig::isDebug = false;
    Game::WidgetPackConfig::BuiltIn = nullptr;
  }
  void Sprites(const std::string& atlas, const std::vector<std::string>& names, int w = 20, int h = 30) {
    for (const auto& n : names) atlases_[atlas].push_back(SolidSprite(n, w, h, 255, 255, 255));
  }
  Pax::LLabelAtlas& Label(const std::string& text, Pax::LLabelAtlas::TextAlign align) {
    auto& label = Ui("Digits", nullptr).AddComponent<Pax::LLabelAtlas>();
    label.atlas = "ui/atlas/digits.png";
    label.prefix = "num_";
    label.lineSpacing = 2;
    label.align = align;
    label.text = text;
    return label;
  }
  // Slots outlive a shorter text, so unused ones are left out here and the result has one x per
  // digit shown.
  static std::vector<float> Xs(const Pax::LLabelAtlas& label) {
    std::vector<float> xs;
    for (const auto& s : label.slots()) {
      if (s.isUse) xs.push_back(s.node->LocalPosition().x);
    }
    return xs;
  }

  std::map<std::string, std::vector<AssetPtr>> atlases_;
  int loads_ = 0;
};

TEST_F(Atlases, CentredDigitsAndSkippedCharacters) {
  Sprites("ui/atlas/digits.png", {"num_0", "num_1", "num_2", "other_1"});
  auto& label = Label("120", Pax::LLabelAtlas::TextAlign::Center);
  label.reload();
  // Three 20-wide digits with 2 between them take 3 * 20 + 2 * 2 = 64, so the first starts at -32
  // and the next ones follow in steps of 22.
  EXPECT_EQ(Xs(label), (std::vector<float>{-32, -10, 12}));
  EXPECT_EQ(RectOf(label.sceneObject()).Size(), (Vector2{64, 30}));
  EXPECT_EQ(RectOf(label.sceneObject()).Pivot(), (Vector2{0.5f, 0}));
  EXPECT_EQ(label.sprites.size(), 3u) << "only the prefix's sprites";
  label.align = Pax::LLabelAtlas::TextAlign::Left;
  label.text = "1a2";
  label.reload();
  // "a" has no sprite and takes no room, not even the spacing: "2" sits at 20 + 2 = 22 and the
  // width is 42.
  EXPECT_EQ(Xs(label), (std::vector<float>{0, 22}));
  EXPECT_EQ(RectOf(label.sceneObject()).Size().x, 42);
  // A shorter text reuses the first slots and hides the rest; the atlas loaded once.
  label.text = "0";
  label.reload();
  EXPECT_EQ(label.slots().size(), 3u);
  EXPECT_FALSE(label.slots()[1].node->ActiveSelf());
  EXPECT_EQ(loads_, 1);
  // A character beyond 16 bits has no sprite name: skipped like a missing one.
  label.text = "1\xf0\x9f\x98\x80" "2";
  // The literal above is cut before "2" because a hex escape swallows the hex digits that follow
  // it.
  label.reload();
  EXPECT_EQ(Xs(label), (std::vector<float>{0, 22}));
}

TEST_F(Atlases, MovieClipFramesRateAndRewind) {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back((i < 10 ? "fx0" : "fx") + std::to_string(i));
  names.push_back("fx14");
  Sprites("ui/fx", names);
  auto& object = Ui("Clip", nullptr);
  auto& image = object.AddComponent<Image>();
  auto& clip = object.AddComponent<Pax::LMovieClip>();
  clip.path = "ui/fx/fx.png";
  clip.isPlayOnwake = true;
  Frame();
  EXPECT_EQ(clip.frameCount(), 12) << "fx13 is missing: fx14 is not a frame";
  ASSERT_TRUE(image.sprite);
  EXPECT_EQ(image.sprite->name, "fx01");
  // At 15 fps and 60 frames a second, each picture shows for at least four frames, in order.
  std::vector<std::pair<std::string, int>> shown{{"fx01", 1}};
  // A picture lasts 1/15 s, four frames of 1/60 s. Even at five frames apiece, 40 frames reach at
  // least eight pictures.
  for (int i = 0; i < 40; ++i) {
    Frame();
    if (image.sprite->name == shown.back().first) {
      ++shown.back().second;
    } else {
      shown.emplace_back(image.sprite->name, 1);
    }
  }
  ASSERT_GE(shown.size(), 8u);
  // The last picture is left out, as the loop may have ended in the middle of it.
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
    EXPECT_EQ(shown[i].first, names[i]);
    EXPECT_GE(shown[i].second, 4) << shown[i].first;
    EXPECT_LE(shown[i].second, 5) << shown[i].first;
  }
  clip.stop();
  clip.play();
  Frame();
  EXPECT_EQ(image.sprite->name, "fx01") << "stop rewinds";
  clip.fps = 0;
  Frame(30);
  EXPECT_EQ(image.sprite->name, "fx01") << "no rate holds the frame";
}

}  // namespace
}  // namespace RichTests
