/*
 * Loads the language table into memory and answers text, font and picture lookups for the current
 * language. Instance builds the single manager on demand from the table asset and the stored
 * choice. Components register while enabled, and a language change walks them so that each one
 * pulls its new texts and assets from here. The manager holds only handles to them, so it does not
 * keep them alive.
 */
#include "app/localization/LocalizationManager.h"

#include <algorithm>
#include <stdexcept>

#include "app/AppHooks.h"
#include "app/format/Format.h"
#include "app/localization/LocalizationUtils.h"
#include "engine/Runtime.h"
#include "json/Json.h"

namespace App {
namespace {

// Owns the single instance; it stays null until a manager has been built completely, so after a
// failed load the next Instance call tries again.
std::unique_ptr<LocalizationManager>& Held() {
  static std::unique_ptr<LocalizationManager> instance;
  return instance;
}

// The text form of a key or a language text: a string unchanged, a number as its decimal text.
std::string TextOf(const Json::Node& node) {
  const Json::Value& v = node.value();
  if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
  // Integers are tested before general numbers so that they stay exact; the key 1001 and the key
  // "1001" end up as the same text.
  if (v.IsInt64()) return std::to_string(v.GetInt64());
  if (v.IsUint64()) return std::to_string(v.GetUint64());
  if (v.IsNumber()) return ToText(v.GetDouble());
  if (v.IsBool()) return v.GetBool() ? "True" : "False";
  return Json::Write(v);
}

}  // namespace

LocalizationHooks& LocalizationHooksInUse() {
  static LocalizationHooks hooks;
  // Runs on every access, so a hook that was cleared is filled again the next time the hooks are
  // fetched.
  if (!hooks.findLabel) hooks.findLabel = [](Engine::SceneObject&) { return std::unique_ptr<ILocalizedLabel>(); };
  if (!hooks.findImage) hooks.findImage = [](Engine::SceneObject&) { return std::unique_ptr<ILocalizedImage>(); };
  if (!hooks.findDropdown) hooks.findDropdown = [](Engine::SceneObject&) { return std::unique_ptr<ILocalizedDropdown>(); };
  if (!hooks.loadFont) hooks.loadFont = [](std::string_view) { return UiAsset{}; };
  if (!hooks.loadSprite) hooks.loadSprite = [](std::string_view) { return UiAsset{}; };
  return hooks;
}

LocalizationManager& LocalizationManager::Instance() {
  if (!Held()) {
    std::optional<std::string> table = Hooks().loadTextAsset(kTablePath);
    if (!table) throw std::runtime_error("the language table " + std::string(kTablePath) + " is missing");
    std::string language = "Chinese";
    if (Engine::Runtime::Exists()) {
      // "0" is the default that stands for no stored choice, which leaves "Chinese".
      std::string stored = Engine::Runtime::Current().store().GetString(kStoreKey, "0");
      if (stored != "0") language = stored;
    }
    Held() = std::make_unique<LocalizationManager>(*table, language);
  }
  return *Held();
}

bool LocalizationManager::Exists() { return Held() != nullptr; }
void LocalizationManager::ResetForTests() { Held().reset(); }

LocalizationManager::LocalizationManager(std::string_view tableJson, std::string language)
    : strLocalizationName(language == "ChineseSimplified" ? "Chinese" : std::move(language)) {
  Json::Document document = Json::Parse(tableJson, kTablePath);
  Json::Node root(document, kTablePath);
  dicLanguage.reserve(root.Size());
  root.ForEachMember([&](std::string_view, const Json::Node& entry) {
    std::string key = TextOf(entry.Require("key"));
    // Taken once before the members are read, because the list grows inside the loop; otherwise
    // only the first language of the entry would be listed.
    bool fixList = lsSpportLanguages.empty();
    Entry parsed;
    entry.ForEachMember([&](std::string_view name, const Json::Node& value) {
      if (name == "index" || name == "key") return;
      if (fixList) lsSpportLanguages.emplace_back(name);
      // Numbers follow first appearance, 0, 1, 2 and so on, across all entries. Both containers
      // grow together, so languages_[n] is the name that maps to n.
      auto [it, added] = languageIndex_.try_emplace(std::string(name), static_cast<int>(languages_.size()));
      if (added) languages_.emplace_back(name);
      parsed.texts.emplace_back(it->second, TextOf(value));
    });
    dicLanguage.try_emplace(std::move(key), std::move(parsed));  // the first entry of a key wins
  });
}

const std::string* LocalizationManager::Entry::Find(int language) const {
  for (const auto& [index, text] : texts)
    if (index == language) return &text;
  return nullptr;
}

int LocalizationManager::LanguageIndex(std::string_view name) const {
  auto it = languageIndex_.find(std::string(name));
  // Numbers start at 0, so -1 matches no stored text and an unknown language simply falls through
  // to the next fallback.
  return it == languageIndex_.end() ? -1 : it->second;
}

std::string LocalizationManager::GetString(std::string_view key, std::string_view language) const {
  if (language == "0") language = strLocalizationName;
  auto it = dicLanguage.find(std::string(key));
  if (it == dicLanguage.end()) return std::string(key);
  const Entry& entry = it->second;
  // An empty text that is present counts as found; only an absent one leads to the fallbacks.
  if (const std::string* text = entry.Find(LanguageIndex(language))) return *text;
  if (const std::string* text = entry.Find(LanguageIndex("English"))) return *text;
  if (const std::string* text = entry.Find(LanguageIndex("Chinese"))) return *text;
  return std::string(key);
}

// The order matters: Translate reads the current language and defaultFont, so both must be set
// before the walk. Handles are resolved one at a time, so a component destroyed by an earlier
// one's Translate is skipped.
void LocalizationManager::SelectLanguage(std::string language) {
  strLocalizationName = std::move(language);
  ResetFont();
  // Translating may enable or disable components: walk the list of this moment.
  std::vector<Engine::Handle<LocalizationUtilsBase>> components = lsLocalizationUtils;
  for (auto& handle : components)
    if (LocalizationUtilsBase* component = handle.Get()) component->Translate();
}

void LocalizationManager::ResetFont() {
  // The languages without a font of their own share systemFont, which is used as it stands and not
  // loaded here.
  if (strLocalizationName == "ChineseTraditional")
    defaultFont = LocalizationHooksInUse().loadFont("ui/fonts/wbz.ttf");
  else if (strLocalizationName == "Chinese")
    defaultFont = LocalizationHooksInUse().loadFont("ui/fonts/yrd.TTF");
  else
    defaultFont = systemFont;
}

std::string LocalizationManager::GetImagePath(std::string_view imageName) const {
  std::string path = "ui/images/language/" + strLocalizationName + "/" + std::string(imageName);
  // For "English" and "logo.png" this asks for ui/images/language/English/logo.png; the fallback
  // path is returned without being looked up.
  if (Hooks().mapAssetPath(path)) return path;
  return "ui/images/language/Chinese/" + std::string(imageName);
}

void LocalizationManager::Register(LocalizationUtilsBase& component) { lsLocalizationUtils.emplace_back(component); }

// Removes one matching handle and keeps the order of the others, which is the order of
// translation.
void LocalizationManager::Unregister(LocalizationUtilsBase& component) {
  auto it = std::find_if(lsLocalizationUtils.begin(), lsLocalizationUtils.end(),
                         [&](const auto& handle) { return handle.Get() == &component; });
  if (it != lsLocalizationUtils.end()) lsLocalizationUtils.erase(it);
  // Handles of destroyed components read as null: drop them too.
  std::erase_if(lsLocalizationUtils, [](const auto& handle) { return !handle; });
}

}  // namespace App
