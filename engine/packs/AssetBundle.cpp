/*
 * Opens zip archives as packs, decodes their entries on demand and runs opens on a worker thread.
 * Open and OpenMemory both end in FromArchive, which checks the entry names and builds the lookup
 * maps from the index or manifest entry. A load then goes from FindEntry to Decode, which answers
 * from loaded_ or reads the bytes with ReadEntry and passes them to the decoder for the entry's
 * kind. Unload drops the archive and the cache, after which loads give nothing. Failures travel as
 * PackError up to the Load functions, which log them, or to the request, which stores the text for
 * later.
 */
#include "engine/packs/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/Log.h"
#include "engine/packs/Decoders.h"
#include "engine/packs/TemplateAsset.h"
#include "json/Json.h"

namespace Engine::Packs {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes above 127 can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string ZipMessage(zip_error_t* error) {
  // The text belongs to the error object, so it is copied before zip_error_fini releases it. This
  // ends the error's life; callers must not use it afterwards.
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

std::atomic<OpenMode> openMode{OpenMode::Threaded};

// libzip turns the entries' DOS times into local times at the open, through the C library's time
// zone state: opens on several threads at once are made one at a time (the reads stay parallel).
std::mutex& ZipOpenLock() {
  static std::mutex lock;
  return lock;
}

zip_t* OpenZip(zip_source_t* source, zip_error_t* error) {
  std::lock_guard guard(ZipOpenLock());
  // ZIP_CHECKCONS makes libzip do stricter consistency checks and fail the open if they do not
  // hold. On success the archive owns the source; on failure the caller still does and must free
  // it.
  return zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, error);
}

// Says which entry kinds can serve a requested type. An atlas entry can also be had as its whole
// texture or as a sprite, but a plain texture cannot be had as an atlas. Manifest is false here
// because Decode handles the manifest entry before asking.
bool Fits(EntryKind kind, AssetType type) {
  switch (type) {
    case AssetType::Any: return true;
    case AssetType::Text: return kind == EntryKind::Text;
    case AssetType::Template: return kind == EntryKind::Template;
    case AssetType::Texture:
    case AssetType::Sprite: return kind == EntryKind::Texture || kind == EntryKind::Atlas;
    case AssetType::Atlas: return kind == EntryKind::Atlas;
    case AssetType::AudioClip: return kind == EntryKind::AudioClip;
    case AssetType::AnimatorController: return kind == EntryKind::AnimatorController;
    case AssetType::Font: return kind == EntryKind::Font;
    case AssetType::Manifest: return false;
  }
  return false;
}

}  // namespace

struct AssetBundle::Archive {
  std::string bytes;  // for a pack in memory
  zip_t* zip = nullptr;
  ~Archive() {
    // The destructor body runs before the members are destroyed, so libzip lets go of the buffer
    // while bytes still exists. zip_discard closes without writing anything.
    if (zip) zip_discard(zip);
  }
};

AssetBundle::AssetBundle() = default;
// Defined here, where Archive is a complete type, because destroying the unique_ptr to it needs
// its destructor.
AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file, std::uint64_t offset,
                                               std::atomic<float>* progress) {
  const std::string name = file.filename().string();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) throw PackError(name + ": cannot open pack file " + file.string() + ": " + ec.message());
  // Also keeps the unsigned size - offset below from wrapping: a 100-byte file at offset 100 is
  // refused, at offset 99 it leaves 1 byte.
  if (offset >= size) throw PackError(name + ": pack file of " + std::to_string(size) + " bytes has no archive after offset " + std::to_string(offset));
  // The part after the offset decides, not the file size: a 10 MiB file with 3 MiB of filler
  // leaves 7 MiB and is read whole.
  if (size - offset <= kReadWholeBelow) {
    // A small pack is read at once: its loads then cost no file access at all.
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::size_t(size - offset), '\0');
    in.seekg(std::streamoff(offset));
    constexpr std::size_t kChunk = 256 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
      const std::size_t n = std::min(kChunk, bytes.size() - at);
      if (!in.read(bytes.data() + at, std::streamsize(n))) throw PackError(name + ": cannot read pack file " + file.string());
      // A 600 KiB pack reports about 0.43, 0.85 and then 1. Relaxed order is enough because no
      // other data is published through this number. Packs opened entry by entry leave it
      // untouched.
      if (progress) progress->store(float(at + n) / float(bytes.size()), std::memory_order_relaxed);
    }
    return OpenMemory(std::move(bytes), name);
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_file_create(file.c_str(), offset, -1, &error);
  if (!source) throw PackError(name + ": cannot open pack file: " + ZipMessage(&error));
  auto archive = std::make_unique<Archive>();
  archive->zip = OpenZip(source, &error);
  if (!archive->zip) {
    zip_source_free(source);
    throw PackError(name + ": not a pack (damaged or truncated archive): " + ZipMessage(&error));
  }
  zip_error_fini(&error);
  return FromArchive(std::move(archive), name);
}

