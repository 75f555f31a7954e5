#pragma once
// The localization service's view of the UI layer: a label, image or drop-down found on a scene
// object (engine/ui's Text, Image and Dropdown), and fonts and sprites loaded from the asset packs.
// Its opaque assets hold the UI layer's own objects: a font asset is a const Engine::UI::Font, a
// sprite asset a const Engine::UI::Sprite, so a font taken from a label goes back onto another.
#include <memory>
#include <string_view>

#include "app/localization/LocalizationHooks.h"
#include "engine/ui/Font.h"

namespace Launch {

std::unique_ptr<App::ILocalizedLabel> FindLabel(Engine::SceneObject& object);
std::unique_ptr<App::ILocalizedImage> FindImage(Engine::SceneObject& object);
std::unique_ptr<App::ILocalizedDropdown> FindDropdown(Engine::SceneObject& object);

// The font at a package path, read by FreeType from the pack's font and named after its file
// ("ui/fonts/wbz.ttf" -> "wbz"); empty when the path gives no font (or one FreeType cannot read:
// logged as an assets error).
App::UiAsset LoadFont(std::string_view assetPath);
// The sprite at a package path; empty when the path gives no sprite.
App::UiAsset LoadSprite(std::string_view assetPath);
// The UI font an asset of LoadFont (or of a label) holds; null for an empty asset.
std::shared_ptr<const Engine::UI::Font> FontOf(const App::UiAsset& asset);

// Installs the five above into App::LocalizationHooksInUse() and FontOf as the rich text's
// localized-font hook.
void InstallUiLocalization();
void UninstallUiLocalization();

}  // namespace Launch
