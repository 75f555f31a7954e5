/*
 * Serves script assets from a folder in two stages. MapAssetPath looks at the disk through
 * Resolve, while GetAssetCache answers only from what LoadAll has read into memory. A path can
 * therefore map before its content is available.
 */
#include "script/FolderAssetCache.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace Script {

namespace fs = std::filesystem;

FolderAssetCache::FolderAssetCache(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> FolderAssetCache::Resolve(std::string_view assetPath) const {
  if (assetPath.empty() || assetPath.front() == '/' || assetPath.find('\\') != std::string_view::npos ||
      assetPath.find('\0') != std::string_view::npos)
    return std::nullopt;
  fs::path relative;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing slash yields one last empty step: "a/" is refused,
  // just like "a//b".
  while (start <= assetPath.size()) {
    std::size_t slash = assetPath.find('/', start);
    std::string_view step = assetPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (step.empty() || step == "." || step == "..") return std::nullopt;
    relative /= fs::path(std::string(step));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  fs::path full = root_ / relative;
  std::error_code error;
  if (!fs::is_regular_file(full, error)) return std::nullopt;
  return full;
}

// A known path comes back unchanged, which is also the form of the keys that LoadAll stores.
std::optional<std::string> FolderAssetCache::MapAssetPath(std::string_view assetPath) const {
  if (!Resolve(assetPath)) return std::nullopt;
  return std::string(assetPath);
}

std::optional<std::string> FolderAssetCache::GetAssetCache(std::string_view assetName) const {
  auto it = cache_.find(assetName);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

std::size_t FolderAssetCache::LoadAll(std::string_view prefix) {
  std::size_t count = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    std::string name = it->path().lexically_relative(root_).generic_string();
    // This compares plain text, not folder steps: the prefix "Lua" also takes "Lua2/x".
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened is skipped and not counted; an empty one is kept as an empty
    // string.
    if (!in && !in.eof()) continue;
    cache_[name] = text.str();
    ++count;
  }
  return count;
}

ScriptAssets FolderAssetCache::Lookups() const {
  ScriptAssets lookups;
  lookups.mapAssetPath = [this](std::string_view path) { return MapAssetPath(path); };
  lookups.getAssetCache = [this](std::string_view name) { return GetAssetCache(name); };
  return lookups;  // loadAsset unset: the host makes text assets from the two

}

}  // namespace Script
