#pragma once
// An asset loader: one asset, ready at once or once its pack loader is done.
#include <string>

#include "assets/ResourceAsyncOperation.h"
#include "engine/packs/Asset.h"

namespace Game {

class AssetBundleAsyncLoader;

class BaseAssetAsyncLoader : public ResourceAsyncOperation {
 public:
  Engine::Packs::AssetPtr asset;
  void Dispose() override { asset.reset(); }
};

class AssetAsyncLoader final : public BaseAssetAsyncLoader, public Pooled {
 public:
  using Pool = ResourcePool<AssetAsyncLoader>;

  void Init(std::string assetName, Engine::Packs::AssetPtr loaded);  // done at once
  void Init(std::string assetName, AssetBundleAsyncLoader* loader);  // waits on the pack loader
  void Update() override;
  bool IsDone() const override { return isOver; }
  float Progress() const override;
  void Dispose() override;  // reads as done from then on, so a routine still waiting goes on
  const std::string& AssetName() const { return assetName_; }

 private:
  friend class ResourcePool<AssetAsyncLoader>;
  explicit AssetAsyncLoader(int sequence) : Pooled(sequence) {}
  bool isOver = false;
  AssetBundleAsyncLoader* assetbundleLoader = nullptr;
  std::string assetName_;
};

}  // namespace Game
