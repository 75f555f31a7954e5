/*
 * Turns a relative pack name into a place in the persistent, streaming or local-cache folder, and
 * converts between package paths, asset paths and pack names. The folder getters join names
 * through Under, which refuses a bad name by returning an empty path. The existence checks read
 * that empty path as "no file". Lookups try the persistent copy first and fall back to the
 * streaming one, asking the disk again on each call because nothing is cached here.
 */
#include "assets/AssetBundleUtility.h"

#include <cctype>
#include <system_error>

#include "assets/AssetBundleConfig.h"
#include "assets/AssetsLog.h"
#include "engine/Runtime.h"

namespace Game {

namespace {

// An empty name means the folder itself and has to be handled first, because IsSafeRelativeName
// rejects empty names. A refused name gives an empty path instead of the folder, so a caller can't
// take the refusal for a valid location.
std::filesystem::path Under(const std::filesystem::path& folder, std::string_view assetPath) {
  if (assetPath.empty()) return folder;
  if (!AssetBundleUtility::IsSafeRelativeName(assetPath)) {
    AssetsLog::Error("Refused pack path outside its folder: " + std::string(assetPath), ErrorType::Assets);
    return {};
  }
  return folder / std::filesystem::path(std::string(assetPath));
}

Engine::Application& App() { return Engine::Runtime::Current().application(); }

// Only a regular file counts, so an empty name, which resolves to the folder, gives false. The
// error_code overload makes a failed query read as "not there" instead of throwing.
bool FileExists(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

}  // namespace

bool AssetBundleUtility::IsSafeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  // A colon in second place marks a drive prefix such as "C:x", which could replace the folder
  // when the paths are joined.
  if (name.size() >= 2 && name[1] == ':') return false;
  std::size_t start = 0;
  // Compares whole parts between either kind of slash: "a/../b" yields "a" and then "..", and is
  // refused, while "a/..b" passes because "..b" is an ordinary name. Searching for ".." as plain
  // text would refuse both.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  // System calls that take C strings stop at a NUL, so the file opened could differ from the name
  // checked above.
  return name.find('\0') == std::string_view::npos;
}

std::filesystem::path AssetBundleUtility::GetPersistentDataPath(std::string_view assetPath) {
  return Under(App().PersistentDataPath() / AssetBundleConfig::AssetBundlesFolderName, assetPath);
}

std::string AssetBundleUtility::GetPersistentFilePath(std::string_view assetPath) {
  return "file://" + GetPersistentDataPath(assetPath).string();
}

std::filesystem::path AssetBundleUtility::GetStreamingAssetsDataPath(std::string_view assetPath) {
  return Under(App().StreamingAssetsPath() / AssetBundleConfig::AssetBundlesFolderName, assetPath);
}

std::filesystem::path AssetBundleUtility::GetStreamingAssetsFilePath(std::string_view assetPath) {
  return GetStreamingAssetsDataPath(assetPath);
}

std::filesystem::path AssetBundleUtility::GetLocalCacheDataPath(std::string_view assetPath) {
  return Under(App().PersistentDataPath() / AssetBundleConfig::LocalCacheFolderName, assetPath);
}

std::string AssetBundleUtility::GetLocalCacheFilePath(std::string_view assetPath) {
  return "file://" + GetLocalCacheDataPath(assetPath).string();
}

bool AssetBundleUtility::CheckPersistentFileExsits(std::string_view filePath) {
  return FileExists(GetPersistentDataPath(filePath));
}

bool AssetBundleUtility::CheckFileExsits(std::string_view filePath) {
  return CheckPersistentFileExsits(filePath) || FileExists(GetStreamingAssetsDataPath(filePath));
}

// For a name found in neither folder this still returns the streaming path, so a result is no
// proof that the file exists. A refused name gives the empty path.
std::filesystem::path AssetBundleUtility::GetAssetBundleFile(std::string_view filePath) {
  if (CheckPersistentFileExsits(filePath)) return GetPersistentDataPath(filePath);
  return GetStreamingAssetsDataPath(filePath);
}

std::string AssetBundleUtility::GetAssetBundleFileUrl(std::string_view filePath) {
  if (CheckPersistentFileExsits(filePath)) return GetPersistentFilePath(filePath);
  return GetStreamingAssetsDataPath(filePath).string();
}

std::string AssetBundleUtility::PackagePathToAssetsPath(std::string_view assetPath) {
  return std::string(AssetBundleConfig::AssetsFolderName) + std::string(assetPath);
}

// Resolved against the process's working directory, so the result changes if that directory does.
std::filesystem::path AssetBundleUtility::FullPackagePathToAssetsPath(std::string_view assetPath) {
  return std::filesystem::current_path() / PackagePathToAssetsPath(assetPath);
}

bool AssetBundleUtility::IsPackagePath(std::string_view assetPath) {
  return assetPath.starts_with(AssetBundleConfig::AssetsFolderName);
}

// A path outside the package folder is recorded as an error and returned unchanged, not cut.
std::string AssetBundleUtility::AssetsPathToPackagePath(std::string_view assetPath) {
  if (IsPackagePath(assetPath)) return std::string(assetPath.substr(AssetBundleConfig::AssetsFolderName.size()));
  AssetsLog::Error("Asset path is not a package path!", ErrorType::Assets);
  return std::string(assetPath);
}

// "UI/My Icon.png" becomes "ui/myicon_png" plus the suffix. A path starting with "Assets/" loses
// its package prefix first, so both forms of a path give the same pack name.
std::optional<std::string> AssetBundleUtility::AssetBundlePathToAssetBundleName(std::string_view assetPath) {
  if (assetPath.empty()) return std::nullopt;
  std::string path = assetPath.starts_with("Assets/") ? AssetsPathToPackagePath(assetPath) : std::string(assetPath);
  std::string name;
  for (char c : path) {
    if (c == ' ') continue;
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    name += c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The suffix is added after the loop so that its own dot isn't turned into "_".
  return name + std::string(AssetBundleConfig::AssetBundleSuffix);
}

std::optional<std::string> AssetBundleUtility::GetPlatformName(Engine::Platform platform) {
  switch (platform) {
    case Engine::Platform::Android: return "Android";
    case Engine::Platform::IPhone: return "iOS";
    case Engine::Platform::Windows: return "Win";
    default: AssetsLog::Error("Error platform!!!", ErrorType::Assets); return std::nullopt;
  }
}

}  // namespace Game
