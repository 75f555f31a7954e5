#pragma once
// The one service that opens packs and hands out their assets: caches of opened packs and loaded
// assets, reference counts on packs, synchronous and asynchronous loads, and a per-frame pump with
// at most MAX_ASSETBUNDLE_CREATE_NUM pack file loads in flight.
//
// The pump (OnFrame) runs, in order: the pack file requests in flight (last to first; a finished
// one drops its reference and its pack, or its failure, is cached), then the queued requests start
// while fewer than 4 run; then the pack loaders; then the asset loaders. So a queued load starts
// on the next frame, and a finished one is seen by the loaders on the frame it finishes.
//
// A pack that failed to open is cached "without a pack": it counts as open (its assets load as
// null) until its entry is removed. Main thread only.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetsPathMapping.h"
#include "assets/Manifest.h"
#include "assets/StringHash.h"
#include "engine/SceneSingleton.h"
#include "engine/packs/Asset.h"
#include "engine/packs/AssetBundle.h"
#include "engine/web/WebRequest.h"

namespace Game {

class AssetAsyncLoader;
class AssetBundleAsyncLoader;
class AssetBundleLocalRequester;
class BaseAssetAsyncLoader;
class BaseAssetBundleAsyncLoader;
class ResourceDownLoadRequester;

class AssetBundleManager final : public Engine::SceneSingleton<AssetBundleManager> {
 public:
  using Bundle = std::shared_ptr<Engine::Packs::AssetBundle>;
  using AssetPtr = Engine::Packs::AssetPtr;
  using AssetType = Engine::Packs::AssetType;
  template <class V>
  using Table = std::map<std::string, V, std::less<>>;

  static constexpr int MAX_ASSETBUNDLE_CREATE_NUM = 4;
  static inline std::string ManifestBundleName;
  // The resource server's address (the setting SERVER_RESOURCE_ADDR); empty: no downloads.
  static inline std::function<std::string()> DownloadUrlSource;

  // ---- set-up ----
  Engine::Routine Initialize();  // the manifest, then the path map; registers "lua.assetbundle" as common
  Engine::Routine Cleanup();     // waits for the work in flight, then closes every pack and empties every cache
  Manifest* curManifest() const { return manifest.get(); }
  std::string DownloadUrl() const { return DownloadUrlSource ? DownloadUrlSource() : std::string(); }

  // ---- assets ----
  AssetPtr LoadAsset(std::string_view assetPath, AssetType assetType = AssetType::Any);
  BaseAssetAsyncLoader* LoadAssetAsync(std::string_view assetPath, AssetType assetType = AssetType::Any);
  bool isFileExists(std::string_view strPath) const;
  bool MapAssetPath(std::string_view assetPath, std::string& assetbundleName, std::string& assetName) const;
  AssetPtr GetAssetCache(std::string_view assetName) const;
  const AssetPtr* FindAssetCache(std::string_view assetName) const;  // the same without a copy
  bool IsAssetLoaded(std::string_view assetName) const;
  void AddAssetCache(std::string_view assetPath, AssetType type);
  void AddAssetCache(const std::string& assetName, AssetPtr asset);
  void RemoveAssetCache(std::string_view assetName);
  void AddAssetbundleAssetsCache(const std::string& assetbundleName, bool isCommon);
  static AssetPtr GetAssetByName(const std::vector<AssetPtr>& lsAssets, std::string_view strName);

  // ---- packs ----
  BaseAssetBundleAsyncLoader* LoadAssetBundleAsync(const std::string& assetbundleName);
  bool IsAssetBundleLoaded(std::string_view assetbundleName) const;
  Bundle GetAssetBundleCache(std::string_view assetbundleName) const;
  void AddAssetBundleCache(const std::string& assetbundleName, Bundle assetbundle);
  void RemoveAssetBundleCache(std::string_view assetbundleName);
  AssetBundleLocalRequester* GetAssetBundleAsyncCreater(std::string_view assetbundleName) const;
  Bundle CreateFromCache(const std::string& assetbundleName) const;
  bool CreateAssetBundle(const std::string& assetbundleName);
  bool CreateAssetBundleAsync(const std::string& assetbundleName);
  int GetReferenceCount(std::string_view assetbundleName) const;
  int IncreaseReferenceCount(const std::string& assetbundleName);
  int DecreaseReferenceCount(const std::string& assetbundleName);
  bool UnloadAssetBundle(const std::string& assetbundleName, bool unloadResident, bool unloadAllLoadedObjects);
  void UnloadAssetBundleDependencies(const std::string& assetbundleName);
  // Close a pack whose count has come down to 0 (and that no request is opening).
  bool TryUnloadAssetBundle(const std::string& assetbundleName, bool unloadAllLoadedObjects);
  void UnloadUnusedAssetBundles(bool unloadResident, bool unloadAllLoadedObjects);
  void ClearAssetBundleCache();
  void ClearAssetsCache();
  void AddGameCommonAssetBundle(const std::string& strAssetBundlePath);
  bool IsCommonAssetBundle(std::string_view name) const { return listCommonAssetBundle.contains(name); }
  bool IsCommonAssetBundleCached(std::string_view name) const { return assetBundlesCommonCaching.contains(name); }
  void MarkCommonAssetBundleCached(const std::string& name) { assetBundlesCommonCaching.try_emplace(name, name); }

  // ---- files and requests: unsent requests the caller sends and owns ----
  std::unique_ptr<Engine::WebRequest> RequestAssetFileAsync(std::string_view filePath, bool streamingAssetsOnly = false) const;
  std::unique_ptr<Engine::WebRequest> RequestAssetFileAsyncByFullPath(std::string filePath) const;
  std::unique_ptr<Engine::WebRequest> DownloadWebResourceAsync(std::string filePath) const;
  std::unique_ptr<Engine::WebRequest> DownloadAssetFileAsync(std::string_view filePath) const;  // null without DownloadUrl
  // Started; the caller steps it and disposes it. Null without DownloadUrl.
  ResourceDownLoadRequester* DownloadFileFromResServerAsync(const std::string& filePath, const std::string& strMd5) const;

  // The pump.
  void OnFrame() override;
  // Work in flight, for waits and tests.
  std::size_t RequestsInFlight() const { return prosessingWebRequester.size(); }
  std::size_t RequestsQueued() const { return webRequesterQueue.size(); }
  std::size_t LoadersInFlight() const { return prosessingAssetBundleAsyncLoader.size() + prosessingAssetAsyncLoader.size(); }

  // The state the scripts may read and replace.
  std::unique_ptr<Manifest> manifest;
  std::unique_ptr<AssetsPathMapping> assetsPathMapping;
  Table<Bundle> assetbundlesCaching;
  Table<int> dicLoadABCaching;
  Table<int> assetbundleRefCount;
  StringTable<AssetPtr> assetsCaching;
  Table<AssetBundleLocalRequester*> webRequesting;
  std::deque<AssetBundleLocalRequester*> webRequesterQueue;
  std::vector<AssetBundleLocalRequester*> prosessingWebRequester;
  std::vector<AssetBundleAsyncLoader*> prosessingAssetBundleAsyncLoader;
  std::vector<AssetAsyncLoader*> prosessingAssetAsyncLoader;
  StringTable<AssetPtr> assetsCommonCaching;
  Table<std::string> assetBundlesCommonCaching;
  Table<std::string> listCommonAssetBundle;

 private:
  std::vector<std::string> Dependencies(const std::string& name) const;
  void CloseBundle(const Bundle& bundle, bool unloadAllLoadedObjects);
  std::vector<std::string> clearKeys;
};

}  // namespace Game
