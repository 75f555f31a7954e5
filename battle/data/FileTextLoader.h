#pragma once
// The text loader of tools and tests: an asset path maps to a file under one data root.
// An absolute path, a path with a ".." part, or one that resolves outside the root (symbolic links
// included) is refused with an error and never opened. A path that names no file gives "", as the
// app's loader does for a missing asset. A file larger than the loader's limit is refused.
#include "io/ReadInput.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Game {

class AssetPathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FileTextLoader {
 public:
  // The root must be an existing folder; otherwise AssetPathError. Files above limit bytes are
  // refused.
  explicit FileTextLoader(const std::filesystem::path& root, std::uintmax_t limit = io::kInputLimit);

  const std::filesystem::path& root() const { return root_; }

  // The file's text, "" when there is no such file. Refused paths and unreadable files raise
  // AssetPathError naming the asset path.
  std::string Load(std::string_view assetPath) const;

  // Installs this loader (a copy) as the battle's text loader hook (Fps::LoadStrDele).
  void Install() const;

 private:
  std::filesystem::path root_;  // canonical
  std::uintmax_t limit_;
};

}  // namespace Game
