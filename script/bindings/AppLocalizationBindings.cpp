// Localization as the scripts see it: LocalizationManager.Instance() with its lookups and public
// fields (fonts as UiAsset values: a name and the UI layer's asset), and the label, image and
// drop-down components. A drop-down remembers a key list by the Lua table given: adding the same
// table twice remembers it once, as adding the same list object does.
#include <memory>

#include "app/localization/LocalizationManager.h"
#include "app/localization/LocalizationUtils.h"
#include "script/bindings/AppBindings.h"
#include "script/lua/LuaClass.h"

namespace Script {
// Placed ahead of all binding code that uses UiAsset, because a template must not be specialised
// after it has already been instantiated for that type.
template <>
inline constexpr bool kBoxedValue<App::UiAsset> = true;
}  // namespace Script

namespace Script {

namespace {

using App::LocalizationManager;
using App::LocalizationUtils;
using App::LocalizationUtilsBase;
using App::LocalizationUtilsDropDown;

LocalizationManager* ManagerInstance() { return &LocalizationManager::Instance(); }
std::string GetString(LocalizationManager& m, std::string key, std::optional<std::string> language) {
  return m.GetString(key, language.value_or("0"));
}
std::string ImagePath(LocalizationManager& m, std::string name) { return m.GetImagePath(name); }
std::vector<std::string> SupportLanguages(LocalizationManager& m) { return m.GetSupportLanguages(); }
// The name is a static constant, but a property getter is called with the object, hence the unused
// parameter.
std::string DefaultLanguage(LocalizationManager&) { return std::string(LocalizationManager::strDefaultLocalizationName); }
std::string AssetName(const App::UiAsset& a) { return a.name; }
bool AssetPresent(const App::UiAsset& a) { return static_cast<bool>(a); }

std::string TextKey(LocalizationUtils& u) { return u.strTextKey; }
// Goes through the StrTextKey method, while the script property strTextKey writes the field
// directly. The two names differ only in the case of the first letter, and only this one runs the
// method's code; the key list below has the same pair.
void SetTextKey(LocalizationUtils& u, std::string key) { u.StrTextKey(std::move(key)); }
std::vector<std::string> TextKeys(LocalizationUtils& u) { return u.strTextKeylist; }
void SetTextKeys(LocalizationUtils& u, std::vector<std::string> keys) { u.StrTextKeylist(std::move(keys)); }

// The key lists a drop-down was given, by the Lua table they came from (weak keys).
struct KeyListHolder {
  LocalizationUtilsDropDown::KeyList list;
};
void PushKeyListBook(lua_State* L) {
  // The address of this variable is the registry key, not its value, so it cannot collide with
  // string or integer keys.
  static const char kBookKey = 0;
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kBookKey) == LUA_TTABLE) return;
  // lua_rawgetp pushes a value even when nothing is stored, so the nil has to go before the new
  // table is built.
  lua_pop(L, 1);
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  // With weak keys an entry disappears once the script's own key table is collected; strong keys
  // would keep alive every list ever passed.
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  // The registry takes this copy, and the original stays on the stack as the result for the
  // caller.
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kBookKey);
}
int AddOption(lua_State* L) {
  auto& dropdown = GetObjectRef<LocalizationUtilsDropDown>(L, 1);
  if (!lua_istable(L, 2)) throw LuaException("AddOption: a list of keys expected");
  // Drops extra arguments so that the fixed indices below hold: 1 is the drop-down, 2 the key
  // table, 3 the book and 4 the entry found for that table, or nil.
  lua_settop(L, 2);
  PushKeyListBook(L);
  lua_pushvalue(L, 2);
  lua_rawget(L, 3);
  LocalizationUtilsDropDown::KeyList list;
  // A table seen before yields the same shared list, which is what lets the drop-down recognise
  // it. Its keys were copied the first time, so later changes to the Lua table are not picked up.
  if (auto* known = ToObject<KeyListHolder>(L, 4)) {
    list = known->list;
  } else {
    auto made = std::make_unique<KeyListHolder>();
    made->list = std::make_shared<const std::vector<std::string>>(Stack<std::vector<std::string>>::Get(L, 2));
    // Copied out before made is moved into its box below, after which made is null.
    list = made->list;
    lua_pushvalue(L, 2);
    PushOwned(L, std::move(made));
    lua_rawset(L, 3);
  }
  lua_settop(L, 2);
  dropdown.AddOption(list);
  return 0;
}
int Options(lua_State* L) {
  auto& dropdown = GetObjectRef<LocalizationUtilsDropDown>(L, 1);
  lua_createtable(L, static_cast<int>(dropdown.options.size()), 0);
  lua_Integer n = 0;
  for (const auto& list : dropdown.options) {
    // A null list becomes an empty table, so the positions still match the drop-down's own. These
    // tables are new on each read: passing one back to AddOption counts as a different list.
    Stack<std::vector<std::string>>::Push(L, list ? *list : std::vector<std::string>());
    lua_rawseti(L, -2, ++n);
  }
  return 1;
}

}  // namespace

