// The asset-pack manager's loads as the scripts see them (AssetBundles.AssetBundleManager): the
// synchronous asset load, the cache, the path map and the pack state; assets as shared boxes
// (AssetBundles.Asset, and AssetBundles.TextAsset with its text), kinds as AssetBundles.AssetType.
#include "assets/AssetBundleManager.h"
#include "script/bindings/AssetBindings.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"

namespace Script {

namespace {

using Engine::Packs::Asset;
using Engine::Packs::AssetType;
using Engine::Packs::TextAsset;
using Game::AssetBundleManager;

AssetBundleManager* Manager() { return &AssetBundleManager::Instance(); }

Engine::Packs::AssetPtr LoadAsset1(AssetBundleManager& m, std::string path) { return m.LoadAsset(path); }
Engine::Packs::AssetPtr LoadAsset2(AssetBundleManager& m, std::string path, AssetType type) { return m.LoadAsset(path, type); }
Engine::Packs::AssetPtr GetAssetCache(AssetBundleManager& m, std::string name) { return m.GetAssetCache(name); }
bool IsAssetLoaded(AssetBundleManager& m, std::string name) { return m.IsAssetLoaded(name); }
bool IsFileExists(AssetBundleManager& m, std::string path) { return m.isFileExists(path); }
bool IsAssetBundleLoaded(AssetBundleManager& m, std::string name) { return m.IsAssetBundleLoaded(name); }
// ok, pack name, asset name
bool MapAssetPath(AssetBundleManager& m, std::string path, std::string& bundle, std::string& name) {
  return m.MapAssetPath(path, bundle, name);
}
std::string AssetName(Asset& asset) { return asset.name(); }
AssetType AssetKind(Asset& asset) { return asset.type(); }
std::string AssetText(TextAsset& asset) { return asset.text(); }

}  // namespace

void BindAssets(lua_State* L) {
  BindEnum(L, "AssetBundles.AssetType",
           {{"Any", 0}, {"Text", 1}, {"Template", 2}, {"Texture", 3}, {"Sprite", 4}, {"Atlas", 5}, {"AudioClip", 6},
            {"AnimatorController", 7}, {"Font", 8}, {"Manifest", 9}});
  LuaClass<Asset>(L, "AssetBundles.Asset").Property("name", Function<&AssetName>).Property("type", Function<&AssetKind>);
  LuaClass<TextAsset, Asset>(L, "AssetBundles.TextAsset").Property("text", Function<&AssetText>);
  LuaClass<AssetBundleManager>(L, "AssetBundles.AssetBundleManager")
      .Static("Instance", Function<&Manager>)
      .Method("LoadAsset", Overloads<&LoadAsset1, &LoadAsset2>)
      .Method("GetAssetCache", Function<&GetAssetCache>)
      .Method("IsAssetLoaded", Function<&IsAssetLoaded>)
      .Method("isFileExists", Function<&IsFileExists>)
      .Method("IsAssetBundleLoaded", Function<&IsAssetBundleLoaded>)
      .Method("MapAssetPath", Function<&MapAssetPath>);
}

}  // namespace Script
