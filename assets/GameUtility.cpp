/*
 * Wraps file and folder operations so that their exceptions become an error record and a plain
 * result: false, or nullopt for reads. Most operations pass a lambda to Guard or GuardRead, which
 * do the catching and logging. Writers create the parent folder and clear the read-only flag
 * before they touch the target. What counts as success for a missing path differs between
 * operations, so check each one before relying on its result. The rest converts path text and
 * lists folders.
 */
#include "assets/GameUtility.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "assets/AssetsLog.h"
#include "engine/Runtime.h"
#include "engine/files/Files.h"
#include "engine/packs/PackFormat.h"

namespace Game {

namespace fs = std::filesystem;
namespace Files = Engine::Files;

namespace {

// Fills the first "{0}" with the path and the first "{1}" with the error text. A slot missing from
// the pattern is skipped.
std::string Format(std::string_view pattern, const std::string& path, const std::string& error) {
  std::string out(pattern);
  auto put = [&](std::string_view slot, const std::string& value) {
    if (auto at = out.find(slot); at != std::string::npos) out.replace(at, slot.size(), value);
  };
  put("{0}", path);
  put("{1}", error);
  return out;
}

// Returns the body's own result, or false after recording an exception. Only types derived from
// std::exception are caught; others pass through to the caller.
template <class F>
bool Guard(std::string_view pattern, const fs::path& path, F&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    AssetsLog::Error(Format(pattern, path.string(), e.what()), ErrorType::Other, false);
    return false;
  }
}

// T can't be deduced from the arguments, so callers name it. An empty path or a missing file gives
// nullopt without a record; only an exception is logged.
template <class T, class F>
std::optional<T> GuardRead(std::string_view pattern, const fs::path& path, F&& body) {
  if (path.empty()) return std::nullopt;
  try {
    if (!Files::IsFile(path)) return std::nullopt;
    // Even a read can therefore change the file's attributes.
    Files::ClearReadOnly(path);
    return body();
  } catch (const std::exception& e) {
    AssetsLog::Error(Format(pattern, path.string(), e.what()), ErrorType::Other, false);
    return std::nullopt;
  }
}

// A bare file name has no parent path, so there is no folder to make.
void MakeParent(const fs::path& file) {
  if (file.has_parent_path()) Files::MakeFolder(file.parent_path());
}

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Accepts LF and CR LF. "a\r\n\nb\n" gives "a", "" and "b": blank lines in the middle are kept,
// but the final line break adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::optional<std::string> GameUtility::SafeReadAllText(const fs::path& inFile) {
  return GuardRead<std::string>("SafeReadAllText failed! path = {0} with err = {1}", inFile, [&] { return Files::ReadText(inFile); });
}

std::optional<std::string> GameUtility::SafeReadAllBytes(const fs::path& inFile) {
  return GuardRead<std::string>("SafeReadAllBytes failed! path = {0} with err = {1}", inFile, [&] { return Files::ReadText(inFile); });
}

std::optional<std::vector<std::string>> GameUtility::SafeReadAllLines(const fs::path& inFile) {
  return GuardRead<std::vector<std::string>>("SafeReadAllLines failed! path = {0} with err = {1}", inFile,
                                             [&] { return SplitLines(Files::ReadText(inFile)); });
}

bool GameUtility::SafeWriteAllText(const fs::path& outFile, std::string_view text) {
  if (outFile.empty()) return false;
  return Guard("SafeWriteAllText failed! path = {0} with err = {1}", outFile, [&] {
    MakeParent(outFile);
    // The flag is cleared only on a target that exists, since a new file has none to clear.
    if (Files::Exists(outFile)) Files::ClearReadOnly(outFile);
    Files::WriteText(outFile, text);
    return true;
  });
}

bool GameUtility::SafeWriteAllBytes(const fs::path& outFile, std::string_view outBytes) {
  if (outFile.empty()) return false;
  return Guard("SafeWriteAllBytes failed! path = {0} with err = {1}", outFile, [&] {
    MakeParent(outFile);
    if (Files::Exists(outFile)) Files::ClearReadOnly(outFile);
    Files::WriteBytes(outFile, Bytes(outBytes));
    return true;
  });
}

