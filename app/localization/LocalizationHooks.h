#pragma once
// What localization needs of the UI layer and the asset packs, as small interfaces that the lead
// module installs: the label, image and drop-down on a scene object, and font and sprite loads.
// Fonts and sprites are opaque here: a name and the asset the UI layer gave.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/SceneObject.h"

namespace App {

// A font or sprite asset of the UI layer: its name and the asset itself (null when none).
struct UiAsset {
  std::string name;
  std::shared_ptr<const void> asset;
  explicit operator bool() const { return asset != nullptr; }
  friend bool operator==(const UiAsset& a, const UiAsset& b) { return a.asset == b.asset; }
};

// The text label of a scene object.
class ILocalizedLabel {
 public:
  virtual ~ILocalizedLabel() = default;
  virtual UiAsset Font() const = 0;  // empty when the label has none
  virtual void SetFont(const UiAsset& font) = 0;
  virtual int FontSize() const = 0;
  virtual void SetFontSize(int size) = 0;
  virtual void SetText(std::string text) = 0;
};

// The image of a scene object.
class ILocalizedImage {
 public:
  virtual ~ILocalizedImage() = default;
  virtual UiAsset Sprite() const = 0;  // empty when it shows none
  virtual void SetSprite(const UiAsset& sprite) = 0;
};

// The drop-down list of a scene object.
class ILocalizedDropdown {
 public:
  virtual ~ILocalizedDropdown() = default;
  virtual void ClearOptions() = 0;
  virtual void AddOption(std::string text) = 0;
  virtual void RefreshShownValue() = 0;
};

struct LocalizationHooks {
  // The object's label, image or drop-down; null when it has none. Stand-ins: none.
  std::function<std::unique_ptr<ILocalizedLabel>(Engine::SceneObject&)> findLabel;
  std::function<std::unique_ptr<ILocalizedImage>(Engine::SceneObject&)> findImage;
  std::function<std::unique_ptr<ILocalizedDropdown>(Engine::SceneObject&)> findDropdown;
  // The asset-pack manager's synchronous loads; empty when the path gives no font or sprite.
  std::function<UiAsset(std::string_view assetPath)> loadFont;
  std::function<UiAsset(std::string_view assetPath)> loadSprite;
};

// The hooks in use; an empty member acts as its stand-in.
LocalizationHooks& LocalizationHooksInUse();

}  // namespace App
