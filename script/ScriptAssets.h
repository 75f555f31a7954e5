#pragma once
// Where the script loader finds its scripts: the asset-path map and the asset cache, as two
// lookups, so the host does not care whether packs or a plain folder stand behind them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/packs/Asset.h"

namespace Script {

struct ScriptAssets {
  // The asset name of a package-relative asset path; none when the map lacks the path.
  std::function<std::optional<std::string>(std::string_view assetPath)> mapAssetPath;
  // The cached text asset's bytes; none when it is not cached (or not a text asset).
  std::function<std::optional<std::string>(std::string_view assetName)> getAssetCache;
  // A synchronous load of any asset by package-relative path (TryGetFromCache); null when
  // unknown. Unset: the text asset the two lookups above give.
  std::function<Engine::Packs::AssetPtr(std::string_view assetPath)> loadAsset;
};

// The lookups over the asset-pack manager (AssetBundleManager's MapAssetPath, GetAssetCache and
// LoadAsset): the host's default. Tools and tests put a FolderAssetCache's in their place.
ScriptAssets PackAssets();

}  // namespace Script
