/*
 * Collects entries in memory, builds a ZIP archive from them with libzip, also in memory, and
 * optionally writes it to disk. Add keeps both an item and its index line; Finish puts the index
 * first and then the items in the order they were added. Once AddManifest has been called, Finish
 * leaves the index out. Finish changes no member, so it can be called again, also after further
 * additions.
 */
#include "engine/packs/PackWriter.h"

#include <zip.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>

#include "engine/files/Digest.h"
#include "json/Json.h"

namespace Engine::Packs {

namespace {

// The value only refers to the characters of s, which outlive it here. Going through the JSON
// writer gets quotes and backslashes in names escaped.
std::string JsonString(std::string_view s) {
  rapidjson::Value v(s.data(), rapidjson::SizeType(s.size()));
  return Json::Write(v);
}

}  // namespace

void PackWriter::Add(std::string path, EntryKind kind, std::string bytes, std::vector<std::pair<std::string, Rect>> sprites) {
  if (IsUnsafeEntryName(path) || path == kIndexEntry || path == kManifestEntry)
    throw PackError("\"" + path + "\" cannot be a pack entry");
  // This compares with all earlier items, raw ones included, so the cost of building a pack grows
  // with the square of its entry count.
  for (const auto& item : items_) {
    if (item.name == path) throw PackError("\"" + path + "\" added twice");
  }
  std::string line = "{\"path\":" + JsonString(path) + ",\"name\":" + JsonString(ObjectNameOf(path)) +
                     ",\"kind\":" + JsonString(EntryKindName(kind));
  if (!sprites.empty()) {
    line += ",\"sprites\":[";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const Rect& r = sprites[i].second;
      if (i) line += ',';
      line += "{\"name\":";
      line += JsonString(sprites[i].first);
      line += ",\"rect\":[";
      // Each number brings a comma, and the last comma is then overwritten: "0,0,8,8," becomes
      // "0,0,8,8]".
      for (int v : {r.x, r.y, r.width, r.height}) {
        line += std::to_string(v);
        line += ',';
      }
      line.back() = ']';
      line += '}';
    }
    line += "]";
  }
  line += "}";
  indexLines_.push_back(std::move(line));
  items_.push_back({std::move(path), std::move(bytes)});
}

void PackWriter::AddManifest(const AssetBundleManifest& manifest) {
  manifest_ = true;
  items_.push_back({std::string(kManifestEntry), manifest.ToJson()});
}

// None of the checks in Add apply; a repeated name comes to light in Finish, where zip_file_add
// refuses it.
void PackWriter::AddRaw(std::string name, std::string bytes) { items_.push_back({std::move(name), std::move(bytes)}); }

std::string PackWriter::Finish(int filler) const {
  std::string index = "{\"format\":" + std::to_string(kFormatVersion) + ",\"assets\":[";
  for (std::size_t i = 0; i < indexLines_.size(); ++i) index += (i ? ",\n" : "\n") + indexLines_[i];
  index += "]}\n";

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) throw PackError(std::string("cannot make a pack: ") + zip_error_strerror(&error));
  // The opened archive takes over one reference to the source and drops it when closed or
  // discarded. This extra one keeps the buffer alive so that the finished bytes can be read back.
  zip_source_keep(target);
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!zip) {
    zip_source_free(target);
    throw PackError(std::string("cannot make a pack: ") + zip_error_strerror(&error));
  }
  auto add = [&](const std::string& name, const std::string& bytes) {
    // The final 0 leaves the bytes in the caller's hands, and libzip reads them as late as
    // zip_close. The index and items_ must therefore stay in place until then.
    zip_source_t* s = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const zip_int64_t i = s ? zip_file_add(zip, name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
    if (i < 0) {
      // zip_file_add takes over the source only when it succeeds.
      if (s) zip_source_free(s);
      throw PackError("cannot add \"" + name + "\" to a pack: " + zip_strerror(zip));
    }
    zip_file_set_mtime(zip, zip_uint64_t(i), 315532800, 0);  // 1980-01-01: the same bytes every build
    // Small entries are stored as they are: a load of one then costs a read, not an inflate.
    if (bytes.size() < kStoreBelow) zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_STORE, 0);
  };
  try {
    if (!manifest_) add(std::string(kIndexEntry), index);
    for (const auto& item : items_) add(item.name, item.bytes);
  } catch (...) {
    zip_discard(zip);
    zip_source_free(target);
    throw;
  }
  // Compressing and writing happen here, so this is where most of the work can fail. A failed
  // close leaves the archive open; its message is copied before the discard frees it.
  if (zip_close(zip) != 0) {
    std::string message = zip_strerror(zip);
    zip_discard(zip);
    zip_source_free(target);
    throw PackError("cannot write a pack: " + message);
  }
  // filler must not be negative, as the cast would turn it into a huge size; GetHashOffset gives 0
  // to 19.
  std::string out(std::size_t(filler), '\0');
  if (zip_source_open(target) == 0) {
    char buffer[65536];
    zip_int64_t n;
    while ((n = zip_source_read(target, buffer, sizeof buffer)) > 0) out.append(buffer, std::size_t(n));
    zip_source_close(target);
  }
  zip_source_free(target);
  return out;
}

void PackWriter::WriteFile(const std::filesystem::path& file, bool noFiller) const {
  // The length depends on the file's own name, so a pack renamed later may no longer have the
  // filler its new name calls for.
  const std::string bytes = Finish(noFiller ? 0 : GetHashOffset(file.filename().string()));
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) throw PackError("cannot write " + file.string());
}

std::string Md5Hex(std::string_view bytes) { return Md5HexOf(bytes); }

std::string Md5HexOfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "";
  Digest md5 = Digest::Md5();
  // The last read usually falls short and fails the stream, yet gcount still tells what arrived: a
  // file of 70000 bytes is hashed as 65536 and then 4464.
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) md5.Update(buffer, std::size_t(in.gcount()));
  return md5.HexFinal();
}

}  // namespace Engine::Packs
