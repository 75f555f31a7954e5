#pragma once
// Writes pack files (see PackFormat.h): the builder's half of the format, also used by tests.
// The output depends only on what was added (fixed times, entry order as added), so the same
// sources give the same bytes and the same hashes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/packs/Asset.h"
#include "engine/packs/PackFormat.h"

namespace Engine::Packs {

class PackWriter {
 public:
  // Entries smaller than this are stored uncompressed; larger ones are deflated.
  static constexpr std::size_t kStoreBelow = 16 * 1024;

  // An asset under its full asset path; PackError for an unsafe or repeated path.
  void Add(std::string path, EntryKind kind, std::string bytes, std::vector<std::pair<std::string, Rect>> sprites = {});
  // The manifest pack's one entry.
  void AddManifest(const AssetBundleManifest& manifest);
  // A raw entry, no index line (tests of hostile packs).
  void AddRaw(std::string name, std::string bytes);

  // The archive preceded by `filler` bytes.
  std::string Finish(int filler = 0) const;
  // Finish(GetHashOffset(file name)), or no filler when `noFiller`, written to the file.
  void WriteFile(const std::filesystem::path& file, bool noFiller = false) const;

 private:
  struct Item {
    std::string name;
    std::string bytes;
  };
  std::vector<Item> items_;
  std::vector<std::string> indexLines_;
  bool manifest_ = false;
};

// The lowercase hexadecimal MD5 of some bytes, and of a file ("" when it cannot be read).
std::string Md5Hex(std::string_view bytes);
std::string Md5HexOfFile(const std::filesystem::path& file);

}  // namespace Engine::Packs
