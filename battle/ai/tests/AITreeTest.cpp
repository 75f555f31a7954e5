// The decision trees of the computer opponent: weighted choices, walks and the tree factories.
#include "battle/ai/AITree.h"

#include "battle/base/BattleError.h"
#include "battle/base/Fps.h"
#include "battle/step/GameData.h"
#include "battle/step/GameObjData.h"
#include "battle/base/RandomSource.h"
#include "battle/ai/RoleAI.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Game {
namespace {

// A node as one line: "J<kind> <arg> T[id,w,...] F[...]" or "R<kind> <arg> next <n> interval <i>".
std::string Describe(const AITree& tree, int id) {
  // Find gives null for an id that is not in the table, so an expectation on an absent node fails
  // with the text "missing" instead of crashing.
  const AILeafBase* node = tree.Find(id);
  if (!node) return "missing";
  auto list = [](const std::vector<int>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
  };
  // A string argument hides the integer one, so a node that sets neither prints 0, as in "J10 0".
  std::string arg = node->sArg.empty() ? std::to_string(node->iArg) : node->sArg;
  // The type tag decides which static_cast is valid: a result is read as AILeafResult, and
  // whatever else the table holds is taken to be an AIJudge.
  if (node->type == AILeafBase::ResultType) {
    const auto& r = static_cast<const AILeafResult&>(*node);
    return "R" + std::to_string(r.judgeDoType) + " " + arg + " next " + std::to_string(r.nextTreeIndex) + " interval " +
           std::to_string(r.interval);
  }
  const auto& j = static_cast<const AIJudge&>(*node);
  return "J" + std::to_string(j.judgeDoType) + " " + arg + " T" + list(j.lsTrueNext) + " F" + list(j.lsFalseNext);
}

std::set<int> Ids(const AITree& tree) {
  std::set<int> ids;
  for (const auto& [id, node] : tree.dicTree) ids.insert(id);
  return ids;
}

// Each list is flat id, weight pairs. The check compares the set of ids seen in 400 draws, so it
// proves which ids can come up, not how often. The rarest expected one, 123 with 28 of 99, is
// practically certain to appear, and the fixed seed makes the run repeatable.
TEST(AITree, WeightedChoice) {
  RandomSource::Shared().Seed(3);
  RoleAI ai;
  struct Case {
    std::vector<int> list;
    std::set<int> possible;  // every result over many draws
  } cases[] = {
      {{3, 0, 4, 100}, {4}},
      {{3, 0, 4, 0}, {-1}},
      {{120, 0, 121, 71, 123, 28}, {121, 123}},
      {{}, {-1}},
      {{5, -50, 6, 10}, {6}},      // a negative weight counts as 0
      {{5, -10, 6, -20}, {-1}},    // a total below 0 chooses nothing
      {{5, -50}, {-1}},
      {{7, 10, 8}, {7}},           // an unpaired trailing id is no choice
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(ai.GetPrecentIndex(c.list));
    EXPECT_EQ(seen, c.possible) << ::testing::PrintToString(c.list);
  }
}

// A twin generator with the same seed advances by hand once per choice. The next values agree only
// if both choices, including the one from an empty list, consumed exactly one number. Skipping the
// draw for a forced result would shift every later number taken from the shared source.
TEST(AITree, EveryChoiceDrawsOnceEvenFromOnePairOrNone) {
  RoleAI ai;
  SeededRandom twin(11);
  RandomSource::Shared().Seed(11);
  ai.GetPrecentIndex({4, 100});
  ai.GetPrecentIndex({});
  twin.Next();
  twin.Next();
  EXPECT_EQ(RandomSource::Shared().Range(0, 1 << 30), twin.Range(0, 1 << 30));
}

class Walk : public ::testing::Test {
 protected:
  Walk() {
    // The hook captures this fixture, so it must not be called once the fixture is gone; that is
    // why the destructor deposes the Fps instance.
    Fps::instance().LogDele = [this](std::string_view m) { logs.emplace_back(m); };
  }
  ~Walk() override { Fps::Depose(); }

  // A chain of `judges` judges of a kind that is never true, each leading to the next, then a result.
  static AITree Chain(int judges) {
    AITree tree;
    // The true list is empty and the false list holds one successor, so the path is fixed: judge i
    // leads to i + 1, and the last judge leads to the result of kind 6.
    for (int i = 1; i <= judges; ++i)
      tree.Add(i, std::make_unique<AIJudge>(0, "", std::to_string(i + 1) + ",100"));
    tree.Add(judges + 1, std::make_unique<AILeafResult>(6, 0, 1));
    return tree;
  }

