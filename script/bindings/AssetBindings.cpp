// The asset-pack manager's loads as the scripts see them (AssetBundles.AssetBundleManager): the
// synchronous asset load, the cache, the path map and the pack state; assets as shared boxes
// (AssetBundles.Asset, and AssetBundles.TextAsset with its text), kinds as AssetBundles.AssetType.
// The asynchronous load is a core routine that calls back with the asset (nil when unknown):
//   coroutine.yield(m:LoadAssetAsync("jsondata/a.json", function(asset) ... end))   -- in a Lua routine
//   Engine.Routine.Start(owner, m:LoadAssetAsync(path, AssetBundles.AssetType.Text, fn))
// The script never holds the manager's (recycled) loader: the routine waits for it and disposes it.
#include "assets/AssetBundleManager.h"
#include "script/bindings/AssetBindings.h"
#include "script/bindings/Bindings.h"
#include "assets/AssetAsyncLoader.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaFunction.h"
#include "script/lua/LuaRoutine.h"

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
// The callback is an uncounted delegate (as a Lua routine's): a pending load does not hold the
// environment, and one whose environment is gone calls nothing.
Engine::Routine LoadAssetThen(std::string path, AssetType type, LuaFunction<void(Engine::Packs::AssetPtr)> done) {
  Game::BaseAssetAsyncLoader* loader = AssetBundleManager::Instance().LoadAssetAsync(path, type);
  Engine::Packs::AssetPtr asset;
  if (loader) {
    co_await *loader;
    asset = loader->asset;
    loader->Dispose();
  }
  if (done.Alive()) done(asset);
}

// m:LoadAssetAsync(path [, type], fn) -> a core routine, not started.
int LoadAssetAsync(lua_State* L) {
  GetObjectRef<AssetBundleManager>(L, 1);
  std::string path = Stack<std::string>::Get(L, 2);
  int callback = 3;
  AssetType type = AssetType::Any;
  if (lua_gettop(L) >= 4) {
    type = Stack<AssetType>::Get(L, 3);
    callback = 4;
  }
  if (!lua_isfunction(L, callback)) throw LuaException("LoadAssetAsync: a callback function expected");
  LuaFunction<void(Engine::Packs::AssetPtr)> done(L, callback, false);
  Stack<Engine::Routine>::PushRoutine(L, LoadAssetThen(std::move(path), type, std::move(done)));
  return 1;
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
      .Method("LoadAssetAsync", Guarded<LoadAssetAsync>)
      .Method("GetAssetCache", Function<&GetAssetCache>)
      .Method("IsAssetLoaded", Function<&IsAssetLoaded>)
      .Method("isFileExists", Function<&IsFileExists>)
      .Method("IsAssetBundleLoaded", Function<&IsAssetBundleLoaded>)
      .Method("MapAssetPath", Function<&MapAssetPath>);
}

}  // namespace Script
