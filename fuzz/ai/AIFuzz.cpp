// fuzz-ai: arbitrary bytes as an AI data file. The opponent made from it plays the first frames
// of a battle on the sample data against the "hard" opponent. A file may be refused (Json::Error,
// BattleError) but nothing may crash, hang or leak.
#include "battle/data/BattleDataSetup.h"
#include "battle/base/BattleError.h"
#include "battle/data/FileTextLoader.h"
#include "battle/base/Fps.h"
#include "battle/ai/AIBattle.h"

#include "json/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Game::FileTextLoader files = [] {
    Game::LoadServerBattleData(FIGHTCORE_SOURCE_DIR "/data/sample");
    return Game::FileTextLoader(FIGHTCORE_SOURCE_DIR "/data/sample");
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  Game::Fps::instance().LoadStrDele = [&text](std::string_view path) {
    return path == "jsondata/aidata/fuzz.json" ? text : files.Load(path);
  };
  try {
    Game::AIBattleSetup setup;
    setup.ai1 = "fuzz";
    setup.ai2 = "hard";
    Game::AIBattle battle(setup);
    for (int frame = 0; frame < 300 && battle.Step(); ++frame) {
    }
  } catch (const Json::Error&) {
  } catch (const Game::BattleError&) {
  }
  Game::Fps::instance().LoadStrDele = [](std::string_view path) { return files.Load(path); };
  return 0;
}
