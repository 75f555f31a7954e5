// The headless replay of recorded battles, the golden records of data/sample/records and the
// determinism of the step.
#include "battle/base/BattleError.h"
#include "battle/driver/BattleRecordWriter.h"
#include "battle/driver/BattleTrace.h"
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace Game {
namespace {

using namespace testing;

// The fight records hold the keys of AI battles (fc-battle --record): their replays fight.
const char* const kRecords[] = {"walkin_jab", "guard", "fireball", "grab", "combo", "knockout", "timeup_life",
                                "timeup_draw", "fight_100_normal_1", "fight_100_normal_2", "fight_100_normal_3",
                                "fight_normal_100_4"};

// Loads the sample tables before each test, so every battle below is decided by the same data.
class Replay : public ::testing::Test {
 protected:
  void SetUp() override { LoadServerBattleData(SampleData()); }

  // Plays the record on a new GameManager, so no state carries over between calls. The trace is
  // hooked in after Init and before the battle, which lets it see the first logic frame. Index -1
  // stands for the last round, and `full` starts both sides at full power.
  static std::string Run(const std::string& record, std::string* trace = nullptr, int index = -1, bool full = false) {
    GameManager m;
    m.Init();
    if (trace) TraceInto(m, *trace);
    return m.RunGameLogic(record, index, full);
  }
};

TEST_F(Replay, AnEmptyRecordRunsToTimeUp) {
  // The whole text is compared, so the order and spacing of the members are fixed too. With no
  // keys neither side loses hp: 5000 and 5500 come back unchanged.
  EXPECT_EQ(GameManager::RunLogic(Record("[]", 5000, 5500)),
            R"({"grs":4,"ef":4200,"red":{"hp":5000,"power":0,"combo":0,"energy":0},)"
            R"("blue":{"hp":5500,"power":0,"combo":0,"energy":0}})");
}

TEST_F(Replay, PicksTheBattleRound) {
  // Only red's hp differs between the rounds, so the hp in the result tells which round was
  // played. Blue starts at 0 hp, which keeps each battle short.
  auto round = [](int hp) {
    return R"({"users":{"red":{"userInfo":{"userId":1},"heroId":1001,"power":0,"hp":)" + std::to_string(hp) +
           R"(,"energy":0},"blue":{"userInfo":{"userId":2},"heroId":1002,"power":0,"hp":0,"energy":0}},"frames":[]})";
  };
  std::string record = R"({"battleRounds":[)" + round(1) + "," + round(2) + "," + round(3) + "]}";
  // Without an index the last of the three rounds is played, hence hp 3.
  EXPECT_NE(GameManager::RunLogic(record).find(R"("red":{"hp":3,)"), std::string::npos);
  EXPECT_NE(GameManager::RunLogicWithIndex(record, 0).find(R"("red":{"hp":1,)"), std::string::npos);
  // Valid indices are 0 to 2, so 3 is the first one past the end.
  EXPECT_NE(ErrorOf([&] { GameManager::RunLogicWithIndex(record, 3); }).find("no battle round 3"), std::string::npos);
}

TEST_F(Replay, FullPowerDoesNotReadThePowerKeys) {
  std::string record = Record("[]", 10, 0);
  // The search text includes the trailing comma, so the JSON stays valid after the cut, and the
  // loop repeats until both players have lost the key.
  for (std::string_view key : {R"("power":0,)"}) {
    while (record.find(key) != std::string::npos) record.erase(record.find(key), key.size());
  }
  // The same text fails in a normal run, which shows that the key is required there and is skipped
  // only with `full`.
  EXPECT_NE(ErrorOf([&] { GameManager::RunLogic(record); }).find("power"), std::string::npos);
  EXPECT_EQ(Run(record, nullptr, -1, true),
            R"({"grs":2,"ef":2,"red":{"hp":10,"power":100000,"combo":0,"energy":0},)"
            R"("blue":{"hp":0,"power":100000,"combo":0,"energy":0}})");
}

TEST_F(Replay, AnEntryOutOfOrderIsAnError) {
  // Entry 1 (i 3) comes after key frame 4 was built from entry 0: it would never be consumed.
  std::string repeated = Record(R"([{"i":4,"k":[{"f":[1,8,3]}]},{"i":3},{"i":9}])");
  std::string error = ErrorOf([&] { GameManager::RunLogic(repeated); });
  // The error counts the position in the array, not the key frame: frames[1] is the entry with i
  // 3. The later i 9 would be in order.
  EXPECT_NE(error.find("frames[1]"), std::string::npos) << error;
  EXPECT_NE(error.find("out of order or repeated"), std::string::npos) << error;
  // Key frame 0 is refused even as the first entry; key frames count from 1.
  EXPECT_NE(ErrorOf([&] { GameManager::RunLogic(Record(R"([{"i":0}])")); }).find("frames[0]"), std::string::npos);
  // Entries ahead of the battle wait for their turn; those after the end are never read.
  EXPECT_EQ(ErrorOf([&] { GameManager::RunLogic(Record(R"([{"i":5000,"k":"not even an array"}])")); }), "no error");
}

TEST_F(Replay, MalformedRecordsNameWhatIsWrong) {
  // `part` is a fragment that must occur somewhere in the error, so the rest of the wording may
  // change freely.
  struct Case {
    std::string record;
    const char* part;
  };
  // The edited records change a single spot in a valid one, so nothing else can cause the error. A
  // key list must come in threes, which [1,2] does not, and 4294967295 is above the largest signed
  // 32-bit integer. An empty round list reports the index as it was passed, -1.
  const Case cases[] = {
      {"not json", "malformed"},
      {"{}", "record: battleRounds: missing member (it has no members)"},
      {R"({"battleRound":[]})", "record: battleRounds: missing member (it has: battleRound)"},
      {Record("[]").replace(Record("[]").find("\"blue\""), 6, "\"Blue\""), "users.blue: missing member (it has: red, Blue)"},
      {Record("[]").replace(Record("[]").find("heroId"), 6, "hero"), "heroId: missing member (it has: "},
      {R"({"battleRounds":{}})", "array"},
      {R"({"battleRounds":[]})", "no battle round -1"},
      {Record("[]").replace(Record("[]").find("1002"), 4, "4242"), "4242"},
      {Record(R"([{"i":1,"k":[{"f":[1,2,"x"]}]}])"), "f[2]"},
      {Record(R"([{"i":1,"k":[{"f":[1,2]}]}])"), "whole"},
      {Record(R"([{"i":1,"k":[{"f":[1,2,4294967295]}]}])"), "integer"},
  };
  for (const Case& c : cases) {
    // A record that plays without failing yields "no error", which contains none of the parts, so
    // a lost check shows up here.
    std::string error = ErrorOf([&] { GameManager::RunLogic(c.record); });
    EXPECT_NE(error.find(c.part), std::string::npos) << c.record << "\n" << error;
  }
}

TEST_F(Replay, RecordsGiveTheirExpectedResultsAndTraces) {
  for (const char* name : kRecords) {
    std::string record = ReadFile(RecordPath(name));
    std::string trace;
    std::string result = Run(record, &trace);
    std::string expected = ReadFile(SampleData() / "records" / (std::string(name) + ".result"));
    // The golden files end with a newline that the result text lacks.
    EXPECT_EQ(result + "\n", expected) << name;
    // The second run has no trace attached: tracing must not change the outcome of a battle.
    EXPECT_EQ(result, GameManager::RunLogic(record)) << name;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both traces in full.
    EXPECT_TRUE(trace == ReadFile(SampleData() / "records" / (std::string(name) + ".trace")))
        << name << ": the trace differs from the golden trace";
  }
}

// Keys fed before logic frames 2F-1 and 2F land in key frame F (applied before logic frame 2F).
TEST_F(Replay, AWrittenRecordHoldsItsKeysAtTheirKeyFrames) {
  // The fields run id, hero id, hp, power, energy. Blue's 11000, 5 and 7 differ from each other,
  // so swapped members would show in the text below.
  std::vector<PlayerInfo> players{{1, "1001", 10000, 0, 0, 0}, {2, "1002", 11000, 5, 7, 0}};
  BattleRecordWriter writer(players);
  const std::uint32_t a[] = {1, 2, 3}, b[] = {2, 2, 4}, c[] = {1, 6, 0};
  // Frames 1 and 2 share key frame 1, so a and b are joined in one list; frames 3 and 4 share key
  // frame 2. The empty list of frame 4 adds nothing to c.
  writer.Add(1, a);
  writer.Add(2, b);
  writer.Add(3, c);
  writer.Add(4, {});
  std::string text = writer.Text();
  EXPECT_NE(text.find(R"({"i":1,"k":[{"f":[1,2,3,2,2,4]}]},)" "\n" R"(  {"i":2,"k":[{"f":[1,6,0]}]})"),
            std::string::npos) << text;
  EXPECT_NE(text.find(R"("blue":{"userInfo":{"userId":2},"heroId":1002,"power":5,"hp":11000,"energy":7})"),
            std::string::npos) << text;
  // Round trip: the replay must accept what the writer produces.
  EXPECT_EQ(ErrorOf([&] { GameManager::RunLogic(text); }), "no error");
  // Frame 2 belongs to key frame 1, but the writer has already reached key frame 2 and cannot go
  // back.
  EXPECT_NE(ErrorOf([&] { writer.Add(2, c); }).find("comes after key frame 2"), std::string::npos);
  players[1].playerRoleID = "hero";
  // The braces matter: with parentheses this statement would declare a new variable named players
  // instead of building a writer from the list.
  EXPECT_NE(ErrorOf([&] { BattleRecordWriter{players}; }).find("numeric hero ids"), std::string::npos);
}

TEST_F(Replay, TheSameRecordGivesTheSameTraceAgainOnOneDriver) {
  std::string record = ReadFile(RecordPath("combo"));
  GameManager m;
  m.Init();
  std::string first, second;
  HandlerId id = TraceInto(m, first);
  m.RunGameLogic(record, -1, false);
  // Without the removal the first handler would also record the second battle, and `first` would
  // grow to hold both.
  m.framelogicEx.Remove(id);
  TraceInto(m, second);
  m.RunGameLogic(record, -1, false);
  EXPECT_TRUE(first == second);
}

// The lockstep door and the immediate door give the same battle for the same keys when the
// immediate door is fed just before the frames that the lockstep door would apply them at.
TEST_F(Replay, BothDoorsGiveTheSameTrace) {
  for (const char* name : {"walkin_jab", "fireball", "grab", "combo"}) {
    std::string record = ReadFile(RecordPath(name));
    std::string lockstep;
    Run(record, &lockstep);

    Json::Document doc = Json::Parse(record, name);
    const Json::Value& frames = doc["battleRounds"][0]["frames"];
    std::map<std::uint32_t, std::vector<std::uint32_t>> keys;
    for (const auto& entry : frames.GetArray()) {
      // The lookup creates the entry even when the frame has no "k", leaving an empty list. All
      // packets of one key frame are joined in their order.
      auto& triples = keys[std::uint32_t(entry["i"].GetInt())];
      if (!entry.HasMember("k")) continue;
      for (const auto& packet : entry["k"].GetArray()) {
        for (const auto& v : packet["f"].GetArray()) triples.push_back(std::uint32_t(v.GetInt()));
      }
    }
    GameManager m;
    m.Init();
    const Json::Value& users = doc["battleRounds"][0]["users"];
    auto player = [](const Json::Value& u) {
      return PlayerInfo{std::uint32_t(u["userInfo"]["userId"].GetInt()), std::to_string(u["heroId"].GetInt()),
                        u["hp"].GetInt(), u["power"].GetInt(), u["energy"].GetInt(), 0};
    };
    m.Gamestart({player(users["red"]), player(users["blue"])});
    std::string immediate;
    // Hooked in after Gamestart, while Run hooks in before the battle starts, yet both traces must
    // be equal.
    TraceInto(m, immediate);
    while (m.gameData->resultState == GameResultState::GAMEING) {
      // Keys go in before the update of every even count: at count 8 those of key frame 4. Count 0
      // finds none, as no valid record has an entry 0. Frames without keys still pass an empty
      // list.
      if (m.curFrameCount % 2 == 0) {
        auto it = keys.find(m.curFrameCount / 2);
        m.GameKeyBoard(it == keys.end() ? std::vector<std::uint32_t>() : it->second);
      }
      m.RealLogicUpdate();
    }
    EXPECT_TRUE(lockstep == immediate) << name;
  }
}

TEST_F(Replay, TwoProcessesGiveTheSameTrace) {
  std::string tool = std::string(FIGHTCORE_BINARY_DIR) + "/bin/fc-replay";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "fc-replay is not built";
  // The process id keeps the output files of test runs going on at the same time apart.
  std::string out = (std::filesystem::temp_directory_path() / ("fc-replay-" + std::to_string(::getpid()))).string();
  std::string command = tool + " " + RecordPath("fireball").string() + " --data " + SampleData().string() +
                        " --trace " + out + ".trace > " + out + ".result";
  // Stops here if the tool fails, since the files read below might then be absent or incomplete.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string trace;
  std::string result = Run(ReadFile(RecordPath("fireball")), &trace);
  EXPECT_EQ(ReadFile(out + ".result"), result + "\n");
  EXPECT_TRUE(ReadFile(out + ".trace") == trace);
  std::remove((out + ".trace").c_str());
  std::remove((out + ".result").c_str());
}

}  // namespace
}  // namespace Game
