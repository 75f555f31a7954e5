/*
 * Turns a folder of source files into packs and checks a folder of finished ones. Build reads the
 * rules, gathers and sorts the sources, gives each to the writer of its pack, then writes the
 * packs, the manifest pack and the MD5 and size lists. Check reads those files back and compares
 * them with each other, using the runtime's own pack reader. Both sides share the pack naming, the
 * filler length taken from a pack's name, the content hash and the rounding of sizes, so a change
 * to one of these changes what Check accepts.
 */
#include "tools/pack/PackBuilder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "assets/AssetBundleConfig.h"
#include "assets/AssetBundleUtility.h"
#include "engine/packs/AssetBundle.h"
#include "engine/packs/PackWriter.h"
#include "json/Json.h"

namespace PackTool {

namespace fs = std::filesystem;
using namespace Engine::Packs;
using Game::AssetBundleConfig;
using Game::AssetBundleUtility;

namespace {

constexpr std::string_view kRulesFile = "packs.rules";
constexpr std::string_view kSpritesSuffix = ".sprites.json";

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputError("cannot read " + file.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates the parent folders and replaces an existing file. The single test at the end covers a
// failed open too, because the stream then stays in its failed state.
void WriteFile(const fs::path& file, std::string_view bytes) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) throw InputError("cannot write " + file.string());
}

// The path must be one the conversion has a name for, since its result is dereferenced directly.
std::string PackName(std::string_view packagePath) { return *AssetBundleUtility::AssetBundlePathToAssetBundleName(packagePath); }

struct Rules {
  std::map<std::string, bool> prefixes;  // prefix -> one pack per file
  // Pack name to the pack names it needs directly, in the order of the rule line. These are names
  // of finished packs, not source paths.
  std::map<std::string, std::vector<std::string>> depends;
  std::vector<std::pair<std::string, fs::path>> copies;
  std::vector<std::pair<std::string, fs::path>> trees;

  // The longest matching prefix wins, and a prefix matches only whole path parts. With the rules
  // "folder UI" and "file UI/Icons", UI/Icons/a.png gets a pack of its own, UI/main.txt goes to
  // the pack of UI, and UIExtra/b.txt matches neither. A path without a rule goes to the pack of
  // its top folder, or to one named after itself when it lies in the root.
  std::string PackOf(const std::string& path) const {
    std::string best;
    bool perFile = false;
    for (const auto& [prefix, each] : prefixes) {
      if ((path == prefix || path.starts_with(prefix + "/")) && prefix.size() > best.size()) {
        best = prefix;
        perFile = each;
      }
    }
    if (best.empty()) return PackName(path.substr(0, path.find('/')));
    return PackName(perFile ? path : best);
  }
};

// A missing rules file is allowed and gives empty rules, so every source is then packed by its top
// folder.
Rules ReadRules(const fs::path& source) {
  Rules rules;
  const fs::path file = source / kRulesFile;
  if (!fs::exists(file)) return rules;
  std::istringstream lines(ReadFile(file));
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Without a '#', find returns npos and the whole line stays. A '#' inside a word also starts a
    // comment, so paths in the rules cannot contain one.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    // Only makes the error, with file and line number in front as in "packs.rules:3: unsafe prefix
    // ..."; the caller throws it.
    auto bad = [&](const std::string& why) { return InputError(file.string() + ":" + std::to_string(number) + ": " + why); };
    if ((w[0] == "folder" || w[0] == "file") && w.size() == 2) {
      if (IsUnsafeEntryName(w[1])) throw bad("unsafe prefix " + w[1]);
      rules.prefixes[w[1]] = w[0] == "file";
    } else if (w[0] == "depends" && w.size() >= 3) {
      // A second line for the same pack replaces the first list instead of adding to it. The names
      // are checked in Build, when all packs are known.
      rules.depends[w[1]].assign(w.begin() + 2, w.end());
    } else if (w[0] == "tree" && w.size() == 3) {
      if (IsUnsafeEntryName(w[1])) throw bad("unsafe package path " + w[1]);
      // A relative folder is taken from the source folder, not from the working folder.
      const fs::path folder = fs::path(w[2]).is_absolute() ? fs::path(w[2]) : source / w[2];
      if (!fs::is_directory(folder)) throw bad("no folder " + folder.string());
      rules.trees.emplace_back(w[1], folder);
    } else if (w[0] == "copy" && w.size() == 3) {
      if (IsUnsafeEntryName(w[1])) throw bad("unsafe package path " + w[1]);
      rules.copies.emplace_back(w[1], fs::path(w[2]).is_absolute() ? fs::path(w[2]) : source / w[2]);
    } else {
      throw bad("expected 'folder PREFIX', 'file PREFIX', 'depends PACK DEP...', 'copy PATH FILE' or 'tree PATH FOLDER'");
    }
  }
  return rules;
}

