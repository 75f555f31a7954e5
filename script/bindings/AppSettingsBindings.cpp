// Settings as the scripts see them: Setting's statics (texts nil while absent; the computed members
// read-only, read anew each time), the settings asset (SettingConfig.Instance() and its lookups,
// read-only) and the build configuration (LGameConfig.GetInstance()).
#include "app/settings/LGameConfig.h"
#include "app/settings/Setting.h"
#include "app/settings/SettingConfig.h"
#include "script/bindings/AppBindings.h"
#include "script/lua/LuaClass.h"

namespace Script {
template <>
inline constexpr bool kBoxedValue<App::PassportUrlData> = true;
template <>
inline constexpr bool kBoxedValue<App::PlatTypeData> = true;
}  // namespace Script

namespace Script {

namespace {

using App::LGameConfig;
using App::Setting;
using App::SettingConfig;

// The asset is bound without setters: the scripts read it only.
SettingConfig* ConfigInstance() { return const_cast<SettingConfig*>(&SettingConfig::Instance()); }
std::string ConfigPackageName(const SettingConfig& c) { return c.EDITOR_PACKAGENAME; }
int ConfigVersion(const SettingConfig& c) { return c.APPLICATION_VER; }
std::vector<App::PassportUrlData> ConfigPassports(const SettingConfig& c) { return c.PASSPORT_URL; }
std::vector<App::PlatTypeData> ConfigPlatTypes(const SettingConfig& c) { return c.DEFAULT_SERVER_PLAT_TYPE; }
std::string PassportChannel(const App::PassportUrlData& d) { return d.channelName; }
std::string PassportUrl(const App::PassportUrlData& d) { return d.url; }
std::string PlatChannel(const App::PlatTypeData& d) { return d.channelName; }
int PlatServer(const App::PlatTypeData& d) { return d.server; }

// The computed members refuse assignment (the class table would otherwise keep the assigned value
// as a plain field that hides the computed one from then on).
template <const char* Name>
int ReadOnlyNamed(lua_State*) {
  throw LuaException(std::string("Setting.") + Name + " is computed and cannot be set");
}
constexpr char kPassport[] = "PASSPORT_URL", kPlatType[] = "DEFAULT_SERVER_PLAT_TYPE", kVersion[] = "APPLICATION_VER",
               kChannel[] = "ChannelID", kPackage[] = "EDITOR_PACKAGENAME";

std::string PersistentPath(LGameConfig& c) { return c.PersistentAssetsPath(); }
std::string StreamingPath(LGameConfig& c) { return c.StreamingAssetsPath(); }
std::string CachingPath(LGameConfig& c) { return c.CachingAssetsPath(); }
std::string LoadUrl(LGameConfig& c, std::string name) { return c.GetLoadUrl(name); }
std::string LoadUrlForDir(LGameConfig& c, std::string name) { return c.GetLoadUrlForDir(name); }
std::string AtlasBundleName(std::string path) { return LGameConfig::GetABNameWithAtlasPath(path); }

}  // namespace

void BindAppSettings(lua_State* L) {
  LuaClass<Setting>(L, "Setting")
      .StaticProperty("SERVER_PLAT_TYPE", Getter<&Setting::SERVER_PLAT_TYPE>, Setter<&Setting::SERVER_PLAT_TYPE>)
      .StaticProperty("LOGIN_URL", Getter<&Setting::LOGIN_URL>, Setter<&Setting::LOGIN_URL>)
      .StaticProperty("ISGM", Getter<&Setting::ISGM>, Setter<&Setting::ISGM>)
      .StaticProperty("SERVER_RESOURCE_ADDR", Getter<&Setting::SERVER_RESOURCE_ADDR>, Setter<&Setting::SERVER_RESOURCE_ADDR>)
      .StaticProperty("APP_ADDR", Getter<&Setting::APP_ADDR>, Setter<&Setting::APP_ADDR>)
      .StaticProperty("REPORT_ERROR_URL", Getter<&Setting::REPORT_ERROR_URL>, Setter<&Setting::REPORT_ERROR_URL>)
      .StaticProperty("SERVER_LIST_URL", Getter<&Setting::SERVER_LIST_URL>, Setter<&Setting::SERVER_LIST_URL>)
      .StaticProperty("NOTIFY_URL", Getter<&Setting::NOTIFY_URL>, Setter<&Setting::NOTIFY_URL>)
      .StaticProperty("NOTIFY_URL1", Getter<&Setting::NOTIFY_URL1>, Setter<&Setting::NOTIFY_URL1>)
      .StaticProperty("IS_REVIEW_SERVER", Getter<&Setting::IS_REVIEW_SERVER>, Setter<&Setting::IS_REVIEW_SERVER>)
      .StaticProperty("PASSPORT_URL", Function<&Setting::PASSPORT_URL>, Guarded<ReadOnlyNamed<kPassport>>)
      .StaticProperty("DEFAULT_SERVER_PLAT_TYPE", Function<&Setting::DEFAULT_SERVER_PLAT_TYPE>, Guarded<ReadOnlyNamed<kPlatType>>)
      .StaticProperty("APPLICATION_VER", Function<&Setting::APPLICATION_VER>, Guarded<ReadOnlyNamed<kVersion>>)
      .StaticProperty("ChannelID", Function<&Setting::ChannelID>, Guarded<ReadOnlyNamed<kChannel>>)
      .StaticProperty("EDITOR_PACKAGENAME", Function<&Setting::EDITOR_PACKAGENAME>, Guarded<ReadOnlyNamed<kPackage>>);

  LuaClass<App::PassportUrlData>(L, "PassportUrlData")
      .Property("channelName", Function<&PassportChannel>)
      .Property("url", Function<&PassportUrl>);
  LuaClass<App::PlatTypeData>(L, "PlatTypeData")
      .Property("channelName", Function<&PlatChannel>)
      .Property("server", Function<&PlatServer>);
  LuaClass<SettingConfig>(L, "SettingConfig")
      .Static("Instance", Function<&ConfigInstance>)
      .Method("GetPassPortUrl", Function<&SettingConfig::GetPassPortUrl>)
      .Method("GetPlatType", Function<&SettingConfig::GetPlatType>)
      .Property("EDITOR_PACKAGENAME", Function<&ConfigPackageName>)
      .Property("APPLICATION_VER", Function<&ConfigVersion>)
      .Property("PASSPORT_URL", Function<&ConfigPassports>)
      .Property("DEFAULT_SERVER_PLAT_TYPE", Function<&ConfigPlatTypes>);

  LuaClass<LGameConfig>(L, "LGameConfig")
      .Static("GetInstance", Function<&LGameConfig::GetInstance>)
      .Static("GetABNameWithAtlasPath", Function<&AtlasBundleName>)
      .Property("isDebug", Getter<&LGameConfig::isDebug>, Setter<&LGameConfig::isDebug>)
      .Property("isHotFix", Getter<&LGameConfig::isHotFix>, Setter<&LGameConfig::isHotFix>)
      .Property("isShowFps", Getter<&LGameConfig::isShowFps>, Setter<&LGameConfig::isShowFps>)
      .Property("isEncrypt", Getter<&LGameConfig::isEncrypt>, Setter<&LGameConfig::isEncrypt>)
      .Property("SERVER_RES_URL", Getter<&LGameConfig::SERVER_RES_URL>, Setter<&LGameConfig::SERVER_RES_URL>)
      .Property("SERVER_ADDRESS_IP", Getter<&LGameConfig::SERVER_ADDRESS_IP>, Setter<&LGameConfig::SERVER_ADDRESS_IP>)
      .Property("SERVER_ADDRESS_PORT", Getter<&LGameConfig::SERVER_ADDRESS_PORT>, Setter<&LGameConfig::SERVER_ADDRESS_PORT>)
      .Property("PersistentAssetsPath", Function<&PersistentPath>)
      .Property("StreamingAssetsPath", Function<&StreamingPath>)
      .Property("CachingAssetsPath", Function<&CachingPath>)
      .Method("GetLoadUrl", Function<&LoadUrl>)
      .Method("GetLoadUrlForDir", Function<&LoadUrlForDir>);
}

}  // namespace Script
