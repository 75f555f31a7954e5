// Figures of the battle step and the headless replay. The battles that are timed fight: the fight
// records of data/sample/records hold the keys of AI battles (fc-battle --record), and the thrown
// objects fly at a guarding opponent.
//   battle.frames_per_s         logic frames per second replaying the fight records, one thread
//   battle.replays_per_s        replays per second of those records on all cores at once
//   battle.replays_per_s_1core  the same on one core (the baseline of the scaling)
//   battle.scaling              all cores against one core (ideal: the core count): the median of
//                               the ratios of neighbouring rounds, one-core and all-core rounds taking turns
//   battle.scaling_4threads     four threads against one core (ideal: 4), measured the same way
//   battle.ns_per_frame_2roles  one logic frame of a fight record's battle fed its key frames
//   battle.ns_per_frame_30throws one logic frame with 30 thrown objects flying at a guarding role
//   battle.throws30_over_2roles the two above, timed in turns: the median of five rounds' ratios
//   battle.guarding_share_30throws the share of those frames in which blue is in a guard act
//   battle.allocs_per_frame     heap allocations per logic frame after warm-up (all battles)
#include "battle/data/BattleDataSetup.h"
#include "battle/driver/GameManager.h"
#include "battle/base/GameResultState.h"
#include "battle/keys/KeyState.h"
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"

#include "json/Json.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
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
// The keys of AI battles (levels 100 and normal, several seeds): battles that fight.
const char* const kFightRecords[] = {"fight_100_normal_1", "fight_100_normal_2", "fight_100_normal_3",
                                     "fight_normal_100_4"};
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

std::vector<std::string> ReadRecords(std::span<const char* const> names) {
  std::vector<std::string> records;
  for (const char* name : names) records.push_back(Read(kRecords / (std::string(name) + ".json")));
  return records;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Replays per second of `threads` threads at once, each with its own driver, for one window.
double ParallelRate(const std::vector<std::string>& records, unsigned threads, double seconds) {
  std::atomic<std::uint64_t> total{0};
  std::vector<std::thread> pool;
  auto start = Clock::now();
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&] { total += ReplayLoop(records, seconds, nullptr); });
  }
  for (auto& thread : pool) thread.join();
  return double(total.load()) / Seconds(Clock::now() - start);
}

// Scaling of `threads` threads against one: one-thread and many-thread windows take turns, and
// each many-thread window is set against the mean of the one-thread windows on its two sides, so
// a slow phase of the machine weighs on both sides of a ratio; the median of those ratios.
double Scaling(const std::vector<std::string>& records, unsigned threads, int rounds) {
  std::vector<double> ratios;
  double before = ParallelRate(records, 1, 0.3);
  for (int r = 0; r < rounds; ++r) {
    double many = ParallelRate(records, threads, 0.3);
    double after = ParallelRate(records, 1, 0.3);
    ratios.push_back(many / ((before + after) / 2));
    before = after;
  }
  return Median(ratios);
}

struct StepFigures {
  double ns = 0;
  std::uint64_t frames = 0, allocations = 0;
};

// The step alone: the battles fed their key frames through the lockstep door.
StepFigures TimeSteps(GameManager& m, const std::vector<Battle>& battles, int rounds) {
  FrameRolesKeyData empty;
  for (int round = 0; round < 3; ++round) {  // warm-up: the reused objects have met every battle
    for (const Battle& b : battles) {
      m.Gamestart(b.players);
      Play(m, b, empty);
    }
  }
  StepFigures f;
  auto t0 = Clock::now();
  for (int round = 0; round < rounds; ++round) {
    for (const Battle& b : battles) {
      m.Gamestart(b.players);  // the battle start is not a logic frame: not counted
      bench::AllocScope scope;
      f.frames += Play(m, b, empty);
      f.allocations += scope.Count();
    }
  }
  f.ns = Seconds(Clock::now() - t0) * 1e9 / double(f.frames);
  return f;
}

// 30 thrown objects of red in flight, spawned, flown and retired over and over (removed objects
// are reused by the next spawns): they fly at blue, who holds back and guards them.
struct ThrowFigures {
  double ns = 0, objects = 0, guarded = 0;
  std::uint64_t frames = 0, allocations = 0;
};

