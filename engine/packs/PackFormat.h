#pragma once
// The pack file format: a ZIP archive (libzip), preceded by GetHashOffset(file name) bytes of
// filler, holding one entry per asset under its full asset path ("Assets/AssetsPackage/" + the
// package path) and an index entry "PackIndex.json" that gives each asset's object name and kind:
//
//   {"format": 1, "assets": [{"path": "Assets/AssetsPackage/ui/a.png", "name": "a",
//                             "kind": "atlas", "sprites": [{"name": "x", "rect": [0, 0, 8, 8]}]}]}
//
// The manifest pack holds one entry "AssetBundleManifest" (JSON, see AssetBundleManifest).
// Everything read from a pack is outside input: PackError for whatever does not hold, bounded by
// PackLimits, and no entry is ever written to disk.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/packs/Asset.h"

namespace Engine::Packs {

class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kIndexEntry = "PackIndex.json";
inline constexpr std::string_view kManifestEntry = "AssetBundleManifest";
inline constexpr int kFormatVersion = 1;

// What an entry holds, as the index names it.
enum class EntryKind { Text, Template, Texture, Atlas, AudioClip, AnimatorController, Font };
std::string_view EntryKindName(EntryKind kind);
bool ParseEntryKind(std::string_view name, EntryKind& out);
// The kind a file becomes by its extension (case-insensitive): .prefab template, .png .jpg
// .jpeg texture, .wav .ogg .flac .mp3 audio clip, .controller animator controller, .ttf .otf
// font; anything else text. An atlas is a PNG with a sprite table beside it (the builder's rule).
EntryKind KindForFileName(std::string_view fileName);
// The object name of a file: its name without folders and without its last extension.
std::string ObjectNameOf(std::string_view path);

// Bounds on what a pack may make the reader allocate.
struct PackLimits {
  std::uint64_t maxEntries = 100000;
  std::uint64_t maxEntryBytes = 256ull << 20;    // one entry, uncompressed
  std::uint64_t maxCompressionRatio = 1000;      // uncompressed over compressed, per entry
  std::uint64_t maxImagePixels = 64ull << 20;    // width x height of one image
};
PackLimits& Limits();

// The 16-byte key mixed into a pack file's offset. A setting, shared by the builder and the
// reader: both must use the same value for the packs they exchange.
using EncryptKey = std::array<std::uint8_t, 16>;
const EncryptKey& DefaultEncryptKey();
const EncryptKey& CurrentEncryptKey();
void SetEncryptKey(const EncryptKey& key);
// 32 hexadecimal digits; false for anything else.
bool ParseEncryptKey(std::string_view hex, EncryptKey& out);

// The number of filler bytes (0 to 19) before the archive of the pack file `name`: the sum of the
// UTF-8 bytes of its file-name part, each exclusive-or the key byte at the same position modulo
// 16, taken modulo 20. Only the part after the last "/" or "\\" counts; an empty name gives 0.
int GetHashOffset(std::string_view name, const EncryptKey& key = CurrentEncryptKey());

// A package path or entry name that no pack may hold: empty, absolute ("/x", "C:x"), with a
// backslash, an empty part, a "." or ".." part, or a control character.
bool IsUnsafeEntryName(std::string_view name);

}  // namespace Engine::Packs
