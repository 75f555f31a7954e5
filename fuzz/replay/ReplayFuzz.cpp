// Arbitrary recorded battles replayed headless on the sample data: every input gives a result or
// raises a clear error (the battle always ends, at the latest by time-up).
#include "battle/data/BattleDataSetup.h"
#include "battle/driver/GameManager.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Game::LoadServerBattleData(FIGHTCORE_SOURCE_DIR "/data/sample");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view record(reinterpret_cast<const char*>(data), size);
  try {
    (void)Game::GameManager::RunLogic(record);
  } catch (const std::exception&) {
  }
  return 0;
}
