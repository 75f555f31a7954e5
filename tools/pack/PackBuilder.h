#pragma once
// Turns a folder tree of package paths into the app's pack files, and checks such an output.
//
// Which pack a file goes to: by default the pack of its top folder (the pack-name rule of that
// folder: "Lua" -> "lua.assetbundle"). A rules file "packs.rules" at the top of the tree may say
// otherwise, one rule a line ("#" starts a comment):
//   folder PREFIX          files under PREFIX form one pack named after PREFIX
//   file PREFIX            each file under PREFIX is a pack of its own, named after its path
//   depends PACK DEP...    PACK depends on the DEP packs (the manifest's direct dependencies)
//   copy PACKAGEPATH FILE  adds FILE (from outside the tree, e.g. a system font) as PACKAGEPATH
// The longest matching prefix wins. "X.png" with "X.png.sprites.json" beside it becomes an atlas.
//
// The output folder gets every pack (preceded by its filler bytes), the manifest pack (named
// after the package, no filler), "assetsmap_bytes.assetbundle", "ABMD5FileName.bytes" (JSON:
// file name -> MD5 of the whole file) and "assetbundls_size.bytes" (lines "name,KB").
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace PackTool {

// Bad input (a missing folder, an unreadable file, a malformed rule): the text says which.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BuildResult {
  std::vector<std::string> packs;  // manifest order, the map pack included
  std::size_t assets = 0;
};

using Progress = std::function<void(const std::string& line)>;

BuildResult Build(const std::filesystem::path& source, const std::filesystem::path& out, const std::string& package,
                  const Progress& progress = {});

// Every fault found (empty: the output holds); InputError when there is nothing to check.
std::vector<std::string> Check(const std::filesystem::path& out, const std::string& package, const Progress& progress = {});

}  // namespace PackTool
