#pragma once
// A UI runtime (fixed-advance font: a character is half its size wide and its size high) with a
// rich text under the canvas, its pivot at the top-left corner, and sprites the pack manager hands
// out by path without any pack file.
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/packs/Asset.h"
#include "engine/tests/TempFolder.h"
#include "engine/ui/tests/UITest.h"
#include "ui/rich/LRichText.h"

namespace RichTests {

using namespace Engine::UI;
using Pax::LRichText;
using Pax::RichType;

class RichTest : public UITests::UITest {
 protected:
  RichTest() {
    runtime_.application().SetPersistentDataPath(dir_ / "persistent");
    runtime_.application().SetStreamingAssetsPath(dir_ / "streaming");
    auto& m = Game::AssetBundleManager::Instance();
    m.assetsPathMapping = std::make_unique<Game::AssetsPathMapping>();
  }

  LRichText& Rich(int maxLineWidth = 300) {
    Engine::SceneObject& o = Ui("Rich", nullptr, {0, 0}, {maxLineWidth * 1.0f, 100});
    RectOf(o).SetPivot({0, 1});
    auto& rich = o.AddComponent<LRichText>();
    rich.maxLineWidth = maxLineWidth;
    return rich;
  }

  // Assets the pack manager finds by package path (kind: sprite, template, controller...).
  void Asset(const std::string& path, Engine::Packs::AssetPtr asset) {
    mapText_ += "test.assetbundle," + path + "\n";
    auto& m = Game::AssetBundleManager::Instance();
    m.assetsPathMapping = std::make_unique<Game::AssetsPathMapping>();
    m.assetsPathMapping->Initialize(mapText_);
    m.AddAssetCache(path, std::move(asset));
  }
  static std::shared_ptr<Engine::Packs::Sprite> SolidSprite(const std::string& name, int w, int h,
                                                            std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, 255});
    auto tex = std::make_shared<Engine::Packs::Texture2D>(name, w, h, std::move(px));
    return std::make_shared<Engine::Packs::Sprite>(name, tex, Engine::Packs::Rect{0, 0, w, h});
  }

  // The labels' texts of each line of the last layout.
  static std::vector<std::vector<std::string>> Runs(const LRichText& rich) {
    std::vector<std::vector<std::string>> out;
    for (const auto& line : rich.lines()) {
      auto& l = out.emplace_back();
      for (const auto& e : line.renderElements) l.push_back(e.type == RichType::TEXT ? e.strChar : "#");
    }
    return out;
  }
  static Engine::Vector3 At(const Pax::LRenderElement& e) { return e.go->LocalPosition(); }

  EngineTests::TempFolder dir_;
  std::string mapText_;
};

}  // namespace RichTests