bool GameUtility::SafeWriteAllLines(const fs::path& outFile, const std::vector<std::string>& outLines) {
  if (outFile.empty()) return false;
  return Guard("SafeWriteAllLines failed! path = {0} with err = {1}", outFile, [&] {
    std::string text;
    // Each line gets a line break, the last one too. SplitLines reverses this, so an empty list
    // and a list of one empty line stay distinct ("" against "\n").
    for (const auto& line : outLines) text += line + "\n";
    MakeParent(outFile);
    if (Files::Exists(outFile)) Files::ClearReadOnly(outFile);
    Files::WriteText(outFile, text);
    return true;
  });
}

// True means there was nothing to delete or the delete didn't throw. An empty path, a missing file
// and a folder all give true, and the folder is left alone.
bool GameUtility::SafeDeleteFile(const fs::path& filePath) {
  if (filePath.empty()) return true;
  return Guard("SafeDeleteFile failed! path = {0} with err: {1}", filePath, [&] {
    if (Files::IsFile(filePath)) {
      Files::ClearReadOnly(filePath);
      Files::Delete(filePath);
    }
    return true;
  });
}

bool GameUtility::SafeDeleteDir(const fs::path& folderPath) {
  if (folderPath.empty()) return true;
  return Guard("SafeDeleteDir failed! path = {0} with err: {1}", folderPath, [&] {
    if (Files::IsFolder(folderPath)) Files::DeleteRecursive(folderPath);
    return true;
  });
}

// Empties the folder by deleting and recreating it, so a folder that didn't exist is created. If
// the recreation throws, the result is false and the old content is already gone.
bool GameUtility::SafeClearDir(const fs::path& folderPath) {
  if (folderPath.empty()) return true;
  return Guard("SafeClearDir failed! path = {0} with err = {1}", folderPath, [&] {
    if (Files::IsFolder(folderPath)) Files::DeleteRecursive(folderPath);
    Files::MakeFolder(folderPath);
    return true;
  });
}

// A source that isn't an existing file gives true with nothing moved, so true doesn't prove that
// the destination exists. Unlike SafeCopyFile, this doesn't create the destination's parent
// folder.
bool GameUtility::SafeRenameFile(const fs::path& sourceFileName, const fs::path& destFileName) {
  if (sourceFileName.empty()) return false;
  return Guard("SafeRenameFile failed! path = {0} with err: {1}", sourceFileName, [&] {
    if (Files::IsFile(sourceFileName)) {
      Files::ClearReadOnly(sourceFileName);
      Files::Move(sourceFileName, destFileName);
    }
    return true;
  });
}

// A missing source gives false here, without a record. It has its own try block because the
// message names both paths, while Guard reports one.
bool GameUtility::SafeCopyFile(const fs::path& fromFile, const fs::path& toFile) {
  if (fromFile.empty()) return false;
  try {
    if (!Files::IsFile(fromFile)) return false;
    MakeParent(toFile);
    if (Files::Exists(toFile)) Files::ClearReadOnly(toFile);
    Files::Copy(fromFile, toFile);
    return true;
  } catch (const std::exception& e) {
    std::string text = "SafeCopyFile failed! formFile = " + fromFile.string() + ", toFile = " + toFile.string() +
                       ", with err = " + e.what();
    AssetsLog::Error(text, ErrorType::Other, false);
    return false;
  }
}

void GameUtility::CheckFileAndCreateDirWhenNeeded(const fs::path& filePath) {
  if (filePath.empty()) return;
  try {
    MakeParent(filePath);
  } catch (const std::exception& e) {
    AssetsLog::Error(e.what(), ErrorType::Other, false);
  }
}