// The path inside the packs and the file on disk are kept apart because tree and copy rules place
// files under a path that differs from where they lie.
struct Source {
  std::string packagePath;
  fs::path file;
};

std::vector<std::pair<std::string, Rect>> ReadSprites(const fs::path& file) {
  const std::string text = ReadFile(file);
  std::vector<std::pair<std::string, Rect>> sprites;
  try {
    const auto doc = Json::Parse(text, file.string());
    Json::Node(doc, file.string()).Require("sprites").ForEachElement([&](std::size_t, const Json::Node& s) {
      Rect r;
      const Json::Node rect = s.Require("rect");
      // The size is checked first because the index picks the field and every index after 2 means
      // the height: [4, 8, 16, 32] gives x 4, y 8, width 16, height 32.
      if (rect.Size() != 4) s.FailMember("rect", "expected [x, y, width, height]");
      rect.ForEachElement([&](std::size_t k, const Json::Node& v) {
        (k == 0 ? r.x : k == 1 ? r.y : k == 2 ? r.width : r.height) = v.Int();
      });
      sprites.emplace_back(std::string(s.RequireString("name")), r);
    });
  } catch (const Json::Error& e) {
    // JSON errors are turned into InputError, so a bad sprite list reaches the caller as the same
    // kind of error as other bad input.
    throw InputError(e.what());
  }
  return sprites;
}

// All dependencies of a pack, each once, direct ones first; a cycle is bad input.
void Closure(const std::string& pack, const std::map<std::string, std::vector<std::string>>& direct,
             std::vector<std::string>& out, std::vector<std::string>& path) {
  auto it = direct.find(pack);
  if (it == direct.end()) return;
  path.push_back(pack);
  for (const auto& d : it->second) {
    // The path holds the chain from the first pack down to this one, so meeting one of its members
    // again is a cycle. With A needing B and B needing A, the path is A, B when A turns up again.
    if (std::find(path.begin(), path.end(), d) != path.end()) throw InputError("dependency cycle through " + d);
    // The walk goes depth first: if A needs B and C, and B needs D, the list becomes B, D, C. A
    // pack already listed is not added twice but is still walked, so that cycles below it are
    // found.
    if (std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
    Closure(d, direct, out, path);
  }
  // Leaving the chain here lets two packs share a dependency without it being taken for a cycle.
  path.pop_back();
}

// Hashes only what follows the filler. The file must be at least as long as the filler, or substr
// throws.
Hash128 ContentHash(const std::string& fileBytes, int filler) {
  Hash128 h;
  Hash128::Parse(Md5Hex(std::string_view(fileBytes).substr(std::size_t(filler))), h);
  return h;
}

// Whole kilobytes, rounded up: 1 and 1024 bytes give 1, 1025 bytes give 2, and an empty file gives
// 0.
std::string SizeKb(std::uint64_t bytes) { return std::to_string((bytes + 1023) / 1024); }

}  // namespace