std::shared_ptr<AssetBundle> AssetBundle::OpenMemory(std::string bytes, std::string name) {
  auto archive = std::make_unique<Archive>();
  // The bytes move to their final place before libzip gets their address, since it reads the
  // buffer without copying it. Archive sits on the heap, so passing its unique_ptr on does not
  // move them. The 0 below tells libzip not to free the buffer.
  archive->bytes = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
  if (!source) throw PackError(name + ": " + ZipMessage(&error));
  archive->zip = OpenZip(source, &error);
  if (!archive->zip) {
    zip_source_free(source);
    throw PackError(name + ": not a pack (damaged or truncated archive): " + ZipMessage(&error));
  }
  zip_error_fini(&error);
  return FromArchive(std::move(archive), std::move(name));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file, std::uint64_t offset) {
  try {
    return Open(file, offset);
  } catch (const PackError& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string name) {
  try {
    return OpenMemory(std::move(bytes), std::move(name));
  } catch (const PackError& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

std::shared_ptr<AssetBundle> AssetBundle::FromArchive(std::unique_ptr<Archive> archive, std::string name) {
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->name_ = std::move(name);
  zip_t* zip = archive->zip;
  // Stored before anything is read, because ReadEntry below works through archive_. The raw zip
  // pointer was taken first, as this move empties the parameter.
  bundle->archive_ = std::move(archive);
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  if (count < 0 || std::uint64_t(count) > Limits().maxEntries)
    throw PackError(bundle->name_ + ": " + std::to_string(count) + " entries is more than a pack may hold");
  std::map<std::string, std::uint64_t, std::less<>> indexOf;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entryName = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
    if (!entryName) throw PackError(bundle->name_ + ": entry " + std::to_string(i) + " has no name");
    if (IsUnsafeEntryName(entryName)) throw PackError(bundle->name_ + ": unsafe entry name \"" + std::string(entryName) + "\"");
    // Names are compared exactly here, so "UI/a.png" and "ui/A.png" both pass; they clash later if
    // the index lists both.
    if (!indexOf.emplace(entryName, std::uint64_t(i)).second)
      throw PackError(bundle->name_ + ": entry \"" + std::string(entryName) + "\" appears twice");
  }
  // A manifest entry makes this a manifest pack: it becomes the one entry, no index is needed and
  // other archive entries are left out. Only byPath_ is filled, which FindEntry tries second.
  if (auto manifest = indexOf.find(kManifestEntry); manifest != indexOf.end()) {
    Entry e{std::string(kManifestEntry), std::string(kManifestEntry), EntryKind::Text, {}, manifest->second};
    bundle->byPath_[Lower(e.path)] = 0;
    bundle->entries_.push_back(std::move(e));
    return bundle;
  }
  auto index = indexOf.find(kIndexEntry);
  if (index == indexOf.end()) throw PackError(bundle->name_ + ": no " + std::string(kIndexEntry) + " in the pack");
  const std::string text = bundle->ReadEntry(index->second);
  const std::string source = bundle->name_ + ":" + std::string(kIndexEntry);
  try {
    const auto doc = Json::Parse(text, source);
    Json::Node root(doc, source);
    if (root.RequireInt("format") != kFormatVersion) root.FailMember("format", "unknown pack format");
    root.Require("assets").ForEachElement([&](std::size_t, const Json::Node& item) {
      Entry e;
      e.path = std::string(item.RequireString("path"));
      auto found = indexOf.find(e.path);
      // The index must name an archive entry other than itself. An archive entry that the index
      // does not list raises no error, but cannot be found by name.
      if (found == indexOf.end() || e.path == kIndexEntry) item.FailMember("path", "no such entry");
      e.index = found->second;
      e.name = std::string(item.RequireString("name"));
      if (!ParseEntryKind(item.RequireString("kind"), e.kind)) item.FailMember("kind", "unknown kind");
      if (auto sprites = item.Get("sprites")) {
        sprites->ForEachElement([&](std::size_t, const Json::Node& s) {
          Rect r;
          const Json::Node rect = s.Require("rect");
          if (rect.Size() != 4) s.FailMember("rect", "expected [x, y, width, height]");
          rect.ForEachElement([&](std::size_t k, const Json::Node& v) {
            const int n = v.Int();
            (k == 0 ? r.x : k == 1 ? r.y : k == 2 ? r.width : r.height) = n;
          });
          e.sprites.emplace_back(std::string(s.RequireString("name")), r);
        });
      }
      // The current size is the position the entry is about to take, so both maps are filled
      // before the push_back, which also moves the path away. Paths differing only in case count
      // as the same.
      if (!bundle->byPath_.emplace(Lower(e.path), bundle->entries_.size()).second)
        item.FailMember("path", "listed twice");
      bundle->byExact_.emplace(e.path, bundle->entries_.size());
      bundle->entries_.push_back(std::move(e));
    });
  } catch (const Json::Error& e) {
    throw PackError(e.what());
  }
  return bundle;
}

std::string AssetBundle::ReadEntry(std::uint64_t index) const {
  if (!archive_) throw PackError(name_ + ": the pack is closed");
  zip_t* zip = archive_->zip;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip, index, 0, &st) != 0) throw PackError(name_ + ": entry " + std::to_string(index) + " unreadable");
  const std::string what = name_ + ": entry \"" + (st.name ? st.name : "?") + "\"";
  if (!(st.valid & ZIP_STAT_SIZE) || st.size > Limits().maxEntryBytes)
    throw PackError(what + " is larger than a pack entry may be");
  // Refuses entries that unpack to far more than they occupy, before the buffer is allocated.
  // Entries up to 4096 bytes are exempt, and a stored size of 0 counts as 1 to avoid dividing by
  // zero.
  if ((st.valid & ZIP_STAT_COMP_SIZE) && st.size > 4096 && st.size / std::max<zip_uint64_t>(st.comp_size, 1) > Limits().maxCompressionRatio)
    throw PackError(what + " expands more than a pack entry may");
  zip_file_t* f = zip_fopen_index(zip, index, 0);
  if (!f) throw PackError(what + " cannot be opened: " + zip_strerror(zip));
  std::string bytes(st.size, '\0');
  zip_uint64_t got = 0;
  bool failed = false;
  // zip_fread may return less than asked, so reading goes on until the stated size is reached; 0
  // means the data ended early and is caught by the size comparison below.
  while (got < st.size) {
    const zip_int64_t n = zip_fread(f, bytes.data() + got, st.size - got);
    if (n <= 0) {
      failed = n < 0;
      break;
    }
    got += zip_uint64_t(n);
  }
  char extra;
  // A read at the end should give 0. Getting 1 means extra data, and libzip reports a checksum
  // mismatch as a negative result once it reaches the end.
  if (!failed && got == st.size && zip_fread(f, &extra, 1) != 0) failed = true;  // longer than it says, or a bad CRC
  std::string message = failed ? zip_file_strerror(f) : "";
  zip_fclose(f);
  if (failed || got != st.size) throw PackError(what + " is damaged" + (message.empty() ? "" : ": " + message));
  return bytes;
}