ThrowFigures TimeThrows(GameManager& m, const std::vector<PlayerInfo>& players) {
  auto& logic = *m.LogicManager;
  auto start = [&] {
    m.Gamestart(players);
    const std::uint32_t holdBack[] = {2, m.curFrameCount, std::uint32_t(Game::KeyState::Down)};  // D: away from red
    m.GameKeyBoard(holdBack);
  };
  auto spawn = [&] {
    const int blueX = m.gameData->lsGameObj[1]->gameObjPropery.pos.x;
    for (int i = 0; i < 30; ++i) {  // a column in front of blue, one reaching it every frame or two
      logic.AddThrow(1, "101_fireball", "fireball", Game::RoleType::RoleTypeLeft,
                     Game::GamePos(blueX - 12000 - 1500 * i, 12000, 0), false, false, false, false, false);
    }
  };
  auto retire = [&] {
    for (std::size_t i = 2; i < m.gameData->lsGameObj.size(); ++i) {
      logic.RemoveRoleByUniqueID(m.gameData->lsGameObj[i]->gameObjPropery.uniqueID);
    }
  };
  auto round = [&](ThrowFigures* f) {
    // A fresh battle before time-up or a knock-out (not counted either).
    if (m.curFrameCount > 4000 || m.gameData->lsGameObj[1]->gameObjPropery.life < 2000) start();
    bench::AllocScope scope;
    spawn();
    for (int frame = 0; frame < 40; ++frame) {
      m.RealLogicUpdate();
      if (f) {
        f->objects += double(m.gameData->lsGameObj.size());
        f->guarded += m.gameData->lsGameObj[1]->gameObjPropery.sActName.starts_with("sd") ? 1 : 0;
      }
    }
    retire();
    m.RealLogicUpdate();
    if (f) {
      f->frames += 41;
      f->allocations += scope.Count();
    }
  };
  start();
  for (int r = 0; r < 3; ++r) round(nullptr);  // warm-up
  ThrowFigures f;
  auto t1 = Clock::now();
  constexpr int kRounds = 100;
  for (int r = 0; r < kRounds; ++r) round(&f);
  f.ns = Seconds(Clock::now() - t1) * 1e9 / double(f.frames);
  f.objects /= kRounds * 40.0;
  f.guarded /= kRounds * 40.0;
  return f;
}

}  // namespace

int main() {
  Game::LoadServerBattleData(std::filesystem::path(FIGHTCORE_SOURCE_DIR) / "data" / "sample");
  const std::vector<std::string> records = ReadRecords(kFightRecords);

  // One thread, whole replays; the best of a few windows (the machine may be shared).
  ReplayLoop(records, 0.2, nullptr);  // warm-up
  auto oneThread = [](const std::vector<std::string>& set, double* framesRate, double* replayRate) {
    for (int window = 0; window < 3; ++window) {
      std::uint64_t frames = 0;
      auto start = Clock::now();
      std::uint64_t replays = ReplayLoop(set, 0.7, &frames);
      double seconds = Seconds(Clock::now() - start);
      *framesRate = std::max(*framesRate, double(frames) / seconds);
      *replayRate = std::max(*replayRate, double(replays) / seconds);
    }
  };
  double framesRate = 0, oneCoreRate = 0;
  oneThread(records, &framesRate, &oneCoreRate);
  bench::Figure("battle.frames_per_s", framesRate, "frames/s");
  bench::Figure("battle.replays_per_s_1core", oneCoreRate, "replays/s");

  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  unsigned few = std::min(4u, cores);
  bench::Figure("battle.scaling_" + std::to_string(few) + "threads", Scaling(records, few, 5), "x");
  bench::Figure("battle.cores", cores, "cores");
  bench::Figure("battle.replays_per_s", ParallelRate(records, cores, 0.7), "replays/s");
  bench::Figure("battle.scaling", Scaling(records, cores, 5), "x");

  std::vector<Battle> battles;
  for (const std::string& r : records) battles.push_back(Parse(r));
  GameManager m;
  m.Init();
  // The fight step and the thrown objects in turns; the ratio is the median of the rounds' ratios.
  StepFigures fight;
  ThrowFigures throws;
  std::vector<double> fightNs, throwNs, ratios;
  for (int round = 0; round < 15; ++round) {  // short rounds: each pair meets one phase of the machine
    StepFigures f = TimeSteps(m, battles, 2);
    ThrowFigures t = TimeThrows(m, battles.front().players);
    fightNs.push_back(f.ns);
    throwNs.push_back(t.ns);
    ratios.push_back(t.ns / f.ns);
    fight.frames += f.frames;
    fight.allocations += f.allocations;
    throws.frames += t.frames;
    throws.allocations += t.allocations;
    throws.objects = t.objects;
    throws.guarded = t.guarded;
  }
  bench::Figure("battle.ns_per_frame_2roles", Median(fightNs), "ns");
  bench::Figure("battle.allocs_per_frame_2roles", double(fight.allocations) / double(fight.frames), "allocs");
  bench::Figure("battle.ns_per_frame_30throws", Median(throwNs), "ns");
  bench::Figure("battle.throws30_over_2roles", Median(ratios), "x");
  bench::Figure("battle.objects_in_flight", throws.objects, "objects");
  bench::Figure("battle.guarding_share_30throws", throws.guarded, "of frames");
  bench::Figure("battle.allocs_per_frame_30throws", double(throws.allocations) / double(throws.frames), "allocs");
  std::uint64_t allAllocations = fight.allocations + throws.allocations;
  std::uint64_t allFrames = fight.frames + throws.frames;
  bench::Figure("battle.allocs_per_frame", double(allAllocations) / double(allFrames), "allocs");
  return 0;
}
