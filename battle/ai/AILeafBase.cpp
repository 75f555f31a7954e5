/*
 * Builds the decision trees of the computer opponents as numbered nodes. A judge node holds two
 * successor lists of ids and weights, one for each answer; a result node names an outcome and the
 * node to go on from. The local Builder writes the lists as text, which AIJudge parses back into
 * integers, and hands each node to the AITree, which owns it and refuses a repeated id. The static
 * functions each describe one tree, with weights, thresholds or acts taken from their arguments.
 */
#include "battle/ai/AILeafBase.h"

#include "battle/base/BattleError.h"
#include "battle/data/DataText.h"
#include "battle/base/IntMath.h"
#include "battle/ai/AITree.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace Game {

namespace {

void ParseNext(std::string_view text, std::vector<int>& list) {
  list.clear();
  if (text.empty()) return;
  for (std::string_view entry : SplitText(text, ',')) {
    // Empty entries are skipped, so a trailing or doubled comma does no harm; text that is not an
    // integer raises an error.
    if (entry.empty()) continue;
    auto value = ParseIntText(entry);
    if (!value) throw BattleError("AI tree: \"" + std::string(entry) + "\" in \"" + std::string(text) + "\" is not an integer");
    list.push_back(*value);
  }
}

// The successor text of a list of ids and weights: "id,weight,id,weight,...".
std::string Next(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) {
    if (!text.empty()) text += ',';
    text += std::to_string(v);
  }
  return text;
}

// Adds nodes to a tree under construction.
class Builder {
 public:
  explicit Builder(int interval) { tree_.interval = interval; }

  Builder& Judge(int id, int kind, std::initializer_list<int> t, std::initializer_list<int> f) {
    tree_.Add(id, std::make_unique<AIJudge>(kind, Next(t), Next(f)));
    return *this;
  }
  Builder& Judge(int id, int kind, std::initializer_list<int> t, std::initializer_list<int> f, int arg) {
    tree_.Add(id, std::make_unique<AIJudge>(kind, Next(t), Next(f), arg));
    return *this;
  }
  Builder& Judge(int id, int kind, std::initializer_list<int> t, std::initializer_list<int> f, std::string_view arg) {
    tree_.Add(id, std::make_unique<AIJudge>(kind, Next(t), Next(f), arg));
    return *this;
  }
  Builder& Result(int id, int kind, int arg = 0) {
    tree_.Add(id, std::make_unique<AILeafResult>(kind, arg, 1));
    return *this;
  }
  Builder& Result(int id, int kind, std::string_view arg, int nextIndex = 1, int interval = -1) {
    auto node = std::make_unique<AILeafResult>(kind, arg, nextIndex);
    node->interval = interval;
    tree_.Add(id, std::move(node));
    return *this;
  }
  // Moves the tree out, so this has to be the last call on a builder.
  AITree Done() { return std::move(tree_); }
  AITree& tree() { return tree_; }

 private:
  AITree tree_;
};

}  // namespace

AIJudge::AIJudge(int kind, std::string_view trueNext, std::string_view falseNext) {
  type = ConditionType;
  judgeDoType = kind;
  Init(trueNext, falseNext);
}

AIJudge::AIJudge(int kind, std::string_view trueNext, std::string_view falseNext, int arg)
    : AIJudge(kind, trueNext, falseNext) {
  iArg = arg;
}

AIJudge::AIJudge(int kind, std::string_view trueNext, std::string_view falseNext, std::string_view arg)
    : AIJudge(kind, trueNext, falseNext) {
  sArg = arg;
}

void AIJudge::Init(std::string_view trueNext, std::string_view falseNext) {
  ParseNext(trueNext, lsTrueNext);
  ParseNext(falseNext, lsFalseNext);
}

AILeafResult::AILeafResult(int kind, int arg, int nextIndex) : nextTreeIndex(nextIndex) {
  type = ResultType;
  judgeDoType = kind;
  iArg = arg;
}

AILeafResult::AILeafResult(int kind, std::string_view arg, int nextIndex) : nextTreeIndex(nextIndex) {
  type = ResultType;
  judgeDoType = kind;
  sArg = arg;
}

void AITree::Add(int id, std::unique_ptr<AILeafBase> node) {
  // Ids must be unique within a tree, since successor lists refer to nodes by id alone. This
  // matters most where ids are computed, as in MoveAI and DefineAI.
  if (!dicTree.emplace(id, std::move(node)).second)
    throw BattleError("AI tree: node " + std::to_string(id) + " is added twice");
}