const AssetBundle::Entry* AssetBundle::FindEntry(std::string_view name) const {
  // The most specific match wins: stored path, then path ignoring case, then the first entry with
  // that object name. Several entries may share an object name; later ones need their path.
  if (auto it = byExact_.find(name); it != byExact_.end()) return &entries_[it->second];
  if (auto it = byPath_.find(Lower(name)); it != byPath_.end()) return &entries_[it->second];
  for (const auto& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& e : entries_) names.push_back(e.path);
  return names;
}

AssetPtr AssetBundle::Decode(const Entry& e, AssetType type) {
  if (type == AssetType::Any) {
    // Indexed by the value of EntryKind, so the order must follow that enum. Any is resolved
    // before the cache key is built, so asking for Any or for the natural type gives the same
    // object.
    static constexpr AssetType natural[] = {AssetType::Text, AssetType::Template, AssetType::Texture, AssetType::Atlas,
                                            AssetType::AudioClip, AssetType::AnimatorController, AssetType::Font};
    type = e.path == kManifestEntry ? AssetType::Manifest : natural[static_cast<int>(e.kind)];
  }
  // The type is part of the key because one entry can yield several objects, such as a texture and
  // a sprite over it.
  const std::pair<std::uint64_t, AssetType> key{e.index, type};
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  AssetPtr asset;
  if (e.path == kManifestEntry) {
    if (type != AssetType::Manifest) return nullptr;
    asset = AssetBundleManifest::ParseJson(ReadEntry(e.index), e.name);
  } else if (!Fits(e.kind, type)) {
    return nullptr;
  } else if (type == AssetType::Sprite) {
    auto texture = std::static_pointer_cast<Texture2D>(Decode(e, AssetType::Texture));
    if (e.kind == EntryKind::Atlas) {
      auto atlas = std::static_pointer_cast<SpriteAtlas>(Decode(e, AssetType::Atlas));
      if (atlas->sprites().empty()) return nullptr;
      // An atlas asked for as one sprite gives its first, the same object the atlas holds. An
      // atlas without sprites gives null.
      asset = atlas->sprites().front();
    } else {
      asset = std::make_shared<Sprite>(e.name, texture, Rect{0, 0, texture->width(), texture->height()});
    }
  } else if (e.kind == EntryKind::Atlas && type != AssetType::Texture) {
    auto texture = std::static_pointer_cast<Texture2D>(Decode(e, AssetType::Texture));
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& [spriteName, r] : e.sprites) {
      // Subtracting instead of adding x and width avoids integer overflow. In an image 100 wide, x
      // 80 with width 30 fails because 80 > 70, while x 70 fits exactly.
      if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x > texture->width() - r.width ||
          r.y > texture->height() - r.height)
        throw PackError(name_ + ": sprite \"" + spriteName + "\" of " + e.path + " lies outside its image");
      sprites.push_back(std::make_shared<Sprite>(spriteName, texture, r));
    }
    asset = std::make_shared<SpriteAtlas>(e.name, texture, std::move(sprites));
  } else {
    std::string bytes = ReadEntry(e.index);
    switch (e.kind) {
      case EntryKind::Text: asset = std::make_shared<TextAsset>(e.name, std::move(bytes)); break;
      case EntryKind::Template: asset = TemplateAsset::Parse(e.name, bytes); break;
      case EntryKind::Texture:
      case EntryKind::Atlas: asset = DecodeImage(e.name, bytes); break;
      case EntryKind::AudioClip: asset = DecodeAudio(e.name, bytes); break;
      case EntryKind::AnimatorController: asset = DecodeController(e.name, bytes); break;
      case EntryKind::Font: asset = DecodeFont(e.name, std::move(bytes)); break;
    }
  }
  loaded_.emplace(key, asset);
  // The cache and this list own the asset until Unload. Nested Decode calls have already added the
  // texture or atlas this one was built from. Null results and exceptions leave before this point
  // and are not cached.
  loadedOrder_.push_back(asset);
  return asset;
}

