/*
 * Holds the rules for names, kinds, limits and filler length that whoever writes or reads a pack
 * must agree on. The limits and the current key are process-wide values in function-local statics,
 * used without locking, so a change shows in later calls throughout the program.
 */
#include "engine/packs/PackFormat.h"

#include <algorithm>
#include <cctype>

namespace Engine::Packs {

namespace {

// Indexed by the value of EntryKind, so the order must match the enum: EntryKindName and
// ParseEntryKind both convert by position.
constexpr std::string_view kKindNames[] = {"text", "template", "texture", "atlas", "audio", "controller", "font"};

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, which non-ASCII bytes become
  // where char is signed, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

EncryptKey& KeySlot() {
  static EncryptKey key = DefaultEncryptKey();
  return key;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string_view EntryKindName(EntryKind kind) { return kKindNames[static_cast<int>(kind)]; }

// The match is exact, case included, and out is left alone when the name is unknown.
bool ParseEntryKind(std::string_view name, EntryKind& out) {
  for (int i = 0; i < int(std::size(kKindNames)); ++i) {
    if (kKindNames[i] == name) {
      out = static_cast<EntryKind>(i);
      return true;
    }
  }
  return false;
}

EntryKind KindForFileName(std::string_view fileName) {
  const std::string lower = Lower(fileName);
  auto ends = [&](std::string_view suffix) {
    return lower.size() >= suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (ends(".prefab")) return EntryKind::Template;
  if (ends(".png") || ends(".jpg") || ends(".jpeg")) return EntryKind::Texture;
  if (ends(".wav") || ends(".ogg") || ends(".flac") || ends(".mp3")) return EntryKind::AudioClip;
  if (ends(".controller")) return EntryKind::AnimatorController;
  if (ends(".ttf") || ends(".otf")) return EntryKind::Font;
  return EntryKind::Text;
}

std::string ObjectNameOf(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = file.rfind('.');
  // A dot in first place does not start an extension: "ui/a.tar.gz" gives "a.tar", while ".config"
  // stays whole.
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

PackLimits& Limits() {
  static PackLimits limits;
  return limits;
}

const EncryptKey& DefaultEncryptKey() {
  static const EncryptKey key = {0x5a, 0x17, 0xc3, 0x42, 0x9e, 0x08, 0x61, 0xd4,
                                 0x3b, 0xf0, 0x27, 0x8c, 0x15, 0xa9, 0x6e, 0x03};
  return key;
}

const EncryptKey& CurrentEncryptKey() { return KeySlot(); }
void SetEncryptKey(const EncryptKey& key) { KeySlot() = key; }

bool ParseEncryptKey(std::string_view hex, EncryptKey& out) {
  if (hex.size() != 32) return false;
  EncryptKey key{};
  for (std::size_t i = 0; i < 16; ++i) {
    const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    key[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  // Written only after all 32 digits have passed, so a bad string leaves the caller's key as it
  // was.
  out = key;
  return true;
}

int GetHashOffset(std::string_view name, const EncryptKey& key) {
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name = name.substr(slash + 1);
  std::uint64_t total = 0;
  std::size_t j = 0;
  for (char c : name) {
    // Working on unsigned bytes keeps each term between 0 and 255 whatever the sign of char. With
    // a key that starts 01 02, "ab" gives 0x60 + 0x60 = 192, and 192 % 20 = 12; "ui/ab" gives the
    // same.
    total += static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ key[j]);
    j = (j + 1) % key.size();
  }
  return static_cast<int>(total % 20);
}

bool IsUnsafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return true;
  if (name.size() >= 2 && name[1] == ':') return true;
  for (char c : name) {
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  std::size_t start = 0;
  // The test is <= so that a trailing slash is caught: in "a/" the second round starts at 2, the
  // size, and finds an empty part. For the last part, find gives npos, which min turns into the
  // size.
  while (start <= name.size()) {
    const auto end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace Engine::Packs
