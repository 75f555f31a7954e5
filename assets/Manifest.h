#pragma once
// The manifest wrapper: the manifest pack's "AssetBundleManifest" object and what the pack system
// asks of it (dependencies, hashes, the packs that changed against another manifest).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packs/Asset.h"
#include "engine/packs/AssetBundle.h"

namespace Game {

class Manifest {
 public:
  static constexpr std::string_view assetName = "AssetBundleManifest";
  Manifest();  // named after AssetBundleManager::ManifestBundleName (an error when it is empty)

  void LoadFromAssetbundle(const std::shared_ptr<Engine::Packs::AssetBundle>& assetbundle);
  void SetManifest(std::shared_ptr<Engine::Packs::AssetBundleManifest> manifest) { manifest_ = std::move(manifest); }
  const std::shared_ptr<Engine::Packs::AssetBundleManifest>& manifest() const { return manifest_; }

  std::vector<std::string> GetAllDependencies(std::string_view assetbundleName) const;
  std::vector<std::string> GetDirectDependencies(std::string_view assetbundleName) const;
  std::vector<std::string> GetAllAssetBundleNames() const;
  std::vector<std::string> GetAllAssetBundlesWithVariant() const;
  Engine::Packs::Hash128 GetAssetBundleHash(std::string_view name) const;
  int Length() const;

  void SaveBytes(std::string bytes) { manifestBytes_ = std::move(bytes); }
  void SaveToDiskCahce() const;
  // The packs of `other` that this manifest lacks or lists with another hash, in other's order.
  std::vector<std::string> CompareTo(const Manifest& other) const;

  const std::string& AssetbundleName() const { return assetbundleName_; }

 private:
  std::shared_ptr<Engine::Packs::AssetBundleManifest> manifest_;
  std::string manifestBytes_;
  std::string assetbundleName_;
};

}  // namespace Game
