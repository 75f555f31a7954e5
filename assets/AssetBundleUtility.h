#pragma once
// Pack names, package paths and the persistent, streaming and local-cache pack folders.
//
// Names given here may come from outside (a server's list, a script): a name that is absolute or
// holds a ".." part is refused with an assets error and gives the empty path, so no folder
// operation built on these paths can leave its folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Application.h"

namespace Game {

struct AssetBundleUtility {
  static std::filesystem::path GetPersistentDataPath(std::string_view assetPath = {});
  static std::string GetPersistentFilePath(std::string_view assetPath = {});
  static std::filesystem::path GetStreamingAssetsDataPath(std::string_view assetPath = {});
  static std::filesystem::path GetStreamingAssetsFilePath(std::string_view assetPath = {});
  static std::filesystem::path GetLocalCacheDataPath(std::string_view assetPath = {});
  static std::string GetLocalCacheFilePath(std::string_view assetPath = {});

  static bool CheckPersistentFileExsits(std::string_view filePath);
  static bool CheckFileExsits(std::string_view filePath);
  // The persistent copy when it exists, else the streaming copy.
  static std::filesystem::path GetAssetBundleFile(std::string_view filePath);
  static std::string GetAssetBundleFileUrl(std::string_view filePath);

  static std::string PackagePathToAssetsPath(std::string_view assetPath);
  static std::filesystem::path FullPackagePathToAssetsPath(std::string_view assetPath);
  static bool IsPackagePath(std::string_view assetPath);
  static std::string AssetsPathToPackagePath(std::string_view assetPath);
  // The pack-name rule: spaces removed, "." made "_", ".assetbundle" appended, lower case; none
  // for an empty path.
  static std::optional<std::string> AssetBundlePathToAssetBundleName(std::string_view assetPath);
  static std::optional<std::string> GetPlatformName(Engine::Platform platform);

  // A name a pack folder may hold: relative, no ".." part (the check behind the paths above).
  static bool IsSafeRelativeName(std::string_view name);
};

}  // namespace Game
