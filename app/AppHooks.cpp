#include "app/AppHooks.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace App {
namespace {

std::int64_t standInChannelId = -1;

std::optional<std::string> ReadResourceFile(std::string_view name) {
  if (!Engine::Runtime::Exists() || name.empty()) return std::nullopt;
  std::filesystem::path folder = Engine::Runtime::Current().application().DataPath() / "Resources";
  // The first regular file wins: for "config", a file "config" hides "config.json".
  for (const char* ending : {"", ".json", ".xml", ".txt", ".bytes"}) {
    std::filesystem::path file = folder / (std::string(name) + ending);
    std::error_code ec;
    // The error_code form turns a failed file test into a skip instead of an exception.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  return std::nullopt;
}

AppHooks StandIns() {
  AppHooks h;
  h.loadResource = ReadResourceFile;
  h.loadTextAsset = [](std::string_view) { return std::optional<std::string>(); };
  h.mapAssetPath = [](std::string_view) { return false; };
  h.cachedMaterial = [](std::string_view) { return std::shared_ptr<Engine::Material>(); };
  h.packageName = [] { return std::string(); };
  h.channelId = [] { return standInChannelId; };
  h.setChannelId = [](std::int64_t id) { standInChannelId = id; };
  h.buildChannelSDKName = [] { return std::string("Default"); };
  h.manifestMeta = [](std::string_view) { return std::string(); };
  h.hasPermission = [](std::string_view) { return true; };
  // The answer runs before this call returns, so the caller's state must be ready for it.
  h.requestPermission = [](std::string_view, std::function<void(bool)> answer) {
    if (answer) answer(true);
  };
  h.hasCamera = [] { return false; };
  h.toast = [](std::string_view text) { Engine::Log::Info(std::string("Toast: ") + std::string(text)); };
  return h;
}

// The hooks with every empty member filled by its stand-in.
struct Filled : AppHooks {
  AppHooks& Refresh() {
    if (loadResource && loadTextAsset && mapAssetPath && cachedMaterial && packageName && channelId && setChannelId &&
        buildChannelSDKName && manifestMeta && hasPermission && requestPermission && hasCamera && toast)
      return *this;
    AppHooks s = StandIns();
    if (!loadResource) loadResource = s.loadResource;
    if (!loadTextAsset) loadTextAsset = s.loadTextAsset;
    if (!mapAssetPath) mapAssetPath = s.mapAssetPath;
    if (!cachedMaterial) cachedMaterial = s.cachedMaterial;
    if (!packageName) packageName = s.packageName;
    if (!channelId) channelId = s.channelId;
    if (!setChannelId) setChannelId = s.setChannelId;
    if (!buildChannelSDKName) buildChannelSDKName = s.buildChannelSDKName;
    if (!manifestMeta) manifestMeta = s.manifestMeta;
    if (!hasPermission) hasPermission = s.hasPermission;
    if (!requestPermission) requestPermission = s.requestPermission;
    if (!hasCamera) hasCamera = s.hasCamera;
    if (!toast) toast = s.toast;
    return *this;
  }
};

Filled& Current() {
  static Filled hooks;
  return hooks;
}

}  // namespace

AppHooks& Hooks() { return Current().Refresh(); }

void ResetHooks() {
  // The cast assigns the base part, as Filled has no assignment from a plain AppHooks.
  static_cast<AppHooks&>(Current()) = StandIns();
  standInChannelId = -1;
}

}  // namespace App