// Sources, paths and the packs named by depends rules are checked before the output folder is
// created. A dependency cycle shows only in the write loop, when some packs are already on disk.
BuildResult Build(const fs::path& source, const fs::path& out, const std::string& package, const Progress& progress) {
  if (!fs::is_directory(source)) throw InputError("no source folder " + source.string());
  // The package name becomes the file name of the manifest pack directly in the output folder, so
  // it may not contain a folder part.
  if (package.empty() || !AssetBundleUtility::IsSafeRelativeName(package) || package.find('/') != std::string::npos)
    throw InputError("bad package name \"" + package + "\"");
  const Rules rules = ReadRules(source);

  std::vector<Source> sources;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    std::string path = fs::relative(entry.path(), source).generic_string();
    // The rules file is skipped only in the root of the source folder, sprite lists in any folder
    // below it.
    if (path == kRulesFile || path.ends_with(kSpritesSuffix)) continue;
    sources.push_back({std::move(path), entry.path()});
  }
  for (const auto& [prefix, folder] : rules.trees) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      // The file's path below the tree's folder is hung under the rule's prefix: with "tree Lua
      // scripts", scripts/ui/a.lua becomes Lua/ui/a.lua.
      if (entry.is_regular_file()) sources.push_back({prefix + "/" + fs::relative(entry.path(), folder).generic_string(), entry.path()});
    }
  }
  for (const auto& [path, file] : rules.copies) {
    if (!fs::is_regular_file(file)) throw InputError("copy: no file " + file.string());
    sources.push_back({path, file});
  }
  // A directory walk has no fixed order. Sorting gives the entries and the path map the same order
  // on every machine.
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.packagePath < b.packagePath; });

  std::map<std::string, PackWriter> writers;
  std::string map;
  for (const auto& s : sources) {
    if (IsUnsafeEntryName(s.packagePath)) throw InputError("unsafe package path " + s.packagePath);
    const std::string pack = rules.PackOf(s.packagePath);
    EntryKind kind = KindForFileName(s.packagePath);
    std::vector<std::pair<std::string, Rect>> sprites;
    fs::path sidecar = s.file;
    // Appends to the full file name without a separator, so the sprite list of hero.png is
    // hero.png.sprites.json.
    sidecar += std::string(kSpritesSuffix);
    if (kind == EntryKind::Texture && fs::exists(sidecar)) {
      kind = EntryKind::Atlas;
      sprites = ReadSprites(sidecar);
    }
    try {
      // The first file of a pack creates its writer here, so no pack is ever made without an
      // entry.
      writers[pack].Add(AssetBundleUtility::PackagePathToAssetsPath(s.packagePath), kind, ReadFile(s.file), std::move(sprites));
    } catch (const PackError& e) {
      throw InputError(e.what());
    }
    map += pack + "," + s.packagePath + "\n";
  }
  const std::string mapPath = AssetBundleUtility::PackagePathToAssetsPath(AssetBundleConfig::AssetsPathMapFileName);
  const std::string mapPack = PackName(mapPath);
  // The path map gets a pack to itself. It is added after the loop because it lists every source,
  // and it does not list itself.
  if (writers.contains(mapPack)) throw InputError("the tree already has a pack named " + mapPack);
  writers[mapPack].Add(mapPath, EntryKind::Text, map);

  for (const auto& [pack, deps] : rules.depends) {
    if (!writers.contains(pack)) throw InputError("depends: no pack " + pack);
    for (const auto& d : deps) {
      if (!writers.contains(d)) throw InputError("depends: no pack " + d);
    }
  }

  fs::create_directories(out);
  BuildResult result;
  std::vector<AssetBundleManifest::Bundle> bundles;
  std::map<std::string, std::string> md5;
  std::string sizes;
  std::size_t done = 0;
  for (const auto& [pack, writer] : writers) {
    // The filler length follows from the pack's name alone, so a reader can work out where the
    // content starts without storing it anywhere.
    const int filler = GetHashOffset(pack);
    const std::string bytes = writer.Finish(filler);
    WriteFile(out / pack, bytes);
    AssetBundleManifest::Bundle b;
    b.name = pack;
    b.hash = ContentHash(bytes, filler);
    if (auto it = rules.depends.find(pack); it != rules.depends.end()) b.dependencies = it->second;
    std::vector<std::string> path;
    Closure(pack, rules.depends, b.allDependencies, path);
    bundles.push_back(std::move(b));
    // This digest covers the whole file with its filler, unlike the manifest's hash, which leaves
    // the filler out.
    md5[pack] = Md5Hex(bytes);
    sizes += pack + "," + SizeKb(bytes.size()) + "\n";
    result.packs.push_back(pack);
    if (progress) progress("pack " + std::to_string(++done) + "/" + std::to_string(writers.size()) + ": " + pack);
  }
  result.assets = sources.size();

  PackWriter manifestWriter;
  manifestWriter.AddManifest(AssetBundleManifest(std::string(kManifestEntry), std::move(bundles)));
  // The manifest pack has no filler, and Check opens it at offset 0 to match. It is in the MD5 and
  // size lists but not among the manifest's own bundles.
  const std::string manifestBytes = manifestWriter.Finish(0);
  WriteFile(out / package, manifestBytes);
  md5[package] = Md5Hex(manifestBytes);
  sizes += package + "," + SizeKb(manifestBytes.size()) + "\n";

  Json::Document doc(rapidjson::kObjectType);
  for (const auto& [name, digest] : md5) {
    doc.AddMember(rapidjson::Value(name.c_str(), doc.GetAllocator()), rapidjson::Value(digest.c_str(), doc.GetAllocator()),
                  doc.GetAllocator());
  }
  WriteFile(out / AssetBundleConfig::AssetBundleMD5FileName, Json::Write(doc));
  WriteFile(out / AssetBundleConfig::AssetBundleSizeFileName, sizes);
  return result;
}

