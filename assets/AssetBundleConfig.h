/*
 * Gives the pack system's file and folder names as compile-time views of string literals, so using
 * them allocates nothing and depends on no start-up order.
 */
#pragma once
// The constants of the pack system.
#include <string_view>

namespace Game {

struct AssetBundleConfig {
  static constexpr std::string_view AssetBundlesFolderName = "AssetBundles";
  // Starts with the dot, so it goes straight after a bare pack name, as in "lua.assetbundle".
  static constexpr std::string_view AssetBundleSuffix = ".assetbundle";
  static constexpr std::string_view LocalCacheFolderName = "LocalCache";
  static constexpr std::string_view AssetsPathMapFileName = "AssetsMap.bytes";
  static constexpr std::string_view AssetBundleMD5FileName = "ABMD5FileName.bytes";
  static constexpr std::string_view AssetBundleServerUrlFileName = "AssetBundleServerUrl.txt";
  static constexpr std::string_view AssetBundleSizeFileName = "assetbundls_size.bytes";
  static constexpr std::string_view CommonMapPattren = ",";
  static constexpr std::string_view AssetsFolderName = "Assets/AssetsPackage/";
};

}  // namespace Game
