#pragma once
// Where the script loader finds its scripts: the asset-path map and the asset cache, as two
// lookups, so the host does not care whether packs or a plain folder stand behind them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Script {

struct ScriptAssets {
  // The asset name of a package-relative asset path; none when the map lacks the path.
  std::function<std::optional<std::string>(std::string_view assetPath)> mapAssetPath;
  // The cached text asset's bytes; none when it is not cached (or not a text asset).
  std::function<std::optional<std::string>(std::string_view assetName)> getAssetCache;
};

}  // namespace Script
