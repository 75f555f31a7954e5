/*
 * Lets the localization service read and change UI components without knowing their types. The
 * Find functions wrap a component in an adapter that the caller owns, and the Load functions turn
 * pack assets into UiAsset values, each a name with an opaque shared pointer. FontOf and SetSprite
 * cast that pointer back unchecked, so an asset must reach a setter of its own kind.
 * InstallUiLocalization puts the Find and Load functions into the service's hooks and FontOf into
 * the rich text.
 */
#include "launch/UiLocalization.h"

#include <exception>
#include <filesystem>
#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/AssetsLog.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/packs/Asset.h"
#include "engine/ui/FreeTypeFont.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "ui/rich/LRichText.h"
#include "ui/rich/RichSprites.h"

namespace Launch {

namespace {

namespace UI = Engine::UI;

// Each adapter keeps a handle, so a destroyed component reads as absent instead of dangling.
class Label final : public App::ILocalizedLabel {
 public:
  explicit Label(UI::Text& text) : text_(text) {}
  App::UiAsset Font() const override {
    UI::Text* t = text_.Get();
    if (!t || !t->font) return {};
    // Shares ownership of the font, so the asset stays usable after the label is destroyed.
    return {t->font->Name(), t->font};
  }
  void SetFont(const App::UiAsset& font) override {
    if (UI::Text* t = text_.Get()) {
      // An empty asset leaves the present font in place, so a failed font load does not blank the
      // label.
      if (auto f = FontOf(font)) t->font = std::move(f);
    }
  }
  // A label that no longer exists reads as size 0.
  int FontSize() const override { return text_.Get() ? text_.Get()->fontSize : 0; }
  void SetFontSize(int size) override {
    if (UI::Text* t = text_.Get()) t->fontSize = size;
  }
  void SetText(std::string text) override {
    if (UI::Text* t = text_.Get()) t->SetText(std::move(text));
  }

 private:
  Engine::Handle<UI::Text> text_;
};

class Picture final : public App::ILocalizedImage {
 public:
  explicit Picture(UI::Image& image) : image_(image) {}
  App::UiAsset Sprite() const override {
    UI::Image* i = image_.Get();
    if (!i || !i->sprite) return {};
    return {i->sprite->name, i->sprite};
  }
  void SetSprite(const App::UiAsset& sprite) override {
    // Unlike SetFont, an empty asset is written through and clears the picture's sprite.
    if (UI::Image* i = image_.Get()) i->sprite = std::static_pointer_cast<const UI::Sprite>(sprite.asset);
  }

 private:
  Engine::Handle<UI::Image> image_;
};

class DropdownList final : public App::ILocalizedDropdown {
 public:
  explicit DropdownList(UI::Dropdown& dropdown) : dropdown_(dropdown) {}
  void ClearOptions() override {
    if (UI::Dropdown* d = dropdown_.Get()) d->options.clear();
  }
  void AddOption(std::string text) override {
    if (UI::Dropdown* d = dropdown_.Get()) d->options.push_back({std::move(text), nullptr});
  }
  void RefreshShownValue() override {
    if (UI::Dropdown* d = dropdown_.Get()) d->RefreshShownValue();
  }

 private:
  Engine::Handle<UI::Dropdown> dropdown_;
};

}  // namespace

// Null when the object has no Text component, so the caller must test the result; the two
// functions below follow the same rule.
std::unique_ptr<App::ILocalizedLabel> FindLabel(Engine::SceneObject& object) {
  auto* text = object.GetComponent<UI::Text>();
  return text ? std::make_unique<Label>(*text) : nullptr;
}

std::unique_ptr<App::ILocalizedImage> FindImage(Engine::SceneObject& object) {
  auto* image = object.GetComponent<UI::Image>();
  return image ? std::make_unique<Picture>(*image) : nullptr;
}

std::unique_ptr<App::ILocalizedDropdown> FindDropdown(Engine::SceneObject& object) {
  auto* dropdown = object.GetComponent<UI::Dropdown>();
  return dropdown ? std::make_unique<DropdownList>(*dropdown) : nullptr;
}

App::UiAsset LoadFont(std::string_view assetPath) {
  auto asset = Game::AssetBundleManager::Instance().LoadAsset(assetPath, Engine::Packs::AssetType::Font);
  const auto* font = dynamic_cast<const Engine::Packs::Font*>(asset.get());
  // A null asset and an asset of another type both end here.
  if (!font) return {};
  // The font gets its own copy of the bytes, so it does not depend on the pack asset staying
  // loaded. It is held as const UI::Font before it goes into the opaque asset, because that is the
  // exact type FontOf casts back to.
  try {
    // Named after its file, as the scripts and labels name fonts ("wbz", "yrd").
    std::shared_ptr<const UI::Font> ui = std::make_shared<UI::FreeTypeFont>(
        std::filesystem::path(assetPath).stem().string(), UI::FreeTypeFont::Bytes{std::string(font->bytes())});
    return {ui->Name(), ui};
  } catch (const std::exception& e) {
    Game::AssetsLog::Error(e.what(), Game::ErrorType::Assets, false);
    return {};
  }
}

App::UiAsset LoadSprite(std::string_view assetPath) {
  std::shared_ptr<const UI::Sprite> sprite = Pax::LoadRichSprite(assetPath);
  if (!sprite) return {};
  return {sprite->name, sprite};
}

std::shared_ptr<const UI::Font> FontOf(const App::UiAsset& asset) {
  return std::static_pointer_cast<const UI::Font>(asset.asset);
}

void InstallUiLocalization() {
  App::LocalizationHooks& hooks = App::LocalizationHooksInUse();
  hooks.findLabel = FindLabel;
  hooks.findImage = FindImage;
  hooks.findDropdown = FindDropdown;
  hooks.loadFont = LoadFont;
  hooks.loadSprite = LoadSprite;
  Pax::LRichText::FontOfAsset = FontOf;
}

void UninstallUiLocalization() {
  // Replaces the whole hook table, so anything else set there goes too.
  App::LocalizationHooksInUse() = {};
  Pax::LRichText::FontOfAsset = nullptr;
}

}  // namespace Launch
