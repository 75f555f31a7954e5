// Arbitrary bytes as a manifest ("AssetBundleManifest" JSON) and as a path map, and the manifest
// comparison between what was read and itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/AssetsPathMapping.h"
#include "engine/Log.h"
#include "engine/packs/Asset.h"
#include "engine/packs/PackFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static initializer runs on the first input only, so the console is silenced once per
  // process.
  static const bool once = [] {
    Engine::Log::SetConsole(false);
    return true;
  }();
  (void)once;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto manifest = Engine::Packs::AssetBundleManifest::ParseJson(text);
    for (const auto& name : manifest->GetAllAssetBundles()) {
      (void)manifest->GetAllDependencies(name);
      (void)manifest->GetAssetBundleHash(name);
    }
    // What ToJson writes is parsed again, and a bundle lost or gained on the way shows as a
    // different count and traps.
    auto again = Engine::Packs::AssetBundleManifest::ParseJson(manifest->ToJson());
    if (again->bundles().size() != manifest->bundles().size()) __builtin_trap();
  } catch (const Engine::Packs::PackError&) {
  }
  // The path map gets the same bytes even when the manifest was refused. It runs outside the try
  // block, so an exception from it is not swallowed.
  Game::AssetsPathMapping map;
  map.Initialize(text);
  // GetAllAssetNames is asked about whatever MapAssetPath left in pack, which is still empty if
  // nothing was written.
  std::string pack, asset;
  (void)map.MapAssetPath(text.substr(0, size / 2), pack, asset);
  (void)map.GetAllAssetNames(pack);
  return 0;
}