  RoleAI ai;
  GameData game;
  GameObjData own;
  std::vector<std::string> logs;
};

// The limit counts judges, not nodes: 99 judges plus the result make a walk of 100 nodes that
// still succeeds. One more judge gives null, and giving up this way writes no log line.
TEST_F(Walk, AtMost99JudgesReachAResult) {
  AITree ok = Chain(99), tooLong = Chain(100);
  const AILeafResult* r = ai.GetAIAction(game, own, ok, 1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->judgeDoType, 6);
  EXPECT_EQ(ai.GetAIAction(game, own, tooLong, 1), nullptr);
  EXPECT_TRUE(logs.empty());
}

// Node 1 has only zero weights, so its choice is -1, which is no id; node 2 chooses 9, which was
// never added. Both fail after a step and log one line each, while a missing start node returns
// null silently. The silent case runs first so that the empty log can be checked.
TEST_F(Walk, AMissingNodeEndsTheWalk) {
  AITree tree;
  tree.Add(1, std::make_unique<AIJudge>(0, "", "3,0,4,0"));  // chooses nothing
  tree.Add(2, std::make_unique<AIJudge>(0, "", "9,100"));    // a successor not in the table
  EXPECT_EQ(ai.GetAIAction(game, own, tree, 7), nullptr);    // a missing start: no log line
  EXPECT_TRUE(logs.empty());
  EXPECT_EQ(ai.GetAIAction(game, own, tree, 1), nullptr);
  EXPECT_EQ(ai.GetAIAction(game, own, tree, 2), nullptr);
  EXPECT_EQ(logs, (std::vector<std::string>{"caonima", "caonima"}));
}

TEST(AITreeFactories, MoveAIWithTheDefaults) {
  AITree t = AILeafBase::MoveAI(5, 1000, 30000, 30, 100, 10);
  EXPECT_EQ(t.interval, 5);
  EXPECT_EQ(t.treeStartIndex, 1);
  EXPECT_EQ(Ids(t), (std::set<int>{1, 2, 4, 5, 6, 7, 8, 12, 15, 103, 104, 105, 106, 107}));
  EXPECT_EQ(Describe(t, 1), "J10 0 T[12,100] F[2,100]");
  EXPECT_EQ(Describe(t, 2), "J8 0 T[103,100] F[15,100]");
  // Judges from id 103 up form a chain of rising thresholds in which false moves on to the next
  // one and the last false ends at 7. Past the upper distance of 30000 the thresholds grow by
  // 10000 and the weight of 4 by 30: 55, 85, 115, 145.
  EXPECT_EQ(Describe(t, 103), "J5 1000 T[4,25,5,55,6,100,8,10] F[104,100]");
  EXPECT_EQ(Describe(t, 104), "J5 30000 T[4,55,5,25,6,100,8,10] F[105,100]");
  EXPECT_EQ(Describe(t, 105), "J5 40000 T[4,85,5,25,6,100,8,10] F[106,100]");
  EXPECT_EQ(Describe(t, 106), "J5 50000 T[4,115,5,25,6,100,8,10] F[107,100]");
  EXPECT_EQ(Describe(t, 107), "J5 60000 T[4,145,5,25,6,100,8,10] F[7,100]");
  for (int kind : {4, 5, 6, 7, 8, 12}) EXPECT_EQ(Describe(t, kind), "R" + std::to_string(kind) + " 0 next 1 interval -1");
  EXPECT_EQ(Describe(t, 15), "R0 0 next 1 interval -1");
}

// The lower distance sets how many near judges come before the four far ones. The cases fit a
// count of distance / 10000 + 1 with division truncating toward zero: 25000 gives 3 (5000, 15000,
// 25000), -500 gives 1 and -10000 gives 0. The far judges take the ids that follow, so their ids
// shift with that count.
TEST(AITreeFactories, MoveAINearChain) {
  AITree far = AILeafBase::MoveAI(5, 25000, 30000, 30, 100, 10);
  EXPECT_EQ(Describe(far, 103), "J5 5000 T[4,25,5,115,6,100,8,10] F[104,100]");
  EXPECT_EQ(Describe(far, 104), "J5 15000 T[4,25,5,85,6,100,8,10] F[105,100]");
  EXPECT_EQ(Describe(far, 105), "J5 25000 T[4,25,5,55,6,100,8,10] F[106,100]");
  EXPECT_EQ(Describe(far, 106), "J5 30000 T[4,55,5,25,6,100,8,10] F[107,100]");

  AITree none = AILeafBase::MoveAI(5, -10000, 30000, 30, 100, 10);
  EXPECT_EQ(Describe(none, 103), "J5 30000 T[4,55,5,25,6,100,8,10] F[104,100]");
  EXPECT_EQ(Describe(none, 106), "J5 60000 T[4,145,5,25,6,100,8,10] F[7,100]");
  EXPECT_EQ(none.Find(107), nullptr);

  AITree negative = AILeafBase::MoveAI(5, -500, 30000, 30, 100, 10);
  EXPECT_EQ(Describe(negative, 103), "J5 -500 T[4,25,5,55,6,100,8,10] F[104,100]");
  EXPECT_EQ(Describe(negative, 104), "J5 30000 T[4,55,5,25,6,100,8,10] F[105,100]");
}

// The last three arguments are shares of a pool, divided with truncation. With 50 and 20 in play,
// 100 * 50 / 70 is 71 and 100 * 20 / 70 is 28; when 122 joins, the divisor is 120 and the weights
// are 41, 41 and 16. The totals therefore need not reach 100.
TEST(AITreeFactories, SelfAtkAIWeights) {
  AITree t = AILeafBase::SelfAtkAI(1, 100, 100, 50, 50, 20);
  EXPECT_EQ(Describe(t, 1), "J10 0 T[124,100] F[2,100]");
  EXPECT_EQ(Describe(t, 2), "J11 0 T[3,100] F[200,100]");
  EXPECT_EQ(Describe(t, 200), "J18 0 T[4,100] F[120,100]");
  EXPECT_EQ(Describe(t, 3), "J7 0 T[120,0,121,71,123,28] F[120,0,123,100]");
  EXPECT_EQ(Describe(t, 4), "J7 0 T[5,100] F[6,100]");
  EXPECT_EQ(Describe(t, 5), "J12 0 T[120,0,121,41,122,41,123,16] F[120,0,121,71,123,28]");
  EXPECT_EQ(Describe(t, 6), "J12 0 T[120,0,121,71,123,28] F[120,0,123,100]");
  EXPECT_EQ(Describe(t, 122), "R11 0 next 1 interval -1");

  // The second argument, 80, leaves 100 - 80 = 20 for id 120 in node 3, while the third, 100,
  // leaves it 0 in node 5. Node 3 can then choose only 120, and node 5, with no weight at all,
  // chooses nothing.
  AITree zero = AILeafBase::SelfAtkAI(1, 80, 100, 0, 0, 0);  // no shares: every division by 0 gives 0
  EXPECT_EQ(Describe(zero, 3), "J7 0 T[120,20,121,0,123,0] F[120,20,123,0]");
  EXPECT_EQ(Describe(zero, 5), "J12 0 T[120,0,121,0,122,0,123,0] F[120,0,121,0,123,0]");
}

TEST(AITreeFactories, SmallTrees) {
  AITree enemy = AILeafBase::EnemyAtkAI(1, 60, 40, 80);
  // Id 3 takes 40 first, and the remaining 60 is split 60 to 40 between 4 and 5, giving 36 and 24.
  // On the false side the same split applies to the full 100.
  EXPECT_EQ(Describe(enemy, 2), "J2 0 T[3,40,4,36,5,24] F[4,60,5,40]");
  EXPECT_EQ(Describe(enemy, 5), "R13 15 next 1 interval -1");
  EXPECT_EQ(Describe(enemy, 6), "J15 0 T[7,80,2,20] F[8,100]");
  EXPECT_EQ(Describe(enemy, 7), "R14 dodge_front next 1 interval -1");

  AITree air = AILeafBase::CounterAirAI(1, 100);
  EXPECT_EQ(Describe(air, 2), "J19 0 T[3,100] F[4,100]");
  EXPECT_EQ(Describe(air, 3), "R14 counter,counter_air next 1 interval -1");

  AITree counter = AILeafBase::CounterAtkAI(1, 30);
  EXPECT_EQ(Describe(counter, 1), "J3 0 T[2,30,3,70] F[3,100]");
  AITree provoke = AILeafBase::ProvokeAI(5);
  EXPECT_EQ(provoke.interval, 5);
  EXPECT_EQ(Describe(provoke, 1), "J16 provoke T[2,100] F[3,100]");

  AITree guard = AILeafBase::DefenceStateAtkAI();
  EXPECT_EQ(Describe(guard, 3), "J13 cd_hit_re T[2,100] F[4,100]");
  EXPECT_EQ(Describe(guard, 4), "R12 0 next 1 interval -1");

  AITree wall = AILeafBase::TooNearAI();
  EXPECT_EQ(Describe(wall, 1), "J5 5000 T[2,100] F[3,100]");
  EXPECT_EQ(Describe(wall, 7), "J13 move_backward T[9,100] F[10,100]");
  EXPECT_EQ(Describe(wall, 9), "R14 dodge_front next 1 interval -1");
}

// Entry i, counted from 0, takes id 2i + 1 for its judge and 2i + 2 for its result. In an ordered
// script a failed judge goes to the fallback at 100 instead of trying the next act, and each
// result names the next entry's judge. The last one wraps to 1 and uses the final argument, 30, as
// its interval; "a1;10" carries its own interval, and b2 falls back to the tree's 3.
TEST(AITreeFactories, OrderedScript) {
  AITree t = AILeafBase::DefineAI(3, "a1;10,b2,c3", 1, 30);
  EXPECT_TRUE(t.isTreeStartIndex);
  EXPECT_EQ(t.interval, 3);
  EXPECT_EQ(Ids(t), (std::set<int>{1, 2, 3, 4, 5, 6, 100}));
  EXPECT_EQ(Describe(t, 1), "J6 a1 T[2,100] F[100,100]");
  EXPECT_EQ(Describe(t, 2), "R14 a1 next 3 interval 10");
  EXPECT_EQ(Describe(t, 3), "J6 b2 T[4,100] F[100,100]");
  EXPECT_EQ(Describe(t, 4), "R14 b2 next 5 interval 3");
  EXPECT_EQ(Describe(t, 5), "J6 c3 T[6,100] F[100,100]");
  EXPECT_EQ(Describe(t, 6), "R14 c3 next 1 interval 30");
  EXPECT_EQ(Describe(t, 100), "R0 0 next 1 interval -1");
}

// Here a failed judge tries the next entry and every result leads back to 1, so the order is a
// priority. The dropped entry uses up no ids, which is why c3 gets 5 and 6 and the fallback 7.
// Only the first number after an act counts: "b2;4;99" has interval 4.
TEST(AITreeFactories, FreeScript) {
  AITree t = AILeafBase::DefineAI(3, "a1;10,,b2;4;99,c3", 0, 0);  // an empty entry is dropped
  EXPECT_FALSE(t.isTreeStartIndex);
  EXPECT_EQ(Ids(t), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Describe(t, 1), "J6 a1 T[2,100] F[3,100]");
  EXPECT_EQ(Describe(t, 3), "J6 b2 T[4,100] F[5,100]");
  EXPECT_EQ(Describe(t, 4), "R14 b2 next 1 interval 4");
  EXPECT_EQ(Describe(t, 5), "J6 c3 T[6,100] F[7,100]");
  EXPECT_EQ(Describe(t, 6), "R14 c3 next 1 interval 3");
  EXPECT_EQ(Describe(t, 7), "R0 0 next 1 interval -1");
}

TEST(AITreeFactories, ScriptLimitsAndErrors) {
  EXPECT_EQ(Ids(AILeafBase::DefineAI(1, ",", 1, 0)), (std::set<int>{100}));
  EXPECT_EQ(Ids(AILeafBase::DefineAI(1, "", 0, 0)), (std::set<int>{1}));
  std::string acts;
  for (int i = 0; i < 49; ++i) acts += "a1,";
  // 49 ordered entries fill ids 1 to 98, and the fallback at 100 makes 99 nodes. A free script has
  // no such limit at 50 entries, because its fallback comes after the last entry, at 101.
  EXPECT_EQ(AILeafBase::DefineAI(1, acts, 1, 0).dicTree.size(), 99u);
  EXPECT_THROW(AILeafBase::DefineAI(1, acts + "a1", 1, 0), BattleError);  // entry 49 would take id 100
  EXPECT_NO_THROW(AILeafBase::DefineAI(1, acts + "a1", 0, 0));
  EXPECT_THROW(AILeafBase::DefineAI(1, "a1;x", 1, 0), BattleError);
  // An entry made only of semicolons is an error, unlike an empty entry between commas, which is
  // skipped.
  EXPECT_THROW(AILeafBase::DefineAI(1, "a1,;;", 0, 0), BattleError);
  EXPECT_THROW(AIJudge(5, "4,x", ""), BattleError);
  EXPECT_EQ(AIJudge(5, "4,,25,", "").lsTrueNext, (std::vector<int>{4, 25}));
}

}  // namespace
}  // namespace Game