AssetPtr AssetBundle::LoadAssetOrThrow(std::string_view name, AssetType type) {
  if (unloaded_) return nullptr;
  const Entry* e = FindEntry(name);
  if (!e) return nullptr;
  return Decode(*e, type);
}

AssetPtr AssetBundle::LoadAsset(std::string_view name, AssetType type) {
  try {
    return LoadAssetOrThrow(name, type);
  } catch (const PackError& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

std::vector<AssetPtr> AssetBundle::LoadAllAssets(AssetType type) {
  std::vector<AssetPtr> out;
  if (unloaded_) return out;
  for (const auto& e : entries_) {
    try {
      // Decode would give just the first sprite of an atlas, so the atlas is loaded and its
      // sprites are all added.
      if (type == AssetType::Sprite && e.kind == EntryKind::Atlas) {
        auto atlas = std::static_pointer_cast<SpriteAtlas>(Decode(e, AssetType::Atlas));
        out.insert(out.end(), atlas->sprites().begin(), atlas->sprites().end());
      } else if (AssetPtr a = Decode(e, type)) {
        out.push_back(std::move(a));
      }
    } catch (const PackError& error) {
      // Caught per entry, so one damaged entry is logged and the rest still load.
      Log::Error(error.what());
    }
  }
  return out;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloadAllLoadedObjects) {
    // Must come before the lists are cleared, as they are the pack's record of what it loaded. For
    // the same reason, Unload(true) after Unload(false) marks nothing.
    for (const auto& a : loadedOrder_) a->MarkDestroyed();
  }
  loaded_.clear();
  loadedOrder_.clear();
  archive_.reset();
  unloaded_ = true;
}

void SetOpenMode(OpenMode mode) { openMode = mode; }
OpenMode CurrentOpenMode() { return openMode; }

AssetBundleCreateRequest::AssetBundleCreateRequest(std::filesystem::path file, std::uint64_t offset)
    : file_(std::move(file)), offset_(offset) {
  if (openMode == OpenMode::Immediate) {
    Run();
  } else {
    // Started in the constructor body, when the members Run uses have been initialised. The mode
    // is read once here, so a later SetOpenMode does not affect this request.
    worker_ = std::thread([this] { Run(); });
  }
}

AssetBundleCreateRequest::~AssetBundleCreateRequest() {
  // Run uses this object's members, and destroying a joinable std::thread ends the program, so the
  // worker has to finish first.
  if (worker_.joinable()) worker_.join();
}

void AssetBundleCreateRequest::Run() {
  std::shared_ptr<AssetBundle> bundle;
  std::string error;
  try {
    bundle = AssetBundle::Open(file_, offset_, &progress_);
  } catch (const std::exception& e) {
    error = e.what();
  }
  {
    std::lock_guard lock(mutex_);
    bundle_ = std::move(bundle);
    error_ = std::move(error);
  }
  // Stored last with release order, which pairs with the acquire load in IsDone: whoever sees true
  // also sees the result written above.
  done_.store(true, std::memory_order_release);
}

void AssetBundleCreateRequest::Wait() {
  // With an immediate open, or after an earlier Wait, there is no thread to join and this returns
  // at once.
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() {
  if (!IsDone()) return nullptr;
  std::lock_guard lock(mutex_);
  // The error is logged by the first call after completion; later calls return null silently. On
  // success the request keeps its own reference, so repeated calls give the same pack.
  if (!error_.empty() && !reported_) {
    reported_ = true;
    Log::Error(error_);
  }
  return bundle_;
}

std::unique_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& file, std::uint64_t offset) {
  return std::make_unique<AssetBundleCreateRequest>(file, offset);
}

}  // namespace Engine::Packs
