// Figures of the battle step and the headless replay:
//   battle.frames_per_s         logic frames per second replaying the two-role sample records, one thread
//   battle.replays_per_s        replays per second of those records on all cores at once
//   battle.replays_per_s_1core  the same on one core (the baseline of the scaling)
//   battle.scaling              all cores against one core (ideal: the core count)
//   battle.scaling_4threads     four threads against one core (ideal: 4), a check on a shared machine
//   battle.ns_per_frame_2roles  one logic frame of a two-role battle fed its key frames
//   battle.ns_per_frame_30throws one logic frame with 30 thrown objects in flight
//   battle.allocs_per_frame     heap allocations per logic frame after warm-up (both battles)
#include "battle/data/BattleDataSetup.h"
#include "battle/driver/GameManager.h"
#include "battle/base/GameResultState.h"
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"

#include "json/Json.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Game::FrameRolesKeyData;
using Game::GameManager;
using Game::GameResultState;
using Game::PlayerInfo;

const std::filesystem::path kRecords = std::filesystem::path(FIGHTCORE_SOURCE_DIR) / "data" / "sample" / "records";
// The records in which only the two roles fight (the fireball record adds a thrown object).
const char* const kTwoRoleRecords[] = {"walkin_jab", "guard", "grab", "combo", "knockout", "timeup_life",
                                       "timeup_draw"};

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A record already parsed into its players and key frames, to time the step alone.
struct Battle {
  std::vector<PlayerInfo> players;
  std::vector<FrameRolesKeyData> keyFrames;  // 1 .. the last one that carries keys
};

Battle Parse(const std::string& text) {
  Json::Document doc = Json::Parse(text, "record");
  const Json::Value& round = doc["battleRounds"][0];
  Battle battle;
  for (const char* side : {"red", "blue"}) {
    const Json::Value& u = round["users"][side];
    battle.players.push_back(PlayerInfo{std::uint32_t(u["userInfo"]["userId"].GetInt()),
                                        std::to_string(u["heroId"].GetInt()), u["hp"].GetInt(), u["power"].GetInt(),
                                        u["energy"].GetInt(), 0});
  }
  for (const auto& entry : round["frames"].GetArray()) {
    std::uint32_t index = std::uint32_t(entry["i"].GetInt());
    while (battle.keyFrames.size() < index) battle.keyFrames.push_back({std::uint32_t(battle.keyFrames.size() + 1), {}});
    if (!entry.HasMember("k")) continue;
    for (const auto& packet : entry["k"].GetArray()) {
      for (const auto& v : packet["f"].GetArray()) battle.keyFrames.back().ls.push_back(std::uint32_t(v.GetInt()));
    }
  }
  return battle;
}

// Runs a started battle to its end through the lockstep door; returns the logic frames run.
std::uint64_t Play(GameManager& m, const Battle& battle, FrameRolesKeyData& empty) {
  std::uint32_t next = 1;
  for (;;) {
    const FrameRolesKeyData* keys = next <= battle.keyFrames.size() ? &battle.keyFrames[next - 1] : nullptr;
    if (!keys) {
      empty.frameIndex = next;
      keys = &empty;
    }
    m.GameKeyFrameData(*keys);
    ++next;
    if (m.gameData->resultState != GameResultState::GAMEING) break;
  }
  return m.curFrameCount - 1;
}

// Whole replays (parse, battle, result) of the records for about `seconds`; returns replays done.
std::uint64_t ReplayLoop(const std::vector<std::string>& records, double seconds, std::uint64_t* frames) {
  GameManager m;
  m.Init();
  std::uint64_t done = 0;
  std::uint64_t framesRun = 0;
  auto start = Clock::now();
  while (Seconds(Clock::now() - start) < seconds) {
    for (const std::string& r : records) {
      m.RunGameLogic(r, -1, false);
      framesRun += m.curFrameCount - 1;
      ++done;
    }
  }
  if (frames) *frames = framesRun;
  return done;
}

}  // namespace

