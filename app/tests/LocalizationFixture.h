/*
 * Runs the localization code against plain containers: the table comes from a string, and texts,
 * fonts, sprites and options land in members that a test reads back. The hooks look these members
 * up on each call, so a test changes them to set the scene for the next lookup. The wrappers
 * handed out hold only references, so a recorded state outlives the wrapper that wrote it.
 */
#pragma once
// A runtime with a small language table behind the app hooks, and recording labels, images and
// drop-downs (by object name) behind the localization hooks.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/localization/LocalizationHooks.h"
#include "app/localization/LocalizationManager.h"
#include "app/tests/AppTest.h"

namespace AppTests {

using App::LocalizationManager;
using App::UiAsset;

// Each call makes a new shared pointer, so two assets of one name differ in it; the tests compare
// names.
inline UiAsset Asset(std::string name) {
  return UiAsset{name, std::make_shared<std::string>(name)};
}

struct LabelState {
  UiAsset font;
  int size = 0;
  std::string text;
};

// The reference stays good while more labels are added, because inserting into a std::map does not
// move its elements.
class RecordingLabel : public App::ILocalizedLabel {
 public:
  explicit RecordingLabel(LabelState& s) : s_(s) {}
  UiAsset Font() const override { return s_.font; }
  void SetFont(const UiAsset& font) override { s_.font = font; }
  int FontSize() const override { return s_.size; }
  void SetFontSize(int size) override { s_.size = size; }
  void SetText(std::string text) override { s_.text = std::move(text); }

 private:
  LabelState& s_;
};

class RecordingImage : public App::ILocalizedImage {
 public:
  explicit RecordingImage(UiAsset& sprite) : sprite_(sprite) {}
  UiAsset Sprite() const override { return sprite_; }
  void SetSprite(const UiAsset& sprite) override { sprite_ = sprite; }

 private:
  UiAsset& sprite_;
};

class RecordingDropdown : public App::ILocalizedDropdown {
 public:
  explicit RecordingDropdown(std::vector<std::string>& options) : options_(options) {}
  void ClearOptions() override { options_.clear(); }
  void AddOption(std::string text) override { options_.push_back(std::move(text)); }
  // The marker goes into the same list as the options, so a test sees both that the refresh came
  // and that it came after them.
  void RefreshShownValue() override { options_.push_back("|shown"); }

 private:
  std::vector<std::string>& options_;
};

// The gaps are deliberate cases for the fall-backs: "b" has no Japanese, "jp" has nothing else,
// entry 5 repeats the key "a", and entry 6 has a number as its key.
inline constexpr const char* kTable = R"({
  "1": {"index": 1, "key": "a", "Chinese": "甲", "English": "A", "Japanese": "あ"},
  "2": {"index": 2, "key": "b", "Chinese": "乙", "English": "B"},
  "3": {"index": 3, "key": "x", "Chinese": "中x", "English": "Ex"},
  "4": {"index": 4, "key": "jp", "Japanese": "日本"},
  "5": {"index": 5, "key": "a", "Chinese": "second", "English": "second"},
  "6": {"index": 6, "key": 42, "English": "forty-two", "French": "quarante-deux"}
})";

class LocalizationFixture : public AppTest {
 protected:
  LocalizationFixture() {
    App::ResetHooks();
    LocalizationManager::ResetForTests();
    // Reads table_ at call time: an empty optional plays a table that is missing.
    App::Hooks().loadTextAsset = [this](std::string_view path) -> std::optional<std::string> {
      if (path == LocalizationManager::kTablePath && table_) return *table_;
      return std::nullopt;
    };
    App::Hooks().mapAssetPath = [this](std::string_view path) {
      return std::find(known_.begin(), known_.end(), path) != known_.end();
    };
    auto& hooks = App::LocalizationHooksInUse();
    hooks.findLabel = [this](Engine::SceneObject& o) -> std::unique_ptr<App::ILocalizedLabel> {
      auto it = labels_.find(o.Name());
      return it == labels_.end() ? nullptr : std::make_unique<RecordingLabel>(it->second);
    };
    hooks.findImage = [this](Engine::SceneObject& o) -> std::unique_ptr<App::ILocalizedImage> {
      auto it = images_.find(o.Name());
      return it == images_.end() ? nullptr : std::make_unique<RecordingImage>(it->second);
    };
    // The object's name plays no part here, so all drop-downs of a test share one list.
    hooks.findDropdown = [this](Engine::SceneObject&) { return std::make_unique<RecordingDropdown>(dropdown_); };
    hooks.loadFont = [](std::string_view path) { return Asset(std::string(path == "ui/fonts/yrd.TTF" ? "yrd" : "wbz")); };
    hooks.loadSprite = [](std::string_view path) { return Asset(std::string(path)); };
  }
  // The hooks capture this, so they must be gone before the members they read.
  ~LocalizationFixture() override {
    LocalizationManager::ResetForTests();
    App::LocalizationHooksInUse() = {};
    App::ResetHooks();
  }

  std::optional<std::string> table_ = kTable;
  std::vector<std::string> known_;
  std::map<std::string, LabelState> labels_;
  std::map<std::string, UiAsset> images_;
  std::vector<std::string> dropdown_;
};

}  // namespace AppTests
