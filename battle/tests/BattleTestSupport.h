#pragma once
// What the tests of the battle step share: key words, a battle on the sample data and records.
#include "battle/data/BattleDataSetup.h"
#include "battle/driver/GameManager.h"
#include "battle/base/GameResultState.h"
#include "battle/tests/DataFixture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace Game::testing {

// Keys in key order (physical: D is towards larger x).
enum Key : int { kD = 0, kA = 1, kW = 2, kS = 3, kU = 4, kI = 5, kJ = 6, kK = 7, kL = 8, kO = 9 };

constexpr std::uint32_t Press(int key) { return 3u << (2 * key); }
constexpr std::uint32_t Held(int key) { return 1u << (2 * key); }
constexpr std::uint32_t Release(int key) { return 2u << (2 * key); }

inline std::filesystem::path SourceDir() { return FIGHTCORE_SOURCE_DIR; }
inline std::filesystem::path SampleData() { return SourceDir() / "data" / "sample"; }
inline std::filesystem::path RecordPath(const std::string& name) {
  return SampleData() / "records" / (name + ".json");
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A recorded battle of hero 1001 (red) against 1002 (blue) with the given "frames" array text.
inline std::string Record(const std::string& frames, int redHp = 10000, int blueHp = 11000) {
  return R"({"battleRounds":[{"users":{"red":{"userInfo":{"userId":11},"heroId":1001,"power":0,"hp":)" +
         std::to_string(redHp) +
         R"(,"energy":0},"blue":{"userInfo":{"userId":22},"heroId":1002,"power":0,"hp":)" + std::to_string(blueHp) +
         R"(,"energy":0}},"frames":)" + frames + "}]}";
}

// A battle on the sample data, started and ready for keys: red (1001, id 1) on the left facing
// right, blue (1002, id 2) on the right facing left.
class SampleBattle {
 public:
  explicit SampleBattle(int redHp = 10000, int blueHp = 11000) {
    LoadServerBattleData(SampleData());
    manager.Init();
    PlayerInfo red{11, "1001", redHp, 0, 0, 0};
    PlayerInfo blue{22, "1002", blueHp, 0, 0, 0};
    manager.Gamestart({red, blue});
  }

  GameObjData& Red() { return *manager.gameData->lsGameObj.at(0); }
  GameObjData& Blue() { return *manager.gameData->lsGameObj.at(1); }
  GameObjList& Objects() { return manager.gameData->lsGameObj; }
  GameLogicManager& Logic() { return *manager.LogicManager; }
  GameData& Data() { return *manager.gameData; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) manager.RealLogicUpdate();
  }
  // (unique id, word) pairs through the immediate door, stamped with the current frame count.
  void Keys(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> keys) {
    std::vector<std::uint32_t> triples;
    for (auto [id, word] : keys) triples.insert(triples.end(), {id, manager.curFrameCount, word});
    manager.GameKeyBoard(triples);
  }

  GameManager manager;
};

}  // namespace Game::testing