// Faults are collected so that one run can report many, and an empty list means none were found. A
// missing folder or MD5 list throws instead, as there is nothing to compare with.
std::vector<std::string> Check(const fs::path& out, const std::string& package, const Progress& progress) {
  if (!fs::is_directory(out)) throw InputError("no pack folder " + out.string());
  std::vector<std::string> faults;
  auto fault = [&](std::string text) { faults.push_back(std::move(text)); };

  // The MD5 list: every file it names, with its digest.
  const fs::path md5File = out / AssetBundleConfig::AssetBundleMD5FileName;
  if (!fs::exists(md5File)) throw InputError("no " + md5File.string());
  std::map<std::string, std::string> md5;
  try {
    const std::string text = ReadFile(md5File);
    const auto doc = Json::Parse(text, md5File.string());
    Json::Node(doc, md5File.string()).ForEachMember([&](std::string_view name, const Json::Node& v) {
      md5[std::string(name)] = std::string(v.String());
    });
  } catch (const Json::Error& e) {
    fault(e.what());
  }
  for (const auto& [name, digest] : md5) {
    // Tested before the name is joined to the folder, so a name in the list cannot lead the check
    // to read files elsewhere.
    if (!AssetBundleUtility::IsSafeRelativeName(name)) {
      fault("MD5 list names an unsafe file " + name);
      continue;
    }
    const std::string actual = Md5HexOfFile(out / name);
    if (actual.empty()) fault("MD5 list names a missing file " + name);
    else if (actual != digest) fault(name + ": MD5 " + actual + ", the list says " + digest);
  }
  // The size list.
  std::istringstream sizes(fs::exists(out / AssetBundleConfig::AssetBundleSizeFileName)
                               ? ReadFile(out / AssetBundleConfig::AssetBundleSizeFileName)
                               : std::string());
  // Counts only lines with a comma. A missing size list is read as an empty text and so shows up
  // as 0 lines in the comparison of counts below.
  std::size_t sizeLines = 0;
  for (std::string line; std::getline(sizes, line);) {
    const auto comma = line.find(',');
    if (comma == std::string::npos) {
      fault("size list line without a comma: " + line);
      continue;
    }
    ++sizeLines;
    const std::string name = line.substr(0, comma);
    std::error_code ec;
    // The error code keeps a missing file from throwing. An unsafe name never reaches the disk and
    // leaves the code clear, which is why the next line tests the name again.
    const auto size = AssetBundleUtility::IsSafeRelativeName(name) ? fs::file_size(out / name, ec) : 0;
    if (ec || !AssetBundleUtility::IsSafeRelativeName(name)) fault("size list names a missing file " + name);
    else if (SizeKb(size) != line.substr(comma + 1)) fault(name + ": " + SizeKb(size) + " KB, the size list says " + line.substr(comma + 1));
  }
  if (sizeLines != md5.size()) fault("the size list has " + std::to_string(sizeLines) + " lines for " + std::to_string(md5.size()) + " files");

  // The manifest, and every pack through the runtime reader.
  std::shared_ptr<AssetBundleManifest> manifest;
  try {
    auto bundle = AssetBundle::Open(out / package, 0);
    manifest = std::dynamic_pointer_cast<AssetBundleManifest>(bundle->LoadAssetOrThrow(kManifestEntry, AssetType::Manifest));
    if (!manifest) fault(package + ": no " + std::string(kManifestEntry));
  } catch (const PackError& e) {
    fault(e.what());
  }
  // The manifest names the packs to open, so without it the rest of the check has nothing to go
  // through.
  if (!manifest) return faults;
  if (!md5.contains(package)) fault("the MD5 list lacks the manifest pack " + package);
  std::map<std::string, std::vector<std::string>> packAssets;
  std::size_t done = 0;
  for (const auto& b : manifest->bundles()) {
    if (progress) progress("check " + std::to_string(++done) + "/" + std::to_string(manifest->bundles().size()) + ": " + b.name);
    if (!AssetBundleUtility::IsSafeRelativeName(b.name)) {
      fault("manifest names an unsafe pack " + b.name);
      continue;
    }
    if (!md5.contains(b.name)) fault("the MD5 list lacks " + b.name);
    const int filler = GetHashOffset(b.name);
    try {
      const std::string bytes = ReadFile(out / b.name);
      // ContentHash needs at least the filler's bytes, and a file of exactly that length would
      // hold no content. The throw is caught below, so only this pack is given up and the loop
      // goes on.
      if (bytes.size() <= std::size_t(filler)) throw PackError(b.name + ": shorter than its filler");
      if (!(ContentHash(bytes, filler) == b.hash)) fault(b.name + ": content hash differs from the manifest's");
      auto bundle = AssetBundle::Open(out / b.name, std::uint64_t(filler));
      for (const auto& e : bundle->entries()) {
        // Loading each asset finds damage that opening the pack may not show. A path is recorded
        // only after its load, so a failure here also makes the path map check report this asset
        // and the pack's later ones as not held.
        bundle->LoadAssetOrThrow(e.path);
        packAssets[b.name].push_back(AssetBundleUtility::AssetsPathToPackagePath(e.path));
      }
    } catch (const std::exception& e) {
      fault(e.what());
    }
  }
  // The path map against what the packs hold.
  const std::string mapPath = AssetBundleUtility::PackagePathToAssetsPath(AssetBundleConfig::AssetsPathMapFileName);
  const std::string mapPack = PackName(mapPath);
  try {
    auto bundle = AssetBundle::Open(out / mapPack, std::uint64_t(GetHashOffset(mapPack)));
    auto text = std::dynamic_pointer_cast<TextAsset>(bundle->LoadAssetOrThrow(mapPath, AssetType::Text));
    if (!text) throw PackError(mapPack + ": no " + mapPath);
    std::set<std::pair<std::string, std::string>> listed;
    std::istringstream lines(text->text());
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      const auto comma = line.find(',');
      if (comma == std::string::npos) {
        fault("path map line without a comma: " + line);
        continue;
      }
      // Splits at the first comma, so a path may contain commas but a pack name may not. A failed
      // insert into the set means the same pair was listed before.
      if (!listed.emplace(line.substr(0, comma), line.substr(comma + 1)).second) fault("path map repeats " + line);
    }
    for (const auto& [pack, path] : listed) {
      // A pack the map names but the manifest lacks gets an empty list here, so each of its paths
      // is reported as not held.
      const auto& held = packAssets[pack];
      if (std::find(held.begin(), held.end(), path) == held.end()) fault("path map: " + pack + " holds no " + path);
    }
    for (const auto& [pack, paths] : packAssets) {
      // The pack with the path map is left out because Build does not list the map in itself.
      if (pack == mapPack) continue;
      for (const auto& path : paths) {
        if (!listed.contains({pack, path})) fault("path map lacks " + path + " of " + pack);
      }
    }
  } catch (const std::exception& e) {
    fault(e.what());
  }
  return faults;
}

}  // namespace PackTool
