/*
 * Keeps the label, image or drop-down of a scene object in the current language. Enabling
 * registers the component with the manager and translates it at once, and later language changes
 * call Translate again. Keys and the original font data are kept in the component, so each
 * translation starts from them and not from the text shown before.
 */
#include "app/localization/LocalizationUtils.h"

#include <algorithm>

#include "app/localization/LocalizationManager.h"

namespace App {
namespace {

std::string Joined(const std::vector<std::string>& keys) {
  std::string text;
  // The texts are joined without a separator, so any spacing must come from the table.
  for (const auto& key : keys) text += LocalizationManager::Instance().GetString(key, "0");
  return text;
}

}  // namespace

void LocalizationUtilsBase::OnEnable() {
  LocalizationManager::Instance().Register(*this);
  Translate();
}

void LocalizationUtilsBase::OnDisable() {
  // The check keeps a late disable from building a new manager and reading the table just to
  // unregister.
  if (LocalizationManager::Exists()) LocalizationManager::Instance().Unregister(*this);
}

ILocalizedLabel* LocalizationUtils::text() {
  // A found label is kept; when there is none, each call searches again.
  if (!text_) text_ = LocalizationHooksInUse().findLabel(sceneObject());
  return text_.get();
}

ILocalizedImage* LocalizationUtils::image() {
  if (!image_) image_ = LocalizationHooksInUse().findImage(sceneObject());
  return image_.get();
}

void LocalizationUtils::OnCreate() {
  LocalizationManager& manager = LocalizationManager::Instance();
  ILocalizedLabel* label = text();
  if (label) {
    UiAsset font = label->Font();
    // The originals must be read before SetFont below changes the label. Values other than 0 and
    // "0" are already set and stay.
    if (oriFontSize == 0) oriFontSize = label->FontSize();
    if (oriFontName == "0" && font) oriFontName = font.name;
  }
  bool chinese = manager.Language() == "Chinese";
  if (!chinese && manager.defaultFont && label && oriFontName == "yrd") label->SetFont(manager.defaultFont);
  if (isNotCNUseDefaultFont && !chinese && label) label->SetFont(manager.systemFont);
  image();
}

void LocalizationUtils::Translate() {
  ReloadFont();
  ReloadText();
  ReloadImage();
}

void LocalizationUtils::StrTextKey(std::string key) {
  strTextKey = std::move(key);
  ReloadText();
}

void LocalizationUtils::StrTextKeylist(std::vector<std::string> keys) {
  strTextKeylist = std::move(keys);
  ReloadText();
}

void LocalizationUtils::ReloadFont() {
  LocalizationManager& manager = LocalizationManager::Instance();
  // Without a default font the label's font and size both stay untouched.
  if (!manager.defaultFont) return;
  ILocalizedLabel* label = text();
  if (!label || !label->Font()) return;
  if (oriFontName == "yrd" && label->Font().name != manager.defaultFont.name) label->SetFont(manager.defaultFont);
  // Comes second so that the system font wins over the default font when both conditions hold.
  if (isNotCNUseDefaultFont && manager.Language() != "Chinese") label->SetFont(manager.systemFont);
  // Counts from the original size, so repeated translations do not shrink the text: 24 becomes 20
  // in Japanese and 24 again afterwards.
  label->SetFontSize(manager.Language() == "Japanese" ? oriFontSize - 4 : oriFontSize);
}

void LocalizationUtils::ReloadText() {
  ILocalizedLabel* label = text();
  if (!label) return;
  // A key list takes precedence over the single key; with neither, the label keeps its text.
  if (!strTextKeylist.empty()) label->SetText(Joined(strTextKeylist));
  else if (strTextKey != kNoKey) label->SetText(LocalizationManager::Instance().GetString(strTextKey, "0"));
}

void LocalizationUtils::ReloadImage() {
  if (strImageKey == kNoKey) return;
  ILocalizedImage* picture = image();
  if (!picture) return;
  UiAsset sprite = picture->Sprite();
  if (!sprite) return;
  // The key only switches the replacement on; the file name comes from the sprite now shown.
  std::string path = LocalizationManager::Instance().GetImagePath(sprite.name + ".png");
  picture->SetSprite(LocalizationHooksInUse().loadSprite(path));
}

ILocalizedDropdown* LocalizationUtilsDropDown::Dropdown() {
  if (!dropdown_) dropdown_ = LocalizationHooksInUse().findDropdown(sceneObject());
  return dropdown_.get();
}

void LocalizationUtilsDropDown::Append(const KeyList& keyList) {
  if (ILocalizedDropdown* dropdown = Dropdown()) dropdown->AddOption(keyList ? Joined(*keyList) : std::string());
}

void LocalizationUtilsDropDown::AddOption(const KeyList& keyList) {
  if (std::find(options.begin(), options.end(), keyList) == options.end()) options.push_back(keyList);
  Append(keyList);
}

void LocalizationUtilsDropDown::ClearOptions() {
  options.clear();
  if (ILocalizedDropdown* dropdown = Dropdown()) dropdown->ClearOptions();
}

void LocalizationUtilsDropDown::Translate() {
  ILocalizedDropdown* dropdown = Dropdown();
  // Clears only the control, since the component's own ClearOptions would also drop the keys
  // needed below. With no stored keys, the control's entries are left alone.
  if (!options.empty() && dropdown) dropdown->ClearOptions();
  for (const KeyList& list : options) Append(list);
  if (dropdown) dropdown->RefreshShownValue();
}

}  // namespace App
