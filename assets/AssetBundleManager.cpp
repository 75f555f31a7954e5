/*
 * Turns asset paths into loaded assets by way of reference-counted packs, at once or over several
 * frames. The path map names the pack and the asset, the manifest names the packs it depends on,
 * and opened packs and loaded assets are cached by name. Asynchronous work moves from queued to
 * running requests, then to pack loaders and asset loaders, and OnFrame is what advances it.
 * Initialize has to finish before paths can be mapped, and Cleanup waits for the pump to empty its
 * lists before it clears the caches. Nothing here locks, so calls belong on one thread.
 */
#include "assets/AssetBundleManager.h"

#include <algorithm>

#include "assets/AssetAsyncLoader.h"
#include "assets/AssetBundleAsyncLoader.h"
#include "assets/AssetBundleLocalRequester.h"
#include "assets/AssetBundleUtility.h"
#include "assets/AssetsLog.h"
#include "assets/GameUtility.h"
#include "assets/ResourceDownLoadRequester.h"

namespace Game {

namespace {

constexpr std::string_view kLuaBundle = "lua.assetbundle";

template <class M>
void EraseKey(M& map, std::string_view key) {
  if (auto it = map.find(key); it != map.end()) map.erase(it);
}

}  // namespace

// ---- set-up ----

Engine::Routine AssetBundleManager::Initialize() {
  manifest = std::make_unique<Manifest>();
  assetsPathMapping = std::make_unique<AssetsPathMapping>();

  auto manifestRequest = Engine::Packs::LoadFromFileAsync(AssetBundleUtility::GetAssetBundleFile(ManifestBundleName), 0);
  co_await *manifestRequest;
  Bundle manifestBundle = manifestRequest->assetBundle();
  manifest->LoadFromAssetbundle(manifestBundle);
  if (manifestBundle) manifestBundle->Unload(false);

  const std::string mapBundleName = assetsPathMapping->AssetbundleName;
  auto mapRequest = Engine::Packs::LoadFromFileAsync(AssetBundleUtility::GetAssetBundleFile(mapBundleName),
                                                     std::uint64_t(GameUtility::GetHashOffset(mapBundleName)));
  co_await *mapRequest;
  if (Bundle mapBundle = mapRequest->assetBundle()) {
    auto text = std::dynamic_pointer_cast<Engine::Packs::TextAsset>(
        mapBundle->LoadAsset(assetsPathMapping->AssetName, AssetType::Text));
    if (text) assetsPathMapping->Initialize(text->text());
    // Unlike the manifest pack, whose loaded objects are kept, this one takes its objects with it,
    // so the text has to be handed over first.
    mapBundle->Unload(true);
  }
  // Registered before ordinary loading starts, because CreateAssetBundle checks for a common pack
  // only when it opens one.
  AddGameCommonAssetBundle(std::string(kLuaBundle));
}

Engine::Routine AssetBundleManager::Cleanup() {
  // Each stage feeds the next, so the waits follow the same order: requests, pack loaders, asset
  // loaders. They end only if OnFrame keeps being called meanwhile, and the manager must outlive
  // this routine, whose conditions capture it.
  co_await Engine::WaitUntil([this] { return prosessingWebRequester.empty() && webRequesterQueue.empty(); });
  co_await Engine::WaitUntil([this] { return prosessingAssetBundleAsyncLoader.empty(); });
  co_await Engine::WaitUntil([this] { return prosessingAssetAsyncLoader.empty(); });
  ClearAssetsCache();
  for (auto& [name, bundle] : assetbundlesCaching) CloseBundle(bundle, false);
  assetsCommonCaching.clear();
  assetBundlesCommonCaching.clear();
  assetbundlesCaching.clear();
  assetbundleRefCount.clear();
  listCommonAssetBundle.clear();
}

// ---- assets ----

bool AssetBundleManager::MapAssetPath(std::string_view assetPath, std::string& assetbundleName, std::string& assetName) const {
  if (!assetsPathMapping) {
    AssetsLog::Error("AssetsPathMapping is not ready, cannot map the asset path " + std::string(assetPath), ErrorType::Assets);
    return false;
  }
  return assetsPathMapping->MapAssetPath(assetPath, assetbundleName, assetName);
}

bool AssetBundleManager::isFileExists(std::string_view strPath) const {
  const std::string *pack, *asset;
  return assetsPathMapping && assetsPathMapping->MapAssetPath(strPath, pack, asset);
}

// A found entry may itself hold null, left by a load that gave nothing; that still counts as
// loaded and is not tried again while the entry stays. The pointer leads into the map and must be
// used before the entry changes.
const AssetBundleManager::AssetPtr* AssetBundleManager::FindAssetCache(std::string_view assetName) const {
  if (auto it = assetsCommonCaching.find(assetName); it != assetsCommonCaching.end()) return &it->second;
  if (auto it = assetsCaching.find(assetName); it != assetsCaching.end()) return &it->second;
  return nullptr;
}

AssetBundleManager::AssetPtr AssetBundleManager::GetAssetCache(std::string_view assetName) const {
  const AssetPtr* found = FindAssetCache(assetName);
  return found ? *found : nullptr;
}

bool AssetBundleManager::IsAssetLoaded(std::string_view assetName) const { return FindAssetCache(assetName) != nullptr; }

AssetBundleManager::AssetPtr AssetBundleManager::LoadAsset(std::string_view assetPath, AssetType assetType) {
  const std::string *pack = nullptr, *asset = nullptr;
  if (!assetsPathMapping || !assetsPathMapping->MapAssetPath(assetPath, pack, asset)) return nullptr;
  if (const AssetPtr* cached = FindAssetCache(*asset)) return *cached;
  const std::string bundleName = *pack, assetName = *asset;
  // dicLoadABCaching records the packs that LoadAsset has already taken references for. Two assets
  // from one new pack thus raise its count by one in total, which matches the single release in
  // ClearAssetBundleCache.
  if (!dicLoadABCaching.contains(bundleName)) {
    for (const auto& d : Dependencies(bundleName)) {
      if (IsAssetBundleLoaded(d)) {
        IncreaseReferenceCount(d);
      } else {
        // CreateAssetBundle counts its own reference when it opens a pack; counting here as well
        // would leave one too many and keep the pack from closing.
        CreateAssetBundle(d);
      }
    }
    if (IsAssetBundleLoaded(bundleName)) {
      IncreaseReferenceCount(bundleName);
    } else {
      CreateAssetBundle(bundleName);  // caches a common pack's assets too
    }
    AddAssetCache(assetPath, assetType);
    AssetPtr result = GetAssetCache(assetName);
    dicLoadABCaching.try_emplace(bundleName, 1);
    return result;
  }
  AddAssetCache(assetPath, assetType);
  return GetAssetCache(assetName);
}

BaseAssetAsyncLoader* AssetBundleManager::LoadAssetAsync(std::string_view assetPath, AssetType assetType) {
  std::string pack, asset;
  if (!assetsPathMapping || !assetsPathMapping->MapAssetPath(assetPath, pack, asset)) {
    AssetsLog::Error("No assetbundle at asset path :" + std::string(assetPath), ErrorType::Assets);
    return nullptr;
  }
  AssetAsyncLoader* loader = AssetAsyncLoader::Pool::Get();
  // Even a loader that is done at once goes on the list, and OnFrame drops it on its next pass.
  // That happens when the asset is cached or LoadAsset has already taken the pack; otherwise the
  // loader waits on a pack loader, which takes references of its own.
  prosessingAssetAsyncLoader.push_back(loader);
  if (const AssetPtr* cached = FindAssetCache(asset)) {
    loader->Init(asset, *cached);
  } else if (dicLoadABCaching.contains(pack)) {
    AddAssetCache(assetPath, assetType);
    loader->Init(asset, GetAssetCache(asset));
  } else {
    auto* bundleLoader = static_cast<AssetBundleAsyncLoader*>(LoadAssetBundleAsync(pack));
    loader->Init(asset, bundleLoader);
  }
  return loader;
}

void AssetBundleManager::AddAssetCache(std::string_view assetPath, AssetType type) {
  const std::string *pack = nullptr, *asset = nullptr;
  if (!assetsPathMapping || !assetsPathMapping->MapAssetPath(assetPath, pack, asset)) {
    AssetsLog::Error("No assetbundle at asset path :" + std::string(assetPath), ErrorType::Assets);
    return;
  }
  // The first load of a name settles its type: a later call with another AssetType finds the entry
  // and changes nothing.
  if (IsAssetLoaded(*asset)) return;
  auto it = assetbundlesCaching.find(*pack);
  if (it == assetbundlesCaching.end()) return;
  AssetPtr loaded;
  if (it->second) loaded = it->second->LoadAsset(AssetBundleUtility::PackagePathToAssetsPath(*asset), type);
  assetsCaching[*asset] = std::move(loaded);
}

void AssetBundleManager::AddAssetCache(const std::string& assetName, AssetPtr asset) { assetsCaching[assetName] = std::move(asset); }

void AssetBundleManager::RemoveAssetCache(std::string_view assetName) { EraseKey(assetsCaching, assetName); }

void AssetBundleManager::AddAssetbundleAssetsCache(const std::string& assetbundleName, bool isCommon) {
  auto it = assetbundlesCaching.find(assetbundleName);
  if (it == assetbundlesCaching.end()) {
    AssetsLog::Error("Try to add assets cache from unloaded assetbundle : " + assetbundleName, ErrorType::Assets);
    return;
  }
  if (!assetsPathMapping) return;
  const Bundle bundle = it->second;
  for (const auto& path : assetsPathMapping->GetAllAssetNames(assetbundleName)) {
    if (IsAssetLoaded(path)) continue;
    AssetPtr loaded = bundle ? bundle->LoadAsset(AssetBundleUtility::PackagePathToAssetsPath(path)) : nullptr;
    // The second entry for common packs keeps the asset findable after ClearAssetsCache, which
    // empties only assetsCaching.
    if (isCommon) assetsCommonCaching[path] = loaded;
    assetsCaching[path] = std::move(loaded);
  }
}

AssetBundleManager::AssetPtr AssetBundleManager::GetAssetByName(const std::vector<AssetPtr>& lsAssets, std::string_view strName) {
  for (const auto& a : lsAssets) {
    // The asset's name is looked for inside strName, not the other way round, and the first hit
    // wins: "ui/login_panel" takes an asset named "login" if it comes before "login_panel".
    if (a && strName.find(a->name()) != std::string_view::npos) return a;
  }
  return nullptr;
}

// ---- packs ----

std::vector<std::string> AssetBundleManager::Dependencies(const std::string& name) const {
  std::vector<std::string> out;
  if (!manifest) return out;
  for (auto& d : manifest->GetAllDependencies(name)) {
    // A pack listed as its own dependency would be counted twice, once here and once as the pack
    // itself, so it is left out.
    if (!d.empty() && d != name) out.push_back(std::move(d));
  }
  return out;
}

BaseAssetBundleAsyncLoader* AssetBundleManager::LoadAssetBundleAsync(const std::string& assetbundleName) {
  AssetBundleAsyncLoader* loader = AssetBundleAsyncLoader::Pool::Get();
  prosessingAssetBundleAsyncLoader.push_back(loader);
  std::vector<std::string> dependencies;
  if (manifest) {
    dependencies = Dependencies(assetbundleName);
    for (const auto& d : dependencies) {
      // The request and the loader each hold a reference. A new pack goes from 0 to 2 here and
      // falls back to 1 when OnFrame finishes the request; one that is already open or requested
      // gains only the loader's.
      CreateAssetBundleAsync(d);
      IncreaseReferenceCount(d);
    }
  }
  loader->Init(assetbundleName, &dependencies);
  CreateAssetBundleAsync(assetbundleName);
  IncreaseReferenceCount(assetbundleName);
  return loader;
}

bool AssetBundleManager::IsAssetBundleLoaded(std::string_view assetbundleName) const {
  return assetbundlesCaching.contains(assetbundleName);
}

AssetBundleManager::Bundle AssetBundleManager::GetAssetBundleCache(std::string_view assetbundleName) const {
  auto it = assetbundlesCaching.find(assetbundleName);
  return it == assetbundlesCaching.end() ? nullptr : it->second;
}

void AssetBundleManager::AddAssetBundleCache(const std::string& assetbundleName, Bundle assetbundle) {
  assetbundlesCaching[assetbundleName] = std::move(assetbundle);
}

void AssetBundleManager::CloseBundle(const Bundle& bundle, bool unloadAllLoadedObjects) {
  // UnloadAssetBundle and TryUnloadAssetBundle close a pack and then call RemoveAssetBundleCache,
  // which closes again with false. The guard makes the second call do nothing, so the first
  // caller's choice about loaded objects stands.
  if (bundle && !bundle->Unloaded()) bundle->Unload(unloadAllLoadedObjects);
}

void AssetBundleManager::RemoveAssetBundleCache(std::string_view assetbundleName) {
  if (IsCommonAssetBundle(assetbundleName)) return;
  auto it = assetbundlesCaching.find(assetbundleName);
  if (it == assetbundlesCaching.end()) return;
  CloseBundle(it->second, false);
  // The name is still read after this erase, so it must not be a view of the entry's own key;
  // clearKeys holds copies for the loops that lead here.
  assetbundlesCaching.erase(it);
  EraseKey(dicLoadABCaching, assetbundleName);
  EraseKey(assetbundleRefCount, assetbundleName);
}

AssetBundleLocalRequester* AssetBundleManager::GetAssetBundleAsyncCreater(std::string_view assetbundleName) const {
  auto it = webRequesting.find(assetbundleName);
  return it == webRequesting.end() ? nullptr : it->second;
}

AssetBundleManager::Bundle AssetBundleManager::CreateFromCache(const std::string& assetbundleName) const {
  const auto file = AssetBundleUtility::GetAssetBundleFile(assetbundleName);
  if (file.empty()) return nullptr;
  return Engine::Packs::AssetBundle::LoadFromFile(file, std::uint64_t(GameUtility::GetHashOffset(assetbundleName)));
}

bool AssetBundleManager::CreateAssetBundle(const std::string& assetbundleName) {
  if (IsAssetBundleLoaded(assetbundleName) || webRequesting.contains(assetbundleName)) return false;
  IncreaseReferenceCount(assetbundleName);
  AddAssetBundleCache(assetbundleName, CreateFromCache(assetbundleName));
  if (IsCommonAssetBundle(assetbundleName) && !IsCommonAssetBundleCached(assetbundleName)) {
    AddAssetbundleAssetsCache(assetbundleName, true);
    MarkCommonAssetBundleCached(assetbundleName);
  }
  return true;
}

bool AssetBundleManager::CreateAssetBundleAsync(const std::string& assetbundleName) {
  // webRequesting holds a name from queueing until its request is finished, so a pack still
  // waiting for a free slot is not requested twice.
  if (IsAssetBundleLoaded(assetbundleName) || webRequesting.contains(assetbundleName)) return false;
  AssetBundleLocalRequester* request = AssetBundleLocalRequester::Pool::Get();
  request->Init(assetbundleName, AssetBundleUtility::GetAssetBundleFile(assetbundleName).string(), false);
  webRequesting[assetbundleName] = request;
  webRequesterQueue.push_back(request);
  IncreaseReferenceCount(assetbundleName);
  return true;
}

int AssetBundleManager::GetReferenceCount(std::string_view assetbundleName) const {
  auto it = assetbundleRefCount.find(assetbundleName);
  // Reads without adding an entry, whereas the two methods below create a missing one at zero.
  // UnloadAssetBundle therefore tests for a positive count before it decreases, which keeps an
  // unknown name from going to -1.
  return it == assetbundleRefCount.end() ? 0 : it->second;
}

int AssetBundleManager::IncreaseReferenceCount(const std::string& assetbundleName) { return ++assetbundleRefCount[assetbundleName]; }

int AssetBundleManager::DecreaseReferenceCount(const std::string& assetbundleName) { return --assetbundleRefCount[assetbundleName]; }

bool AssetBundleManager::UnloadAssetBundle(const std::string& assetbundleName, bool, bool unloadAllLoadedObjects) {
  if (GetReferenceCount(assetbundleName) <= 0) return false;
  if (DecreaseReferenceCount(assetbundleName) > 0) return false;
  auto it = assetbundlesCaching.find(assetbundleName);
  if (it == assetbundlesCaching.end()) return false;
  CloseBundle(it->second, unloadAllLoadedObjects);
  RemoveAssetBundleCache(assetbundleName);
  return true;
}

void AssetBundleManager::UnloadAssetBundleDependencies(const std::string& assetbundleName) {
  if (!manifest) return;
  for (const auto& d : Dependencies(assetbundleName)) UnloadAssetBundle(d, false, false);
}

bool AssetBundleManager::TryUnloadAssetBundle(const std::string& assetbundleName, bool unloadAllLoadedObjects) {
  if (GetReferenceCount(assetbundleName) > 0 || webRequesting.contains(assetbundleName)) return false;
  auto it = assetbundlesCaching.find(assetbundleName);
  if (it == assetbundlesCaching.end()) return false;
  CloseBundle(it->second, unloadAllLoadedObjects);
  if (IsCommonAssetBundle(assetbundleName)) return false;  // its closed pack stays cached
  RemoveAssetBundleCache(assetbundleName);
  return true;
}

void AssetBundleManager::UnloadUnusedAssetBundles(bool, bool unloadAllLoadedObjects) {
  bool closed = true;
  while (closed) {
    closed = false;
    clearKeys.clear();
    for (const auto& [name, bundle] : assetbundlesCaching) {
      if (GetReferenceCount(name) <= 0 && !IsCommonAssetBundle(name)) clearKeys.push_back(name);
    }
    // The call stands to the left of || so that it runs for each name even after one has closed.
    // Every true result has removed a cache entry, so the passes come to an end.
    for (const auto& name : clearKeys) closed = TryUnloadAssetBundle(name, unloadAllLoadedObjects) || closed;
  }
}

void AssetBundleManager::ClearAssetBundleCache() {
  clearKeys.clear();
  // Names are copied first because UnloadAssetBundle can erase from dicLoadABCaching. The final
  // clear drops those whose packs stay open because other references remain.
  for (const auto& [name, value] : dicLoadABCaching) clearKeys.push_back(name);
  for (const auto& name : clearKeys) UnloadAssetBundle(name, false, false);
  dicLoadABCaching.clear();
}

void AssetBundleManager::ClearAssetsCache() {
  ClearAssetBundleCache();
  assetsCaching.clear();
}

void AssetBundleManager::AddGameCommonAssetBundle(const std::string& strAssetBundlePath) {
  listCommonAssetBundle.try_emplace(strAssetBundlePath, strAssetBundlePath);
}

// ---- files and requests ----

std::unique_ptr<Engine::WebRequest> AssetBundleManager::RequestAssetFileAsync(std::string_view filePath, bool streamingAssetsOnly) const {
  std::filesystem::path file;
  if (!streamingAssetsOnly && AssetBundleUtility::CheckPersistentFileExsits(filePath)) {
    file = AssetBundleUtility::GetPersistentDataPath(filePath);
  } else {
    file = AssetBundleUtility::GetStreamingAssetsDataPath(filePath);
  }
  return Engine::WebRequest::Get("file://" + file.string());
}

std::unique_ptr<Engine::WebRequest> AssetBundleManager::RequestAssetFileAsyncByFullPath(std::string filePath) const {
  return Engine::WebRequest::Get(std::move(filePath));
}

std::unique_ptr<Engine::WebRequest> AssetBundleManager::DownloadWebResourceAsync(std::string filePath) const {
  return Engine::WebRequest::Get(std::move(filePath));
}

std::unique_ptr<Engine::WebRequest> AssetBundleManager::DownloadAssetFileAsync(std::string_view filePath) const {
  const std::string base = DownloadUrl();
  if (base.empty()) return nullptr;
  // Joined without a separator, so either the base address or the path has to bring the slash.
  return Engine::WebRequest::Get(base + std::string(filePath));
}

ResourceDownLoadRequester* AssetBundleManager::DownloadFileFromResServerAsync(const std::string& filePath, const std::string& strMd5) const {
  const std::string base = DownloadUrl();
  if (base.empty()) return nullptr;
  ResourceDownLoadRequester* requester = ResourceDownLoadRequester::Pool::Get();
  requester->Init(filePath, base + filePath, strMd5, false);
  requester->Start();
  // The requester is in none of the lists that OnFrame walks, so the pump does not advance it.
  return requester;
}

// ---- the pump ----

void AssetBundleManager::OnFrame() {
  // Walks backwards, so that erasing an entry shifts only those already visited. Requests come
  // before pack loaders and asset loaders so that a finished pack can complete both in the same
  // frame.
  for (std::size_t i = prosessingWebRequester.size(); i-- > 0;) {
    AssetBundleLocalRequester* request = prosessingWebRequester[i];
    request->Update();
    if (!request->IsDone()) continue;
    prosessingWebRequester.erase(prosessingWebRequester.begin() + std::ptrdiff_t(i));
    const std::string name = request->assetbundleName();
    EraseKey(webRequesting, name);
    // Gives back the request's own reference before the pack enters the cache. With the order
    // reversed, a count going from 1 to 0 would find the new pack and close it at once.
    UnloadAssetBundle(name, false, false);
    AddAssetBundleCache(name, request->assetbundle());
    request->Dispose();
  }
  // Runs after finished requests have freed their slots; a request started here is first updated
  // on the next frame.
  while (prosessingWebRequester.size() < std::size_t(MAX_ASSETBUNDLE_CREATE_NUM) && !webRequesterQueue.empty()) {
    AssetBundleLocalRequester* request = webRequesterQueue.front();
    webRequesterQueue.pop_front();
    request->Start();
    prosessingWebRequester.push_back(request);
  }
  for (std::size_t i = prosessingAssetBundleAsyncLoader.size(); i-- > 0;) {
    AssetBundleAsyncLoader* loader = prosessingAssetBundleAsyncLoader[i];
    loader->Update();
    // Finished loaders only leave the list; unlike requests they are not disposed here, because
    // the asset loaders updated next may still hold them.
    if (loader->IsDone()) prosessingAssetBundleAsyncLoader.erase(prosessingAssetBundleAsyncLoader.begin() + std::ptrdiff_t(i));
  }
  for (std::size_t i = prosessingAssetAsyncLoader.size(); i-- > 0;) {
    AssetAsyncLoader* loader = prosessingAssetAsyncLoader[i];
    loader->Update();
    if (loader->IsDone()) prosessingAssetAsyncLoader.erase(prosessingAssetAsyncLoader.begin() + std::ptrdiff_t(i));
  }
}

}  // namespace Game