// Nodes from 103 upwards form a chain of thresholds, where a false answer passes to the next one:
// first the near steps up to mixdis, then four far steps from maxdis. In the near steps successor
// 5 gains weight towards the low end, in the far steps successor 4 gains weight towards the high
// end.
AITree AILeafBase::MoveAI(int interval, int mixdis, int maxdis, int pre, int standpre, int randomactpre) {
  const int w = standpre, r = randomactpre;
  Builder b(interval);
  b.Judge(1, 10, {12, 100}, {2, 100}).Judge(2, 8, {103, 100}, {15, 100});
  int first = 103;  // the first far node
  // Division truncates towards zero, so from -9999 up n is at least 1. Below that there would be
  // no near step, and the far chain starts at 103 itself.
  if (mixdis >= -9999) {
    int n = mixdis / 10000 + 1;
    int m = mixdis - (mixdis / 10000) * 10000;
    // For mixdis 25000, n is 3 and m is 5000, giving thresholds 5000, 15000 and 25000. With pre
    // 30, successor 5 weighs 115, 85 and 55 in turn.
    for (int k = 0; k < n; ++k)
      b.Judge(103 + k, 5, {4, 25, 5, pre * (n - k) + 25, 6, w, 8, r}, {104 + k, 100}, m + 10000 * k);
    first = 103 + n;
  }
  for (int j = 0; j < 4; ++j) {
    // The fourth far node has no further threshold and falls through to result 7. With maxdis
    // 30000 the thresholds are 30000, 40000, 50000 and 60000.
    int next = j < 3 ? first + j + 1 : 7;
    b.Judge(first + j, 5, {4, pre * (j + 1) + 25, 5, 25, 6, w, 8, r}, {next, 100}, maxdis + 10000 * j);
  }
  b.Result(4, 4).Result(5, 5).Result(6, 6).Result(7, 7).Result(8, 8).Result(12, 12).Result(15, 0);
  return b.Done();
}

AITree AILeafBase::CounterAirAI(int interval, int) {
  return Builder(interval)
      .Judge(1, 17, {2, 100}, {4, 100})
      .Judge(2, 19, {3, 100}, {4, 100})
      .Result(3, 14, "counter,counter_air")
      .Result(4, 0)
      .Done();
}

AITree AILeafBase::EnemyAtkAI(int interval, int d, int b, int t) {
  // In node 2, b is the share of result 3 and d splits what remains. With b 80 and d 50 the
  // weights are 80, 10 and 10. Integer division can lose a point: b 85 and d 33 give 85, 4 and 10.
  return Builder(interval)
      .Judge(1, 1, {2, 100}, {6, 100})
      .Judge(2, 2, {3, b, 4, d * (100 - b) / 100, 5, (100 - d) * (100 - b) / 100}, {4, d, 5, 100 - d})
      .Result(3, 1)
      .Result(4, 2)
      .Result(5, 13, 15)
      .Judge(6, 15, {7, t, 2, 100 - t}, {8, 100})
      .Result(7, 14, "dodge_front")
      .Result(8, 0)
      .Done();
}

// The script is a comma-separated list of acts, each with an optional interval after a semicolon.
// With interval 5, "a;10,b" gives a 10 and b 5.
AITree AILeafBase::DefineAI(int interval, std::string_view strAin, int bOrder, int endInterval) {
  struct Entry {
    std::string_view act;
    int interval;
  };
  std::vector<Entry> entries;
  for (std::string_view text : SplitText(strAin, ',')) {
    if (text.empty()) continue;
    std::vector<std::string_view> parts;
    for (std::string_view part : SplitText(text, ';'))
      if (!part.empty()) parts.push_back(part);
    // Reached by an entry such as ";", which is not empty but has no parts.
    if (parts.empty()) throw BattleError("AI script \"" + std::string(strAin) + "\": an entry without an act");
    Entry entry{parts[0], interval};
    if (parts.size() > 1) {
      auto value = ParseIntText(parts[1]);
      if (!value)
        throw BattleError("AI script \"" + std::string(strAin) + "\": \"" + std::string(parts[1]) + "\" is not an integer");
      entry.interval = *value;
    }
    entries.push_back(entry);
  }
  // A positive endInterval overrides the last act's interval, even one written in the script.
  if (!entries.empty() && endInterval > 0) entries.back().interval = endInterval;

  Builder b(interval);
  const int n = int(entries.size());
  // Act i takes judge 1 + 2i and result 2 + 2i in both layouts. In order, each result leads to the
  // next act's judge and the last one back to 1, while a false judge ends at node 100. That id is
  // reserved, so an ordered script holds at most 49 acts; a fiftieth would take id 100 itself and
  // raise the duplicate error.
  if (bOrder == 1) {
    for (int i = 0; i < n; ++i) {
      b.Judge(1 + 2 * i, 6, {2 + 2 * i, 100}, {100, 100}, entries[i].act);
      b.Result(2 + 2 * i, 14, entries[i].act, i + 1 < n ? 3 + 2 * i : 1, entries[i].interval);
    }
    b.Result(100, 0);
    b.tree().isTreeStartIndex = true;
  } else {
    // Here a false judge passes to the next act, so the first act whose judge answers true is
    // chosen, and each result returns to node 1. After two acts the chain ends at node 5, the
    // plain result added below.
    for (int i = 0; i < n; ++i) {
      b.Judge(1 + 2 * i, 6, {2 + 2 * i, 100}, {3 + 2 * i, 100}, entries[i].act);
      b.Result(2 + 2 * i, 14, entries[i].act, 1, entries[i].interval);
    }
    b.Result(1 + 2 * n, 0);
  }
  return b.Done();
}

