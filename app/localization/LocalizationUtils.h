#pragma once
// Components that translate a label, an image or a drop-down when enabled and whenever the
// language changes (LocalizationManager::SelectLanguage). They find the label, image or drop-down
// of their object through the localization hooks, on first need.
#include <memory>
#include <string>
#include <vector>

#include "app/localization/LocalizationHooks.h"
#include "engine/Component.h"

namespace App {

class LocalizationUtilsBase : public Engine::Component {
 public:
  // Registers with the manager, then translates.
  void OnEnable() override;
  void OnDisable() override;
  virtual void Translate() {}
};

class LocalizationUtils : public LocalizationUtilsBase {
 public:
  static constexpr const char* kNoKey = "-9999";

  void OnCreate() override;
  void Translate() override;

  // Store the key (list) and reload the text at once.
  void StrTextKey(std::string key);
  void StrTextKeylist(std::vector<std::string> keys);

  void ReloadFont();
  void ReloadText();
  void ReloadImage();

  bool isNotCNUseDefaultFont = false;
  std::string strTextKey = kNoKey;
  std::string strImageKey = kNoKey;
  UiAsset systemFont;  // for the scripts; not used here
  std::string oriFontName = "0";
  int oriFontSize = 0;
  std::vector<std::string> strTextKeylist;

  ILocalizedLabel* text();
  ILocalizedImage* image();

 private:
  std::unique_ptr<ILocalizedLabel> text_;
  std::unique_ptr<ILocalizedImage> image_;
};

class LocalizationUtilsDropDown : public LocalizationUtilsBase {
 public:
  using KeyList = std::shared_ptr<const std::vector<std::string>>;

  // Remembers the list (unless this very list is held), then adds its translated option.
  void AddOption(const KeyList& keyList);
  void ClearOptions();
  void Translate() override;

  std::vector<KeyList> options;
  ILocalizedDropdown* Dropdown();

 private:
  void Append(const KeyList& keyList);
  std::unique_ptr<ILocalizedDropdown> dropdown_;
};

}  // namespace App
