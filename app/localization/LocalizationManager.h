#pragma once
// The language table ("jsondata/basedata/language.json") and the current language, its font and
// its pictures. The table is one JSON object of entries {"index": ..., "key": text or number,
// "<language>": text, ...}; the first entry with a language member fixes the supported list, the
// first entry of a key wins. GetString falls back from a missing language to "English", then
// "Chinese", then the key; a missing key gives the key. Made on first use (it throws to that first
// caller when the table is missing or an entry has no "key"); main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/localization/LocalizationHooks.h"
#include "engine/Handle.h"

namespace App {

class LocalizationUtilsBase;

class LocalizationManager {
 public:
  static constexpr std::string_view kTablePath = "jsondata/basedata/language.json";
  static constexpr std::string_view kStoreKey = "LANGUAGE_SELECT";

  static LocalizationManager& Instance();
  static bool Exists();
  static void ResetForTests();  // forgets the instance (the next Instance reads the table again)

  // The manager of a table text, with the current language given (for tests and tools).
  LocalizationManager(std::string_view tableJson, std::string language);

  // language "0": the current one.
  std::string GetString(std::string_view key, std::string_view language = "0") const;
  // Sets the language, resets the font and translates every registered component in order. The
  // choice is not stored (the scripts write "LANGUAGE_SELECT").
  void SelectLanguage(std::string language);
  void ResetFont();
  const std::vector<std::string>& GetSupportLanguages() const { return lsSpportLanguages; }
  // "ui/images/language/<current>/<name>" when the path map knows it, else the "Chinese" folder's.
  std::string GetImagePath(std::string_view imageName) const;

  const std::string& Language() const { return strLocalizationName; }

  std::string strLocalizationName = "Chinese";
  static constexpr std::string_view strDefaultLocalizationName = "Chinese";
  UiAsset defaultFont;
  UiAsset systemFont;
  int defaultFontStyle = 0;
  std::vector<std::string> lsSpportLanguages;

  // Registration of enabled components (their base hooks call these).
  void Register(LocalizationUtilsBase& component);
  void Unregister(LocalizationUtilsBase& component);
  std::size_t RegisteredCount() const { return lsLocalizationUtils.size(); }

 private:
  struct Entry {
    std::vector<std::pair<int, std::string>> texts;  // (language index, text)
    const std::string* Find(int language) const;
  };
  int LanguageIndex(std::string_view name) const;  // -1 when no entry has it

  std::vector<std::string> languages_;  // every language name seen, by index
  std::unordered_map<std::string, int> languageIndex_;
  std::unordered_map<std::string, Entry> dicLanguage;
  std::vector<Engine::Handle<LocalizationUtilsBase>> lsLocalizationUtils;
};

}  // namespace App
