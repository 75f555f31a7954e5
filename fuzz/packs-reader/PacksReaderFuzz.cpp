// Arbitrary bytes as a pack file: the first byte picks how many of the following bytes are filler
// before the archive; every asset is then loaded as every kind. Limits are narrowed so that no
// input can make the reader allocate much.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/packs/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Engine::Packs;
  static const bool once = [] {
    Engine::Log::SetConsole(false);
    Limits().maxEntryBytes = 1 << 20;
    Limits().maxImagePixels = 1 << 18;
    Limits().maxEntries = 1000;
    return true;
  }();
  (void)once;
  if (size == 0) return 0;
  const std::size_t offset = std::min<std::size_t>(data[0] % 20, size - 1);
  std::string bytes(reinterpret_cast<const char*>(data) + 1 + offset, size - 1 - offset);
  try {
    auto bundle = AssetBundle::OpenMemory(std::move(bytes), "fuzz.assetbundle");
    for (AssetType type : {AssetType::Any, AssetType::Text, AssetType::Sprite, AssetType::Atlas, AssetType::Manifest})
      (void)bundle->LoadAllAssets(type);
    for (const auto& name : bundle->GetAllAssetNames()) (void)bundle->LoadAsset(name, AssetType::Texture);
    bundle->Unload(true);
  } catch (const PackError&) {
  }
  return 0;
}
