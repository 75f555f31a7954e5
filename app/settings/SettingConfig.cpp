/*
 * Turns the JSON settings asset into one shared SettingConfig and answers two lookups from its
 * lists. Instance fills a static slot on first use, through the resource hook and Parse, and
 * Unload empties it so that the next Instance reads the asset again. The lookups ask the hooks for
 * the build's SDK or package name on each call, walk their list in order, and try a fixed entry
 * name before giving up with an error.
 */
#include "app/settings/SettingConfig.h"

#include <array>
#include <optional>

#include "app/AppHooks.h"
#include "engine/Log.h"
#include "json/Json.h"

namespace App {
namespace {

// The channel types by number, as the asset may store one.
constexpr std::array<std::string_view, 10> kChannelTypes = {
    "TapTap", "QuorvelTest", "Test", "AppStore", "Google", "Steam", "GoogleOverSea", "AppStoreOverSea", "AppStoreCN", "GoogleCN"};

// An empty slot means not loaded. Instance hands out references into it, so none may be used after
// Unload.
std::optional<SettingConfig>& Loaded() {
  static std::optional<SettingConfig> config;
  return config;
}

}  // namespace

SettingConfig SettingConfig::Parse(std::string_view text) {
  constexpr std::string_view kSource = "Config/SettingConfig";
  Json::Document document = Json::Parse(text, kSource);
  Json::Node root(document, kSource);
  if (!root.IsObject()) root.Fail("expected an object");
  SettingConfig config;
  if (auto name = root.Get("EDITOR_PACKAGENAME")) {
    if (name->IsInt()) {
      int n = name->Int();
      if (n < 0 || n >= static_cast<int>(kChannelTypes.size())) name->Fail("not a channel type");
      // The number is an index into the table, so 5 gives "Steam". A name given as text is taken
      // as it stands, without a look in the table.
      config.EDITOR_PACKAGENAME = kChannelTypes[static_cast<std::size_t>(n)];
    } else {
      config.EDITOR_PACKAGENAME = name->String();
    }
  }
  config.APPLICATION_VER = root.IntOr("APPLICATION_VER", config.APPLICATION_VER);
  if (auto list = root.Get("PASSPORT_URL")) {
    // Drops the built-in "Default" entry, so that a list in the asset replaces the new asset's
    // list instead of adding to it.
    config.PASSPORT_URL.clear();
    list->ForEachElement([&](std::size_t, const Json::Node& entry) {
      config.PASSPORT_URL.push_back({std::string(entry.StringOr("channelName", "")), std::string(entry.StringOr("url", ""))});
    });
  }
  if (auto list = root.Get("DEFAULT_SERVER_PLAT_TYPE")) {
    config.DEFAULT_SERVER_PLAT_TYPE.clear();
    list->ForEachElement([&](std::size_t, const Json::Node& entry) {
      config.DEFAULT_SERVER_PLAT_TYPE.push_back({std::string(entry.StringOr("channelName", "")), entry.IntOr("server", 0)});
    });
  }
  return config;
}

const SettingConfig& SettingConfig::Instance() {
  if (!Loaded()) {
    std::optional<std::string> text = Hooks().loadResource("Config/SettingConfig");
    if (!text) {
      Engine::Log::Error("the settings asset Config/SettingConfig is missing; a new asset's values are used");
      // The fallback values fill the slot too, so the error is logged once and the asset is not
      // tried again until Unload.
      Loaded().emplace();
    } else {
      try {
        Loaded() = Parse(*text);
      } catch (const Json::Error& e) {
        Engine::Log::Error(std::string("the settings asset cannot be read (a new asset's values are used): ") + e.what());
        Loaded().emplace();
      }
    }
  }
  return *Loaded();
}

void SettingConfig::Unload() { Loaded().reset(); }

std::string SettingConfig::GetPassPortUrl() const {
  std::string sdk = Hooks().buildChannelSDKName();
  for (const auto& entry : PASSPORT_URL)
    if (entry.channelName == sdk) return entry.url;
  for (const auto& entry : PASSPORT_URL) {
    if (entry.channelName == "QVSDK") {
      Engine::Log::Error("请生成下打包预编译宏定义，当前默认使用QVSDK");
      return entry.url;
    }
  }
  Engine::Log::Error("the settings asset has no passport address for the SDK \"" + sdk + "\" and no \"QVSDK\" entry");
  return "";
}

int SettingConfig::GetPlatType() const {
  std::string package = Hooks().packageName();
  for (const auto& entry : DEFAULT_SERVER_PLAT_TYPE)
    if (entry.channelName == package) return entry.server;
  for (const auto& entry : DEFAULT_SERVER_PLAT_TYPE)
    if (entry.channelName == "Default") return entry.server;
  Engine::Log::Error("the settings asset has no server platform for the package \"" + package + "\" and no \"Default\" entry");
  return 0;
}

}  // namespace App
