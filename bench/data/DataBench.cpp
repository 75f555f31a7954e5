// Decoding the battle's data: the whole sample set, one large generated role file (500 acts of
// 60 frames), and the per-frame merge of frame records into a running record.
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"

#include "battle/data/DataSet.h"
#include "battle/data/FileTextLoader.h"
#include "battle/base/Fps.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Current and peak resident memory of the process, in bytes.
double ResidentBytes() {
  long pages = 0, resident = 0;
  // The first two fields of statm are total and resident size, counted in pages, hence the page
  // size below. If the file cannot be read, both stay 0.
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE));
}
double PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes. It is a high-water mark of the process and does not fall
  // when memory is freed.
  return double(usage.ru_maxrss) * 1024.0;
}

// Serves a map of asset paths to texts through the battle's loader hook.
void Serve(const std::map<std::string, std::string, std::less<>>& files) {
  // The hook holds a reference, not a copy, so the map must outlive every load made through it. A
  // path that is not in the map yields an empty text. The transparent std::less<> lets find take
  // the string_view without building a string.
  Game::Fps::instance().LoadStrDele = [&files](std::string_view path) {
    auto it = files.find(path);
    return it == files.end() ? std::string() : it->second;
  };
}

const char* const kBaseTables[] = {"effectsound", "hitdata", "baseconfig", "hero", "throw", "useactpower", "combo"};

// Reads the texts from disk once, up front, so that the timed decodes are served from memory.
std::map<std::string, std::string, std::less<>> SampleFiles() {
  std::map<std::string, std::string, std::less<>> files;
  Game::FileTextLoader loader(FIGHTCORE_SOURCE_DIR "/data/sample");
  for (const char* t : kBaseTables) {
    std::string path = std::string("jsondata/basedata/") + t + ".json";
    files[path] = loader.Load(path);
  }
  files["battlever/battle_version.json"] = loader.Load("battlever/battle_version.json");
  for (const char* role : {"101/101data", "101/101effect", "101/101sound", "101/101_fireball/101_fireballdata",
                           "102/102data", "102/102effect", "102/102sound"}) {
    std::string path = std::string("jsondata/roledata/") + role + ".json";
    files[path] = loader.Load(path);
  }
  return files;
}

// A role "big" of 500 acts of 60 frames, every frame with data, and its base tables.
std::map<std::string, std::string, std::less<>> LargeRoleFiles() {
  // Starts from the sample set so that the base tables not replaced at the end are still there to
  // decode.
  std::map<std::string, std::string, std::less<>> files = SampleFiles();
  const int acts = 500, frames = 60;
  std::string role;
  // Room for 120 bytes a frame, 3.6 MB in all, so that appending seldom or never has to move the
  // growing text.
  role.reserve(std::size_t(acts) * frames * 120);
  role += R"({"gravity":120,"rlsz":"9000,22000","mechinestate":{"allAct":"stand","attackAct":"act0","actState":[)";
  for (int a = 0; a < acts; ++a) {
    // The comma goes before each element but the first, since JSON allows none after the last.
    if (a) role += ',';
    role += R"({"fun":"Action","act":"act)" + std::to_string(a) + R"(","gn":1,"isair":0,"key":"j"})";
  }
  role += R"(]},"aniDic":{)";
  // The hit table is filled in the same loop as the acts, one entry for each act, so the names in
  // both agree.
  std::string hits = "{";
  for (int a = 0; a < acts; ++a) {
    std::string name = "act" + std::to_string(a);
    if (a) role += ',';
    role += '"' + name + R"(":{"framecount":60,"framedic":{)";
    for (int f = 0; f < frames; ++f) {
      if (f) role += ',';
      role += '"' + std::to_string(f) + "\":";
      // Frames 0, 10, 14 and 59 get records of their own, and the other 56 share the last shape
      // with changing numbers. Frame 20, for example, gives vx 200 and args "300,20".
      if (f == 0) {
        role += R"({"being":")" + name +
                R"(","gn":0,"status":1,"bds":2,"bodyRect":"-4500,0,9000,22000","atkRange":2,"AtkDst":1,"mX":{"fun":"fx_a","args":"0,0"}})";
      } else if (f == 10) {
        role += R"({"hitRect":"2000,12000,8000,4000","hitVec":{"type":2,"hitPos":3,"vx":6000,"stpFm":2},"sk":"shake_small"})";
      } else if (f == 14) {
        role += R"({"hitVec":{"type":0},"gn":5})";
      } else if (f == frames - 1) {
        role += R"({"cbk":{"fun":"end"}})";
      } else {
        role += R"({"vx":)" + std::to_string(f * 10) + R"(,"mX":{"fun":"fx_a","args":"300,)" + std::to_string(f) + "\"}}";
      }
    }
    role += "}}";
    if (a) hits += ',';
    // Hit ids count from 1 while acts count from 0, so id "1" belongs to "act0_0" and id "500" to
    // "act499_0".
    hits += '"' + std::to_string(a + 1) + R"(":{"roleid":"big","hit":")" + name + R"(_0","hurt":500,"hiteffect":"hit01"})";
  }
  role += "}}";
  hits += '}';
  // These four assignments add the role and overwrite three sample tables, so that the hit and
  // hero tables name only "big". The role and hits strings are moved from and must not be read
  // afterwards.
  files["jsondata/roledata/big/bigdata.json"] = std::move(role);
  files["jsondata/basedata/hitdata.json"] = std::move(hits);
  files["jsondata/basedata/hero.json"] = R"({"1":{"id":1,"roleid":"big","throwid":"","isPublish":1}})";
  files["jsondata/basedata/throw.json"] = "{}";
  return files;
}

}  // namespace

