/*
 * Parses the map text into three tables, then answers lookups from them by asset path or by pack.
 * Initialize has to run before the lookups can find anything, and it adds to what is already held
 * instead of clearing it. A path enters all three tables or none, which keeps them in agreement.
 */
#include "assets/AssetsPathMapping.h"

#include <algorithm>

#include "assets/AssetBundleConfig.h"
#include "assets/AssetBundleUtility.h"
#include "assets/AssetsLog.h"

namespace Game {

// AssetbundleName is computed from AssetName, so AssetName must stay declared first in the class:
// members are initialised in declaration order. The dereference relies on AssetName not being
// empty, the one case that yields no pack name.
AssetsPathMapping::AssetsPathMapping()
    : AssetName(AssetBundleUtility::PackagePathToAssetsPath(AssetBundleConfig::AssetsPathMapFileName)),
      AssetbundleName(*AssetBundleUtility::AssetBundlePathToAssetBundleName(AssetName)) {}

void AssetsPathMapping::Initialize(std::string_view content) {
  if (content.empty()) {
    AssetsLog::Error("ResourceNameMap empty!!", ErrorType::Assets);
    return;
  }
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const auto comma = line.find(',');
    if (comma == std::string_view::npos) {
      AssetsLog::Error("splitArr length < 2 : " + std::string(line), ErrorType::Assets);
      continue;
    }
    const std::string_view pack = line.substr(0, comma);
    std::string_view path = line.substr(comma + 1);
    // Drops any further fields: "p,UI/a.png,12" leaves "UI/a.png". Without a second comma, find
    // gives npos and the whole rest is kept.
    path = path.substr(0, path.find(','));
    // This insert decides whether the line counts. A repeat leaves the loop before the other two
    // tables are touched, so the pack's asset list gets no duplicate.
    auto [it, added] = pathLookup.try_emplace(std::string(path), ResourcesMapItem{std::string(pack), std::string(path)});
    if (!added) {
      AssetsLog::Error("AssetsMap repeats the asset path " + std::string(path) + " (pack " + std::string(pack) +
                           "); the first line, pack " + it->second.assetbundleName + ", is kept",
                       ErrorType::Assets);
      continue;
    }
    auto& list = assetsLookup[std::string(pack)];
    list.emplace_back(path);
    assetbundleLookup.emplace(std::string(path), std::string(pack));
  }
}

// The outputs point into this object's own table, so they must not outlive it.
bool AssetsPathMapping::MapAssetPath(std::string_view assetPath, const std::string*& assetbundleName,
                                     const std::string*& assetName) const {
  auto it = pathLookup.find(assetPath);
  if (it == pathLookup.end()) {
    assetbundleName = assetName = nullptr;
    return false;
  }
  assetbundleName = &it->second.assetbundleName;
  assetName = &it->second.assetName;
  return true;
}

// Copies the names, so the caller may keep them. On a miss both strings are emptied, so no result
// of an earlier lookup lingers.
bool AssetsPathMapping::MapAssetPath(std::string_view assetPath, std::string& assetbundleName, std::string& assetName) const {
  const std::string *pack, *asset;
  if (!MapAssetPath(assetPath, pack, asset)) {
    assetbundleName.clear();
    assetName.clear();
    return false;
  }
  assetbundleName = *pack;
  assetName = *asset;
  return true;
}

const std::vector<std::string>& AssetsPathMapping::GetAllAssetNames(std::string_view assetbundleName) const {
  auto it = assetsLookup.find(assetbundleName);
  // A miss returns the member emptyList because the result is a reference, and a local vector
  // would be gone by the time the caller reads it.
  return it == assetsLookup.end() ? emptyList : it->second;
}

const std::string* AssetsPathMapping::GetAssetBundleName(std::string_view assetName) const {
  auto it = assetbundleLookup.find(assetName);
  return it == assetbundleLookup.end() ? nullptr : &it->second;
}

}  // namespace Game
