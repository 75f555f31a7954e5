// Replays on many threads at once give the results and traces of replays one at a time: every
// scratch list belongs to its battle, the shared data tables are only read.
#include "battle/driver/BattleTrace.h"
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace Game {
namespace {

using namespace testing;

struct Replayed {
  std::string result, trace;
};

Replayed Replay(const std::string& record) {
  GameManager m;
  m.Init();
  Replayed out;
  TraceInto(m, out.trace);
  out.result = m.RunGameLogic(record, -1, false);
  return out;
}

TEST(ReplayThreads, AllCoresAtOnceMatchOneAtATime) {
  LoadServerBattleData(SampleData());
  std::vector<std::string> records;
  for (const char* name : {"walkin_jab", "guard", "fireball", "grab", "combo", "knockout"}) {
    records.push_back(ReadFile(RecordPath(name)));
  }
  std::vector<Replayed> expected;
  for (const std::string& r : records) expected.push_back(Replay(r));

  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
  std::vector<std::vector<Replayed>> got(threads);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      // Each thread starts at another record, so different battles run side by side.
      for (std::size_t i = 0; i < records.size(); ++i) got[t].push_back(Replay(records[(i + t) % records.size()]));
    });
  }
  for (auto& thread : pool) thread.join();
  for (unsigned t = 0; t < threads; ++t) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      const Replayed& want = expected[(i + t) % records.size()];
      EXPECT_EQ(got[t][i].result, want.result) << "thread " << t << " record " << i;
      EXPECT_TRUE(got[t][i].trace == want.trace) << "thread " << t << " record " << i;
    }
  }
}

}  // namespace
}  // namespace Game
