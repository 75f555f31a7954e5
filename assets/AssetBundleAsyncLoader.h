#pragma once
// A pack loader: waits until a pack and its dependencies are open in the manager.
#include <memory>
#include <string>
#include <vector>

#include "assets/ResourceAsyncOperation.h"
#include "engine/packs/AssetBundle.h"

namespace Game {

class BaseAssetBundleAsyncLoader : public ResourceAsyncOperation {
 public:
  std::string assetbundleName;
  std::shared_ptr<Engine::Packs::AssetBundle> assetbundle;
  void Dispose() override {
    assetbundleName.clear();
    assetbundle.reset();
  }
};

class AssetBundleAsyncLoader final : public BaseAssetBundleAsyncLoader, public Pooled {
 public:
  using Pool = ResourcePool<AssetBundleAsyncLoader>;

  void Init(std::string name, const std::vector<std::string>* dependances);
  void Update() override;
  bool IsDone() const override { return isOver; }
  // Done: 1. Else the share of awaited packs open, each still waited for counting with its
  // pack file request's progress.
  float Progress() const override;
  void Dispose() override;

  const std::vector<std::string>& WaitingList() const { return waitingList; }

 private:
  friend class ResourcePool<AssetBundleAsyncLoader>;
  explicit AssetBundleAsyncLoader(int sequence) : Pooled(sequence) {}
  std::vector<std::string> waitingList;
  int waitingCount = 0;
  bool isOver = false;
};

}  // namespace Game
