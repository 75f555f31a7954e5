#pragma once
// An asset cache backed by a plain folder, standing in for the asset packs: every regular file
// under the root is an asset whose path is its relative path with "/" separators. The path map
// knows every file; the cache holds only what was loaded (Load, or LoadAll for the whole folder),
// as a pack load would. Paths that would leave the root (absolute, "..", empty steps) are unknown.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "script/ScriptAssets.h"

namespace Script {

class FolderAssetCache {
 public:
  explicit FolderAssetCache(std::filesystem::path root);

  std::optional<std::string> MapAssetPath(std::string_view assetPath) const;
  std::optional<std::string> GetAssetCache(std::string_view assetName) const;

  // Reads one asset (or every file under a folder prefix: "" for all) into the cache; the number read.
  std::size_t LoadAll(std::string_view prefix = "");
  void Unload() { cache_.clear(); }
  const std::filesystem::path& Root() const { return root_; }

  // The two lookups over this cache (which must outlive them).
  ScriptAssets Lookups() const;

 private:
  std::optional<std::filesystem::path> Resolve(std::string_view assetPath) const;

  std::filesystem::path root_;
  std::map<std::string, std::string, std::less<>> cache_;
};

}  // namespace Script