int main() {
  Game::Fps::ISClient = false;

  // The large role first, so that the process's peak memory is its decode's.
  {
    auto files = LargeRoleFiles();
    Serve(files);
    const double text = double(files["jsondata/roledata/big/bigdata.json"].size());
    // Taken when the texts are already in memory, so that subtracting it from the peak leaves
    // their share out.
    double before = ResidentBytes();
    auto start = Clock::now();
    {
      // The inner braces destroy the cache before the clock is read, so this first time includes
      // freeing it.
      Game::RoleJsonDataCache cache;
      Game::DecodeDataSet(cache);
    }
    double first = MsSince(start);
    // Read before the repeats below, so the peak reflects a single decode.
    double peak = PeakResidentBytes() - before;
    // The first decode seeds the minimum, which makes the reported time the best of four.
    double best = first;
    for (int i = 0; i < 3; ++i) {
      auto again = Clock::now();
      Game::RoleJsonDataCache cache;
      Game::DecodeDataSet(cache);
      best = std::min(best, MsSince(again));
    }
    bench::Figure("data.large_role_text_mb", text / 1e6, "MB");
    bench::Figure("data.large_role_decode_ms", best, "ms");
    bench::Figure("data.large_role_peak_mb", peak / 1e6, "MB");
  }

  auto files = SampleFiles();
  // Replaces the hook that referred to the large role's map, which ended with the block above.
  // This has to come before the next decode.
  Serve(files);
  {
    const int runs = 200;
    auto start = Clock::now();
    for (int i = 0; i < runs; ++i) {
      Game::RoleJsonDataCache cache;
      Game::DecodeDataSet(cache);
    }
    double decode = MsSince(start) / runs;
    // Baseline: parsing the same texts into JSON documents, without decoding them.
    start = Clock::now();
    // The member counts are summed and tested after the figures so that the parsing has a result
    // the compiler must keep.
    std::size_t members = 0;
    for (int i = 0; i < runs; ++i) {
      for (const auto& [path, text] : files) {
        Json::Document doc = Json::Parse(text, path);
        members += doc.IsObject() ? doc.MemberCount() : 0;
      }
    }
    double parse = MsSince(start) / runs;
    bench::Figure("data.sample_decode_ms", decode, "ms");
    bench::Figure("data.sample_parse_ms", parse, "ms");
    bench::Figure("data.sample_decode_vs_parse", decode / parse, "x");
    if (members == 0) std::puts("");
  }

  // The merge as a battle object runs it: every frame of every act of a fighter, in order.
  {
    Game::RoleJsonDataCache cache;
    Game::DecodeDataSet(cache);
    auto role = cache.getRoleJsonData("101");
    std::vector<const Game::AniInfo*> acts;
    // The pointers refer to elements of role->dicAni, so role must stay alive and the map
    // unchanged while the passes run.
    for (const auto& [name, ani] : role->dicAni) acts.push_back(&ani);

    // One pass folds each frame of each act into a running record and returns the number of folds
    // and a checksum. The fold is a template parameter, so merge and copy run in the same loop
    // without an indirect call, and their times differ only by the fold itself.
    auto pass = [&](auto&& fold) {
      std::size_t merges = 0;
      Game::GameObjFrameData running;
      long sink = 0;
      for (const Game::AniInfo* ani : acts) {
        // The running record is shared by all acts, so it is initialised again before frame 0 of
        // each one.
        Game::GameObjFrameData::FirstFrameInit(running);
        for (int f = 0; f < ani->frameCount; ++f) {
          fold(running, ani->getFrameIndex(f));
          // Reading fields of the result after each fold keeps the compiler from dropping the
          // work.
          sink += running.goon + int(running.hitState) + long(running.sBeing.size());
          ++merges;
        }
      }
      return std::pair{merges, sink};
    };
    auto merge = [](Game::GameObjFrameData& r, const Game::GameObjFrameData& f) { Game::GameObjFrameData::DecodeJsonData(r, f); };
    // The baseline: plain assignment of the frame record, with no merging.
    auto copy = [](Game::GameObjFrameData& r, const Game::GameObjFrameData& f) { r = f; };

    pass(merge);  // warm-up
    const int rounds = 2000;
    std::size_t merges = 0;
    long sink = 0;
    // Opened after the warm-up and read before the copy loop, so it counts the merge passes alone.
    // That includes whatever constructing the running record of each pass allocates.
    bench::AllocScope allocations;
    auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
      auto [n, s] = pass(merge);
      merges += n;
      sink += s;
    }
    // Milliseconds times 1e6 are nanoseconds: 3 ms over 1000 merges would be 3000 ns each.
    double mergeNs = MsSince(start) * 1e6 / double(merges);
    double allocs = double(allocations.Count()) / double(merges);
    start = Clock::now();
    std::size_t copies = 0;
    for (int i = 0; i < rounds; ++i) {
      auto [n, s] = pass(copy);
      copies += n;
      sink += s;
    }
    double copyNs = MsSince(start) * 1e6 / double(copies);
    bench::Figure("data.merge_ns", mergeNs, "ns");
    bench::Figure("data.copy_ns", copyNs, "ns");
    bench::Figure("data.merge_vs_copy", mergeNs / copyNs, "x");
    bench::Figure("data.allocs_per_merge", allocs, "allocs");
    // This test makes the checksum count as used; the blank line it may print has no meaning.
    if (sink == 42) std::puts("");
  }
  return 0;
}