AITree AILeafBase::ComboAtkAI(int interval) {
  return Builder(interval).Judge(1, 4, {2, 100}, {3, 100}).Result(2, 3).Result(3, 0).Done();
}

AITree AILeafBase::ProvokeAI(int interval) {
  return Builder(interval).Judge(1, 16, {2, 100}, {3, 100}, "provoke").Result(2, 4).Result(3, 6).Done();
}

AITree AILeafBase::TooNearAI() {
  // If nodes 1 and 2 both answer true, either move act leads to "dodge_front". On the other paths
  // only one direction is tested: forward after node 5, backward after node 6, and a match leads
  // to result 8.
  return Builder(1)
      .Judge(1, 5, {2, 100}, {3, 100}, 5000)
      .Judge(2, 14, {4, 100}, {5, 100})
      .Judge(3, 14, {6, 100}, {10, 100})
      .Judge(4, 13, {9, 100}, {7, 100}, "move_forward")
      .Judge(5, 13, {8, 100}, {10, 100}, "move_forward")
      .Judge(6, 13, {8, 100}, {10, 100}, "move_backward")
      .Judge(7, 13, {9, 100}, {10, 100}, "move_backward")
      .Result(8, 6)
      .Result(9, 14, "dodge_front")
      .Result(10, 0)
      .Done();
}

AITree AILeafBase::DefenceStateAtkAI() {
  // Either of the two acts leads to result 2; only when both judges answer false is result 4
  // reached.
  return Builder(1)
      .Judge(1, 13, {2, 100}, {3, 100}, "sd_hit_re")
      .Result(2, 0)
      .Judge(3, 13, {2, 100}, {4, 100}, "cd_hit_re")
      .Result(4, 12)
      .Done();
}

AITree AILeafBase::CounterAtkAI(int interval, int p) {
  // With p 30, a true answer splits 30 to 70 between results 2 and 3; a false one goes straight to
  // 3.
  return Builder(interval).Judge(1, 3, {2, p, 3, 100 - p}, {3, 100}).Result(2, 1).Result(3, 0).Done();
}

AITree AILeafBase::SelfAtkAI(int interval, int a, int f, int p1, int p2, int p3) {
  // Totals used to share out a or f in proportion to the weights, t where result 122 is also on
  // offer and s where it is not. With f 80 and weights p1 50, p2 20 and p3 30, t is 100 and node 5
  // gives 121, 122 and 123 the weights 40, 16 and 24, leaving 20 for 120.
  const int s = p1 + p3, t = p1 + p3 + p2;
  // Both totals are 0 when their weights are all 0, and a plain division by zero is undefined, so
  // the shares go through IntDiv.
  auto div = [](int x, int y) { return IntDiv(x, y); };
  // Where only result 123 is on offer it takes the whole of a or f, unless p3 is 0; then 120 is
  // the only successor with weight.
  return Builder(interval)
      .Judge(1, 10, {124, 100}, {2, 100})
      .Judge(2, 11, {3, 100}, {200, 100})
      .Judge(200, 18, {4, 100}, {120, 100})
      .Judge(3, 7, {120, 100 - a, 121, div(a * p1, s), 123, div(a * p3, s)}, {120, 100 - a, 123, p3 != 0 ? a : 0})
      .Judge(4, 7, {5, 100}, {6, 100})
      .Judge(5, 12, {120, 100 - f, 121, div(f * p1, t), 122, div(f * p2, t), 123, div(f * p3, t)},
             {120, 100 - f, 121, div(f * p1, s), 123, div(f * p3, s)})
      .Judge(6, 12, {120, 100 - f, 121, div(f * p1, s), 123, div(f * p3, s)}, {120, 100 - f, 123, p3 != 0 ? f : 0})
      .Result(120, 0)
      .Result(121, 9)
      .Result(122, 11)
      .Result(123, 10)
      .Result(124, 12)
      .Done();
}

}  // namespace Game
