#pragma once
// File operations that record a failure and return false (or none) instead of throwing, and the
// small path helpers of the pack system. Failures are recorded as "other" errors (type 4) with the
// path and the reason, without the caller's stack. Writes replace a file through a temporary file
// and a rename (engine/files), so a failed write leaves the old file whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct GameUtility {
  static std::optional<std::string> SafeReadAllText(const std::filesystem::path& inFile);
  static std::optional<std::string> SafeReadAllBytes(const std::filesystem::path& inFile);
  static std::optional<std::vector<std::string>> SafeReadAllLines(const std::filesystem::path& inFile);
  static bool SafeWriteAllText(const std::filesystem::path& outFile, std::string_view text);
  static bool SafeWriteAllBytes(const std::filesystem::path& outFile, std::string_view outBytes);
  static bool SafeWriteAllLines(const std::filesystem::path& outFile, const std::vector<std::string>& outLines);
  static bool SafeDeleteFile(const std::filesystem::path& filePath);
  static bool SafeDeleteDir(const std::filesystem::path& folderPath);
  static bool SafeClearDir(const std::filesystem::path& folderPath);
  static bool SafeRenameFile(const std::filesystem::path& sourceFileName, const std::filesystem::path& destFileName);
  static bool SafeCopyFile(const std::filesystem::path& fromFile, const std::filesystem::path& toFile);

  static void CheckFileAndCreateDirWhenNeeded(const std::filesystem::path& filePath);
  static bool CheckDirAndCreateWhenNeeded(const std::filesystem::path& folderPath);
  static std::string FormatToEnginePath(std::string_view path);
  static std::string FormatToSysFilePath(std::string_view path);
  static std::optional<std::string> FullPathToAssetPath(std::string_view fullPath);
  static std::string GetFileExtension(std::string_view path);
  // Files below the folder (sub-folders too), sorted; with extensions, only those (or, with
  // exclude, all but those).
  static std::vector<std::string> GetSpecifyFilesInFolder(const std::filesystem::path& path,
                                                          const std::vector<std::string>& extensions = {},
                                                          bool exclude = false);
  static std::vector<std::string> GetAllFilesInFolder(const std::filesystem::path& path);
  static std::vector<std::string> GetAllDirsInFolder(const std::filesystem::path& path);
  // See Engine::Packs::GetHashOffset.
  static int GetHashOffset(std::string_view strKey);
  static bool CopyDirectory(const std::filesystem::path& from, const std::filesystem::path& to,
                            const std::function<void(const std::string&)>& perFile = {});
  static bool DeleteDirectoryCB(const std::filesystem::path& folder,
                                const std::function<void(const std::string&)>& perFile = {});
};

}  // namespace Game
