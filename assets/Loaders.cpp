/*
 * Steps three kinds of pooled work: opening a pack file, waiting for a pack and its dependencies,
 * and producing an asset once its pack is there. The pack loader holds no request itself but polls
 * the manager for what has been loaded. The asset loader waits on a pack loader and disposes it
 * when it is done. Init prepares a pooled object for its next use and Dispose gives it back, so a
 * caller must take its results before disposing.
 */
#include "assets/AssetAsyncLoader.h"
#include "assets/AssetBundleAsyncLoader.h"
#include "assets/AssetBundleConfig.h"
#include "assets/AssetBundleLocalRequester.h"
#include "assets/AssetBundleManager.h"
#include "assets/GameUtility.h"

namespace Game {

// ---- pack loader ----

void AssetBundleAsyncLoader::Init(std::string name, const std::vector<std::string>* dependances) {
  auto& manager = AssetBundleManager::Instance();
  assetbundleName = std::move(name);
  // Stays false even when nothing needs waiting for; the next Update then does the closing
  // bookkeeping and ends the loader.
  isOver = false;
  waitingList.clear();
  assetbundle = manager.GetAssetBundleCache(assetbundleName);
  if (!assetbundle) waitingList.push_back(assetbundleName);
  if (dependances) {
    for (const auto& d : *dependances) {
      if (!manager.IsAssetBundleLoaded(d)) waitingList.push_back(d);
    }
  }
  // Kept as the divisor for Progress, because the list itself shrinks.
  waitingCount = int(waitingList.size());
}

void AssetBundleAsyncLoader::Update() {
  if (isOver) return;
  auto& manager = AssetBundleManager::Instance();
  // Runs backwards so that erasing an entry doesn't shift those still to be visited.
  for (std::size_t i = waitingList.size(); i-- > 0;) {
    const std::string& name = waitingList[i];
    if (!manager.IsAssetBundleLoaded(name)) continue;
    // Must come before the erase, since name refers to the list entry that the erase removes.
    if (name == assetbundleName) assetbundle = manager.GetAssetBundleCache(name);
    waitingList.erase(waitingList.begin() + std::ptrdiff_t(i));
  }
  isOver = waitingList.empty();
  if (isOver) {
    // The assets of a common pack are cached once; the mark keeps later loaders of the same pack
    // from repeating it.
    if (manager.IsCommonAssetBundle(assetbundleName) && !manager.IsCommonAssetBundleCached(assetbundleName)) {
      manager.AddAssetbundleAssetsCache(assetbundleName, true);
      manager.MarkCommonAssetBundleCached(assetbundleName);
    }
    // An entry that already exists keeps its value.
    manager.dicLoadABCaching.try_emplace(assetbundleName, 1);
  }
}

float AssetBundleAsyncLoader::Progress() const {
  if (isOver) return 1.0f;
  // Nothing to wait for and no Update yet: this avoids a division by zero.
  if (waitingCount <= 0) return 0.0f;
  auto& manager = AssetBundleManager::Instance();
  // Packs no longer waited for count as one each, and open requests add their fraction. With 4 to
  // wait for, 2 left and one of those half open, the result is (2 + 0.5) / 4 = 0.625.
  float done = float(waitingCount - int(waitingList.size()));
  for (const auto& name : waitingList) {
    if (auto* request = manager.GetAssetBundleAsyncCreater(name)) done += request->Progress();
  }
  return done / float(waitingCount);
}

void AssetBundleAsyncLoader::Dispose() {
  waitingList.clear();
  waitingCount = 0;
  BaseAssetBundleAsyncLoader::Dispose();
  Pool::Recycle(this);
}

// ---- asset loader ----

void AssetAsyncLoader::Init(std::string assetName, Engine::Packs::AssetPtr loaded) {
  // The asset is already at hand, so the loader is done from the start and Update has nothing to
  // do.
  assetName_ = std::move(assetName);
  asset = std::move(loaded);
  assetbundleLoader = nullptr;
  isOver = true;
}

void AssetAsyncLoader::Init(std::string assetName, AssetBundleAsyncLoader* loader) {
  assetName_ = std::move(assetName);
  asset.reset();
  assetbundleLoader = loader;
  isOver = false;
}

void AssetAsyncLoader::Update() {
  if (isOver) return;
  // A null pack loader counts as finished, so the asset is looked up on the first Update.
  isOver = !assetbundleLoader || assetbundleLoader->IsDone();
  if (!isOver) return;
  auto& manager = AssetBundleManager::Instance();
  // The asset has to be put into the manager's cache before the next line can read it from there.
  manager.AddAssetCache(assetName_, Engine::Packs::AssetType::Any);
  asset = manager.GetAssetCache(assetName_);
  if (assetbundleLoader) assetbundleLoader->Dispose();
  assetbundleLoader = nullptr;
}

float AssetAsyncLoader::Progress() const {
  if (isOver) return 1.0f;
  return assetbundleLoader ? assetbundleLoader->Progress() : 0.0f;
}

void AssetAsyncLoader::Dispose() {
  isOver = true;
  assetName_.clear();
  BaseAssetAsyncLoader::Dispose();
  Pool::Recycle(this);
}

// ---- pack file request ----

void AssetBundleLocalRequester::Init(std::string name, std::string url, bool noCache) {
  name_ = std::move(name);
  url_ = std::move(url);
  noCache_ = noCache;
  isOver = false;
  isTimeOut = false;
  fTimeOut = 0;
  fCurProgress = 0;
  nReRequestTimes = 0;
  loadAssetBundle.reset();
  abCreateRequest.reset();
}

// A name that doesn't end in the pack suffix starts no request. Progress then stays at 0 until
// Update gives up and marks a time-out.
void AssetBundleLocalRequester::Start() {
  const auto at = name_.find(AssetBundleConfig::AssetBundleSuffix);
  if (at == std::string::npos || at + AssetBundleConfig::AssetBundleSuffix.size() != name_.size()) return;
  abCreateRequest = Engine::Packs::LoadFromFileAsync(url_, std::uint64_t(GameUtility::GetHashOffset(name_)));
}

void AssetBundleLocalRequester::Update() {
  if (isOver) return;
  const float p = Progress();
  // Progress is compared in steps of one ten-thousandth: 0.50001 and 0.50004 both give 5000 and
  // count as no movement.
  if (static_cast<long>(fCurProgress * 10000) == static_cast<long>(p * 10000)) {
    fTimeOut += 1;
    if (fTimeOut > kStallFrames) {
      if (++nReRequestTimes <= kRestarts) {
        Start();
      } else {
        isOver = true;
        isTimeOut = true;
      }
      return;
    }
  } else {
    fCurProgress = p;
    fTimeOut = 0;
  }
  // Also reached on an unchanged frame within the stall limit, so a request that finishes without
  // a visible step is still noticed.
  if (abCreateRequest && abCreateRequest->IsDone()) {
    isOver = true;
    loadAssetBundle = abCreateRequest->assetBundle();
  }
}

float AssetBundleLocalRequester::Progress() const {
  if (isOver) return 1.0f;
  return abCreateRequest ? abCreateRequest->Progress() : 0.0f;
}

void AssetBundleLocalRequester::Dispose() {
  abCreateRequest.reset();
  loadAssetBundle.reset();
  Pool::Recycle(this);
}

}  // namespace Game