// True only when the folder was there on entry. Creating it gives false, and so does a failure, so
// the result can't tell those two apart.
bool GameUtility::CheckDirAndCreateWhenNeeded(const fs::path& folderPath) {
  if (folderPath.empty()) return false;
  if (Files::IsFolder(folderPath)) return true;
  try {
    Files::MakeFolder(folderPath);
  } catch (const std::exception& e) {
    AssetsLog::Error(e.what(), ErrorType::Other, false);
  }
  return false;
}

std::string GameUtility::FormatToEnginePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string GameUtility::FormatToSysFilePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

// Both paths get forward slashes first, so mixed separators still compare equal. With a data path
// of "/proj/Assets", "/proj/Assets/ui/a.png" becomes "Assets/ui/a.png". A path that doesn't start
// with the data path gives nullopt.
std::optional<std::string> GameUtility::FullPathToAssetPath(std::string_view fullPath) {
  const std::string path = FormatToEnginePath(fullPath);
  const std::string data = FormatToEnginePath(Engine::Runtime::Current().application().DataPath().string());
  if (data.empty() || !path.starts_with(data)) return std::nullopt;
  return "Assets" + path.substr(data.size());
}

// Keeps the dot and lowers the case: "Icon.PNG" gives ".png". A name without an extension gives an
// empty string.
std::string GameUtility::GetFileExtension(std::string_view path) {
  std::string ext = fs::path(std::string(path)).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// Entries in extensions must be lower case with the dot, such as ".png", because they are compared
// with GetFileExtension's result. With an empty list every file is returned and exclude has no
// effect.
std::vector<std::string> GameUtility::GetSpecifyFilesInFolder(const fs::path& path, const std::vector<std::string>& extensions,
                                                              bool exclude) {
  std::vector<std::string> out;
  if (!Files::IsFolder(path)) return out;
  for (const auto& file : Files::ListFiles(path, true)) {
    if (!extensions.empty()) {
      const std::string ext = GetFileExtension(file.string());
      const bool listed = std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
      // One test serves both modes: with exclude false it skips files that aren't listed, with
      // exclude true those that are.
      if (listed == exclude) continue;
    }
    out.push_back(file.string());
  }
  return out;
}

std::vector<std::string> GameUtility::GetAllFilesInFolder(const fs::path& path) { return GetSpecifyFilesInFolder(path); }

std::vector<std::string> GameUtility::GetAllDirsInFolder(const fs::path& path) {
  std::vector<std::string> out;
  if (!Files::IsFolder(path)) return out;
  for (const auto& folder : Files::ListFolders(path, true)) out.push_back(folder.string());
  return out;
}

int GameUtility::GetHashOffset(std::string_view strKey) { return Engine::Packs::GetHashOffset(strKey); }

// Works file by file, so a source folder without files gets no counterpart. An exception,
// including one from perFile, ends the copy with false, and the files copied so far stay.
bool GameUtility::CopyDirectory(const fs::path& from, const fs::path& to, const std::function<void(const std::string&)>& perFile) {
  return Guard("CopyDirectory failed! path = {0} with err = {1}", from, [&] {
    for (const auto& file : Files::ListFiles(from, true)) {
      // Keeps the layout below the source: copying "src" to "dst" sends "src/a/b.txt" to
      // "dst/a/b.txt".
      const fs::path target = to / fs::relative(file, from);
      MakeParent(target);
      Files::Copy(file, target);
      if (perFile) perFile(target.string());
    }
    return true;
  });
}

// Deletes the files singly so that perFile can follow the progress; each path it receives is
// already gone. DeleteRecursive then removes the folders that remain. A missing folder gives true
// without any callback.
bool GameUtility::DeleteDirectoryCB(const fs::path& folder, const std::function<void(const std::string&)>& perFile) {
  return Guard("DeleteDirectoryCB failed! path = {0} with err = {1}", folder, [&] {
    if (!Files::IsFolder(folder)) return true;
    for (const auto& file : Files::ListFiles(folder, true)) {
      Files::Delete(file);
      if (perFile) perFile(file.string());
    }
    Files::DeleteRecursive(folder);
    return true;
  });
}

}  // namespace Game
