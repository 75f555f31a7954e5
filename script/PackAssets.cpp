/*
 * Gives the script loader its three lookups over the asset bundle manager; the lambdas capture
 * nothing and fetch the manager instance on each call, so building the struct does not touch it.
 */
#include "assets/AssetBundleManager.h"
#include "script/ScriptAssets.h"

namespace Script {

ScriptAssets PackAssets() {
  ScriptAssets lookups;
  lookups.mapAssetPath = [](std::string_view assetPath) -> std::optional<std::string> {
    std::string bundle, name;
    if (!Game::AssetBundleManager::Instance().MapAssetPath(assetPath, bundle, name)) return std::nullopt;
    return name;
  };
  lookups.getAssetCache = [](std::string_view assetName) -> std::optional<std::string> {
    const Engine::Packs::AssetPtr* asset = Game::AssetBundleManager::Instance().FindAssetCache(assetName);
    // No cache entry, an entry holding a null pointer and an asset of another type all leave text
    // null.
    auto* text = asset ? dynamic_cast<const Engine::Packs::TextAsset*>(asset->get()) : nullptr;
    if (!text) return std::nullopt;
    return std::string(text->bytes());
  };
  lookups.loadAsset = [](std::string_view assetPath) -> Engine::Packs::AssetPtr {
    return Game::AssetBundleManager::Instance().LoadAsset(assetPath, Engine::Packs::AssetType::Any);
  };
  return lookups;
}

}  // namespace Script
