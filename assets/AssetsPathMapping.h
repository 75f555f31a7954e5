#pragma once
// The asset-path map: which pack holds each package path. Its text is lines "pack,packagepath"
// (CR LF or LF; empty lines skipped, fields after the second ignored). A path listed twice keeps
// its first line; the repeat is recorded as an assets error.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "assets/StringHash.h"

namespace Game {

struct ResourcesMapItem {
  std::string assetbundleName;
  std::string assetName;
};

class AssetsPathMapping {
 public:
  static constexpr std::string_view PATTREN = ",";
  AssetsPathMapping();

  void Initialize(std::string_view content);
  // Null outputs and false for a path the map lacks.
  bool MapAssetPath(std::string_view assetPath, const std::string*& assetbundleName, const std::string*& assetName) const;
  bool MapAssetPath(std::string_view assetPath, std::string& assetbundleName, std::string& assetName) const;
  const std::vector<std::string>& GetAllAssetNames(std::string_view assetbundleName) const;
  const std::string* GetAssetBundleName(std::string_view assetName) const;
  std::size_t Count() const { return pathLookup.size(); }

  const std::string AssetName;        // "Assets/AssetsPackage/AssetsMap.bytes"
  const std::string AssetbundleName;  // "assetsmap_bytes.assetbundle"

 private:
  StringTable<ResourcesMapItem> pathLookup;
  std::map<std::string, std::vector<std::string>, std::less<>> assetsLookup;
  StringTable<std::string> assetbundleLookup;
  const std::vector<std::string> emptyList;
};

}  // namespace Game
