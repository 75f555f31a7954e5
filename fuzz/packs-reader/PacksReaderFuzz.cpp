// Arbitrary bytes as a pack file: the first byte picks how many of the following bytes are filler
// before the archive; every asset is then loaded as every kind. With the first byte's high bit
// set, the rest is instead cut into an index, an entry name and the entry's bytes, written as a
// well-formed archive by the pack writer and then damaged at one place the input picks, so the
// reader's deeper paths (index, kinds, decoders) see hostile data too. Limits are narrowed so
// that no input can make the reader allocate much.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/packs/AssetBundle.h"
#include "engine/packs/PackWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Engine::Packs;
  static const bool once = [] {
    Engine::Log::SetConsole(false);
    Limits().maxEntryBytes = 1 << 20;
    Limits().maxImagePixels = 1 << 18;
    Limits().maxEntries = 1000;
    return true;
  }();
  (void)once;
  if (size == 0) return 0;
  std::string bytes;
  if ((data[0] & 0x80) && size > 4) {
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t a = rest.find('\n'), b = a == std::string_view::npos ? a : rest.find('\n', a + 1);
    if (b == std::string_view::npos) return 0;
    PackWriter writer;
    writer.AddRaw(std::string(kIndexEntry), std::string(rest.substr(0, a)));
    writer.AddRaw(std::string(rest.substr(a + 1, b - a - 1)), std::string(rest.substr(b + 1)));
    try {
      bytes = writer.Finish(0);
    } catch (const PackError&) {
      return 0;
    }
    if (data[1] != 0 && !bytes.empty()) bytes[(std::size_t(data[1]) * 7919) % bytes.size()] ^= char(data[0]);
  } else {
    const std::size_t offset = std::min<std::size_t>(data[0] % 20, size - 1);
    bytes.assign(reinterpret_cast<const char*>(data) + 1 + offset, size - 1 - offset);
  }
  try {
    auto bundle = AssetBundle::OpenMemory(std::move(bytes), "fuzz.assetbundle");
    for (AssetType type : {AssetType::Any, AssetType::Text, AssetType::Sprite, AssetType::Atlas, AssetType::Manifest})
      (void)bundle->LoadAllAssets(type);
    for (const auto& name : bundle->GetAllAssetNames()) (void)bundle->LoadAsset(name, AssetType::Texture);
    bundle->Unload(true);
  } catch (const PackError&) {
  }
  return 0;
}
