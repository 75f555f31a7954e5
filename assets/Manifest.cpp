/*
 * Answers questions about packs, their dependencies and their hashes from a manifest object that
 * is loaded from a pack or set directly. While there is no such object the queries return empty
 * values instead of failing, so an empty answer may also mean that nothing is loaded yet. The raw
 * bytes are held separately from the object and are written to disk only on request.
 */
#include "assets/Manifest.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/AssetsLog.h"
#include "assets/GameUtility.h"

namespace Game {

using Engine::Packs::AssetType;

// The name is copied here, so ManifestBundleName must be set before construction and a later
// change doesn't reach this object.
Manifest::Manifest() : assetbundleName_(AssetBundleManager::ManifestBundleName) {
  if (assetbundleName_.empty()) AssetsLog::Error("You should set ManifestBundleName first!", ErrorType::Other);
}

void Manifest::LoadFromAssetbundle(const std::shared_ptr<Engine::Packs::AssetBundle>& assetbundle) {
  if (!assetbundle) {
    AssetsLog::Error("Manifest LoadFromAssetbundle assetbundle null!", ErrorType::Other);
    return;
  }
  // An asset of another type makes the cast yield null, which replaces any manifest held before; a
  // null pack, handled above, leaves the old one in place.
  manifest_ = std::dynamic_pointer_cast<Engine::Packs::AssetBundleManifest>(
      assetbundle->LoadAsset(assetName, AssetType::Manifest));
}

std::vector<std::string> Manifest::GetAllDependencies(std::string_view name) const {
  return manifest_ ? manifest_->GetAllDependencies(name) : std::vector<std::string>{};
}
std::vector<std::string> Manifest::GetDirectDependencies(std::string_view name) const {
  return manifest_ ? manifest_->GetDirectDependencies(name) : std::vector<std::string>{};
}
std::vector<std::string> Manifest::GetAllAssetBundleNames() const {
  return manifest_ ? manifest_->GetAllAssetBundles() : std::vector<std::string>{};
}
std::vector<std::string> Manifest::GetAllAssetBundlesWithVariant() const {
  return manifest_ ? manifest_->GetAllAssetBundlesWithVariant() : std::vector<std::string>{};
}
Engine::Packs::Hash128 Manifest::GetAssetBundleHash(std::string_view name) const {
  return manifest_ ? manifest_->GetAssetBundleHash(name) : Engine::Packs::Hash128{};
}
int Manifest::Length() const { return manifest_ ? int(manifest_->bundles().size()) : 0; }

void Manifest::SaveToDiskCahce() const {
  // Without bytes nothing is written, so a copy saved earlier stays as it is.
  if (manifestBytes_.empty()) return;
  GameUtility::SafeWriteAllBytes(AssetBundleUtility::GetPersistentDataPath(assetbundleName_), manifestBytes_);
}

std::vector<std::string> Manifest::CompareTo(const Manifest& other) const {
  std::vector<std::string> result;
  if (!other.manifest_) return result;
  for (const auto& b : other.manifest_->bundles()) {
    // Without a manifest here, every pack of the other one is reported. With a and b here, and a
    // unchanged, b rehashed and c new in the other, the result is b, c.
    const bool listed = manifest_ && [&] {
      for (const auto& mine : manifest_->bundles()) {
        if (mine.name == b.name) return mine.hash == b.hash;
      }
      return false;
    }();
    if (!listed) result.push_back(b.name);
  }
  return result;
}

}  // namespace Game