int main() {
  Game::LoadServerBattleData(std::filesystem::path(FIGHTCORE_SOURCE_DIR) / "data" / "sample");
  std::vector<std::string> records;
  for (const char* name : kTwoRoleRecords) records.push_back(Read(kRecords / (std::string(name) + ".json")));

  // One thread, whole replays; the best of a few windows (the machine may be shared).
  ReplayLoop(records, 0.2, nullptr);  // warm-up
  double framesRate = 0;
  double oneCoreRate = 0;
  for (int window = 0; window < 3; ++window) {
    std::uint64_t frames = 0;
    auto start = Clock::now();
    std::uint64_t replays = ReplayLoop(records, 0.7, &frames);
    double seconds = Seconds(Clock::now() - start);
    framesRate = std::max(framesRate, double(frames) / seconds);
    oneCoreRate = std::max(oneCoreRate, double(replays) / seconds);
  }
  bench::Figure("battle.frames_per_s", framesRate, "frames/s");
  bench::Figure("battle.replays_per_s_1core", oneCoreRate, "replays/s");

  // Many threads at once, each with its own driver: replays per second, the best of two windows.
  auto parallelRate = [&](unsigned threads) {
    double best = 0;
    for (int window = 0; window < 2; ++window) {
      std::atomic<std::uint64_t> total{0};
      std::vector<std::thread> pool;
      auto start = Clock::now();
      for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] { total += ReplayLoop(records, 0.7, nullptr); });
      }
      for (auto& thread : pool) thread.join();
      best = std::max(best, double(total.load()) / Seconds(Clock::now() - start));
    }
    return best;
  };
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  unsigned few = std::min(4u, cores);
  bench::Figure("battle.scaling_" + std::to_string(few) + "threads", parallelRate(few) / oneCoreRate, "x");
  double allCoresRate = parallelRate(cores);
  bench::Figure("battle.cores", cores, "cores");
  bench::Figure("battle.replays_per_s", allCoresRate, "replays/s");
  bench::Figure("battle.scaling", allCoresRate / oneCoreRate, "x");

  // The step alone: two roles fed their key frames.
  {
    std::vector<Battle> battles;
    for (const std::string& r : records) battles.push_back(Parse(r));
    GameManager m;
    m.Init();
    FrameRolesKeyData empty;
    for (int round = 0; round < 3; ++round) {  // warm-up: the reused objects have met every battle
      for (const Battle& b : battles) {
        m.Gamestart(b.players);
        Play(m, b, empty);
      }
    }
    std::uint64_t stepped = 0;
    std::uint64_t allocations = 0;
    auto t0 = Clock::now();
    for (int round = 0; round < 20; ++round) {
      for (const Battle& b : battles) {
        m.Gamestart(b.players);  // the battle start is not a logic frame: not counted
        bench::AllocScope scope;
        stepped += Play(m, b, empty);
        allocations += scope.Count();
      }
    }
    double seconds = Seconds(Clock::now() - t0);
    bench::Figure("battle.ns_per_frame_2roles", seconds * 1e9 / double(stepped), "ns");
    bench::Figure("battle.allocs_per_frame_2roles", double(allocations) / double(stepped), "allocs");

    // 30 thrown objects of red in flight (away from blue, through red): they are spawned, fly and
    // are retired over and over; removed objects are reused by the next spawns.
    Battle idle{battles.front().players, {}};
    m.Gamestart(idle.players);
    auto& logic = *m.LogicManager;
    auto spawn = [&] {
      for (int i = 0; i < 30; ++i) {
        logic.AddThrow(1, "101_fireball", "fireball", Game::RoleType::RoleTypeLeft,
                       Game::GamePos(140000 - 3000 * i, 12000, 0), true, false, false, false, false);
      }
    };
    auto retire = [&] {
      for (std::size_t i = 2; i < m.gameData->lsGameObj.size(); ++i) {
        logic.RemoveRoleByUniqueID(m.gameData->lsGameObj[i]->gameObjPropery.uniqueID);
      }
    };
    for (int round = 0; round < 3; ++round) {  // warm-up
      spawn();
      for (int f = 0; f < 40; ++f) m.RealLogicUpdate();
      retire();
      m.RealLogicUpdate();
    }
    std::uint64_t throwFrames = 0;
    std::uint64_t throwAllocations = 0;
    std::uint64_t objects = 0;
    auto t1 = Clock::now();
    for (int round = 0; round < 100; ++round) {
      if (m.curFrameCount > 4000) m.Gamestart(idle.players);  // before time-up; not counted either
      bench::AllocScope scope;
      spawn();
      for (int f = 0; f < 40; ++f) {
        m.RealLogicUpdate();
        objects += m.gameData->lsGameObj.size();
      }
      retire();
      m.RealLogicUpdate();
      throwFrames += 41;
      throwAllocations += scope.Count();
    }
    double throwSeconds = Seconds(Clock::now() - t1);
    bench::Figure("battle.ns_per_frame_30throws", throwSeconds * 1e9 / double(throwFrames), "ns");
    bench::Figure("battle.objects_in_flight", double(objects) / (100.0 * 40.0), "objects");
    bench::Figure("battle.allocs_per_frame_30throws", double(throwAllocations) / double(throwFrames), "allocs");
    bench::Figure("battle.allocs_per_frame", double(allocations + throwAllocations) / double(stepped + throwFrames),
                  "allocs");
  }
  return 0;
}
