// Arbitrary bytes as one file of the sample data set, decoded with all the others through the
// battle's loader hook: the first byte picks the file, the rest is its text. Every input must
// decode or raise an error; nothing may crash, leak, hang or allocate without bound.
#include "battle/data/DataSet.h"
#include "battle/data/FileTextLoader.h"
#include "battle/base/Fps.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 14> kFiles = {
    "jsondata/basedata/effectsound.json",
    "jsondata/basedata/hitdata.json",
    "jsondata/basedata/baseconfig.json",
    "jsondata/basedata/hero.json",
    "jsondata/basedata/throw.json",
    "jsondata/basedata/useactpower.json",
    "jsondata/basedata/combo.json",
    "battlever/battle_version.json",
    "jsondata/roledata/101/101data.json",
    "jsondata/roledata/101/101effect.json",
    "jsondata/roledata/101/101sound.json",
    "jsondata/roledata/101/101_fireball/101_fireballdata.json",
    "jsondata/roledata/102/102data.json",
    "jsondata/roledata/102/102sound.json",
};

struct Files {
  std::map<std::string, std::string, std::less<>> texts;
  std::string_view replaced;
  std::string_view input;
};

Files& Sample() {
  static Files files = [] {
    Files f;
    Game::FileTextLoader loader(FIGHTCORE_SOURCE_DIR "/data/sample");
    for (std::string_view path : kFiles) f.texts.emplace(path, loader.Load(path));
    Game::Fps::ISClient = false;
    return f;
  }();
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Files& files = Sample();
  files.replaced = kFiles[data[0] % kFiles.size()];
  files.input = std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
  Game::Fps::instance().LoadStrDele = [&files](std::string_view path) {
    if (path == files.replaced) return std::string(files.input);
    auto it = files.texts.find(path);
    return it == files.texts.end() ? std::string() : it->second;
  };
  try {
    Game::RoleJsonDataCache cache;
    Game::DecodeDataSet(cache);
    cache.CheckBaseDataChange();
  } catch (const std::exception&) {
  }
  return 0;
}
