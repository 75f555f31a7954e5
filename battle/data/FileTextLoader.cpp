/*
 * Maps asset paths to files under one root and serves their text through the battle's loader hook.
 * A path is checked by its spelling, then resolved and compared with the root, and read after
 * both.
 */
#include "battle/data/FileTextLoader.h"

#include "battle/base/Fps.h"

#include <system_error>

namespace Game {

namespace fs = std::filesystem;

namespace {
// The path as it can be shown in a message: control characters become "?".
std::string Printable(std::string_view path) {
  std::string shown(path);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return shown;
}
}  // namespace

FileTextLoader::FileTextLoader(const fs::path& root, std::uintmax_t limit) : limit_(limit) {
  std::error_code error;
  // Load compares the root part by part with resolved paths, so a root kept with a symbolic link
  // in it would match none of them.
  root_ = fs::canonical(root, error);
  if (error || !fs::is_directory(root_, error)) {
    throw AssetPathError("data root \"" + root.string() + "\" is not a folder");
  }
}

std::string FileTextLoader::Load(std::string_view assetPath) const {
  auto refuse = [&](const char* why) -> AssetPathError {
    return AssetPathError("asset path \"" + Printable(assetPath) + "\" refused: " + why);
  };
  if (assetPath.empty()) throw refuse("it is empty");
  if (assetPath.find('\0') != std::string_view::npos) throw refuse("it holds a NUL character");
  fs::path relative(assetPath);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    throw refuse("it is absolute");
  }
  for (const fs::path& part : relative) {
    if (part == "..") throw refuse("it climbs out with \"..\"");
  }
  // Resolve symbolic links and check that the file still lies under the root.
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(root_ / relative, error);
  if (error) throw refuse("it cannot be resolved");
  // Whole path parts are compared, so root /data does not match /database/x. A path that resolves
  // to the root itself, such as ".", is refused by the second test.
  auto [rootEnd, at] = std::mismatch(root_.begin(), root_.end(), resolved.begin(), resolved.end());
  if (rootEnd != root_.end() || at == resolved.end()) throw refuse("it lies outside the data root");

  fs::file_status status = fs::status(resolved, error);
  // Tested before error, which may also be set for a missing file.
  if (status.type() == fs::file_type::not_found) return {};
  if (error || !fs::is_regular_file(status)) throw refuse("it is not a readable file");
  try {
    return io::ReadFile(resolved, limit_);
  } catch (const io::InputError& e) {
    throw AssetPathError("asset \"" + Printable(assetPath) + "\" could not be read: " + e.reason());
  }
}

void FileTextLoader::Install() const {
  FileTextLoader copy = *this;
  // The hook holds its own copy, so the loader that installed it may be a temporary.
  Fps::instance().LoadStrDele = [copy](std::string_view assetPath) { return copy.Load(assetPath); };
}

}  // namespace Game