void BindAppLocalization(lua_State* L) {
  LuaClass<App::UiAsset>(L, "UiAsset")
      .Property("name", Function<&AssetName>)
      .Method("IsLoaded", Function<&AssetPresent>);
  LuaClass<LocalizationManager>(L, "LocalizationManager")
      .Static("Instance", Function<&ManagerInstance>)
      .Method("GetString", Function<&GetString>)
      .Method("SelectLanguage", Function<&LocalizationManager::SelectLanguage>)
      .Method("ResetFont", Function<&LocalizationManager::ResetFont>)
      .Method("GetSupportLanguages", Function<&SupportLanguages>)
      .Method("GetImagePath", Function<&ImagePath>)
      .Property("strLocalizationName", Getter<&LocalizationManager::strLocalizationName>,
                Setter<&LocalizationManager::strLocalizationName>)
      .Property("strDefaultLocalizationName", Function<&DefaultLanguage>)
      .Property("defaultFont", Getter<&LocalizationManager::defaultFont>, Setter<&LocalizationManager::defaultFont>)
      .Property("systemFont", Getter<&LocalizationManager::systemFont>, Setter<&LocalizationManager::systemFont>)
      .Property("defaultFontStyle", Getter<&LocalizationManager::defaultFontStyle>,
                Setter<&LocalizationManager::defaultFontStyle>)
      .Property("lsSpportLanguages", Function<&SupportLanguages>);

  // Bound without members: scripts have nothing to call on it, but AddOption needs the type for
  // PushOwned and ToObject.
  LuaClass<KeyListHolder>(L, "LocalizationKeyList");
  LuaClass<LocalizationUtilsBase>(L, "LocalizationUtilsBase").Method("Translate", Function<&LocalizationUtilsBase::Translate>);
  LuaClass<LocalizationUtils, LocalizationUtilsBase>(L, "LocalizationUtils")
      .Property("isNotCNUseDefaultFont", Getter<&LocalizationUtils::isNotCNUseDefaultFont>,
                Setter<&LocalizationUtils::isNotCNUseDefaultFont>)
      .Property("strTextKey", Getter<&LocalizationUtils::strTextKey>, Setter<&LocalizationUtils::strTextKey>)
      .Property("strImageKey", Getter<&LocalizationUtils::strImageKey>, Setter<&LocalizationUtils::strImageKey>)
      .Property("systemFont", Getter<&LocalizationUtils::systemFont>, Setter<&LocalizationUtils::systemFont>)
      .Property("oriFontName", Getter<&LocalizationUtils::oriFontName>, Setter<&LocalizationUtils::oriFontName>)
      .Property("oriFontSize", Getter<&LocalizationUtils::oriFontSize>, Setter<&LocalizationUtils::oriFontSize>)
      .Property("strTextKeylist", Getter<&LocalizationUtils::strTextKeylist>, Setter<&LocalizationUtils::strTextKeylist>)
      .Property("StrTextKey", Function<&TextKey>, Function<&SetTextKey>)
      .Property("StrTextKeylist", Function<&TextKeys>, Function<&SetTextKeys>)
      .Method("ReloadFont", Function<&LocalizationUtils::ReloadFont>)
      .Method("ReloadText", Function<&LocalizationUtils::ReloadText>)
      .Method("ReloadImage", Function<&LocalizationUtils::ReloadImage>);
  // ClearOptions leaves the key list book alone, so adding a table again after clearing reuses the
  // list made from it earlier.
  LuaClass<LocalizationUtilsDropDown, LocalizationUtilsBase>(L, "LocalizationUtilsDropDown")
      .Method("AddOption", Guarded<AddOption>)
      .Method("ClearOptions", Function<&LocalizationUtilsDropDown::ClearOptions>)
      .Property("options", Guarded<Options>);
}

}  // namespace Script
