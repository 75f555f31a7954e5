#pragma once
// A pack file request: opens one pack file asynchronously at its offset. A load that shows no
// progress for kStallFrames frames in a row is started again, up to kRestarts times, and then
// ends timed out with no pack.
#include <memory>
#include <string>

#include "assets/ResourceAsyncOperation.h"
#include "engine/packs/AssetBundle.h"

namespace Game {

class AssetBundleLocalRequester final : public ResourceAsyncOperation, public Pooled {
 public:
  using Pool = ResourcePool<AssetBundleLocalRequester>;
  static constexpr int kStallFrames = 1200;
  static constexpr int kRestarts = 9;

  void Init(std::string name, std::string url, bool noCache = false);
  void Start();  // opens `url` only when the name ends in its one ".assetbundle"
  void Update() override;
  bool IsDone() const override { return isOver; }
  float Progress() const override;
  std::shared_ptr<Engine::Packs::AssetBundle> assetbundle() const { return loadAssetBundle; }
  void Dispose() override;

  const std::string& assetbundleName() const { return name_; }
  bool isTimeOut = false;
  int ReRequestTimes() const { return nReRequestTimes; }

 private:
  friend class ResourcePool<AssetBundleLocalRequester>;
  explicit AssetBundleLocalRequester(int sequence) : Pooled(sequence) {}
  std::unique_ptr<Engine::Packs::AssetBundleCreateRequest> abCreateRequest;
  bool isOver = false;
  float fTimeOut = 0;
  float fCurProgress = 0;
  int nReRequestTimes = 0;
  std::shared_ptr<Engine::Packs::AssetBundle> loadAssetBundle;
  bool noCache_ = false;
  std::string name_, url_;
};

}  // namespace Game
