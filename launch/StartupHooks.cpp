#include "launch/StartupHooks.h"

#include <memory>

#include "app/AppHooks.h"
#include "app/log/Logger.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsLog.h"
#include "engine/packs/Asset.h"

namespace Launch {

void InstallStartupHooks() {
  Game::AssetsLog::Sink = [](std::string_view message, Game::ErrorType type, bool withStack) {
    // The message is a finished text: passed as the one argument so no "{0}" in it is expanded.
    App::Logger::LogError(App::Logger::LogType(int(type)), withStack, "{0}", {std::string(message)});
  };
  auto& hooks = App::Hooks();
  hooks.loadTextAsset = [](std::string_view assetPath) -> std::optional<std::string> {
    auto asset = Game::AssetBundleManager::Instance().LoadAsset(assetPath, Engine::Packs::AssetType::Text);
    if (const auto* text = dynamic_cast<const Engine::Packs::TextAsset*>(asset.get())) return text->text();
    return std::nullopt;
  };
  hooks.mapAssetPath = [](std::string_view assetPath) {
    std::string pack, name;
    return Game::AssetBundleManager::Instance().MapAssetPath(assetPath, pack, name);
  };
}

void UninstallStartupHooks() {
  Game::AssetsLog::Sink = nullptr;
  App::Hooks().loadTextAsset = nullptr;
  App::Hooks().mapAssetPath = nullptr;
}

}  // namespace Launch
