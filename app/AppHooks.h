#pragma once
// What the app services need from modules above them, reached through hooks that those modules
// install at start-up (never included upwards). Each hook has a stand-in for tests and tools:
//  - built-in resources: files under "<data folder>/Resources/" (the name, then the name with
//    ".json", ".xml", ".txt" or ".bytes");
//  - asset-pack text loads and the path map: none (every load gives nothing) until the asset-pack
//    manager installs its own; no cached material;
//  - the distribution channel: package name "", channel id -1 kept here, SDK name "Default",
//    no Android manifest values;
//  - permissions granted, no camera, toasts written to the log.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
struct Material;
}

namespace App {

struct AppHooks {
  // A text asset of the app's built-in resources ("Config/SettingConfig", "config"); none when absent.
  std::function<std::optional<std::string>(std::string_view name)> loadResource;
  // A text asset through the asset-pack manager's synchronous load; none when absent.
  std::function<std::optional<std::string>(std::string_view assetPath)> loadTextAsset;
  // Whether the asset-pack manager's path map knows the path (no file test).
  std::function<bool(std::string_view assetPath)> mapAssetPath;
  // A material the asset cache already holds under the path (no load is started); null when none.
  std::function<std::shared_ptr<Engine::Material>(std::string_view matPath)> cachedMaterial;

  // The distribution channel (the channel service of the platform layer).
  std::function<std::string()> packageName;
  std::function<std::int64_t()> channelId;
  std::function<void(std::int64_t)> setChannelId;
  std::function<std::string()> buildChannelSDKName;
  // An Android manifest meta-data value ("CHANNEL_LABEL"); the empty text off Android.
  std::function<std::string(std::string_view key)> manifestMeta;

  // Android runtime permissions and the camera (the platform bridge). Stand-ins: every permission
  // granted at once, no camera.
  std::function<bool(std::string_view permission)> hasPermission;
  std::function<void(std::string_view permission, std::function<void(bool granted)> answer)> requestPermission;
  std::function<bool()> hasCamera;
  // The scripts' named function "Toast"; the stand-in writes the text to the log.
  std::function<void(std::string_view text)> toast;
};

// The hooks in use. Set members replace the stand-ins; a member set empty restores its stand-in.
AppHooks& Hooks();
// Every hook back to its stand-in, the stand-in's channel id back to -1.
void ResetHooks();

}  // namespace App
