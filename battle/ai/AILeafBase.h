#pragma once
// The nodes of the computer opponent's decision trees. A judge node tests something about the
// battle (its kind, 1 to 19, is evaluated by RoleAI::AICondition) and names weighted successors
// for the true and the false case; a result node names an action (kind 0 to 14, performed by
// RoleAI::AIDoAction). Every tree is built in code by the static factories here; none is read
// from a file. Nodes never change after construction.
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct AITree;

class AILeafBase {
 public:
  static constexpr int ConditionType = 1;
  static constexpr int ResultType = 2;

  virtual ~AILeafBase() = default;

  int treeID = 0;       // set by no factory, read nowhere
  int type = 0;         // ConditionType or ResultType
  int judgeDoType = 0;  // judge: the test kind; result: the action kind
  int iArg = 0;
  std::string sArg;

  // The built-in trees (each starts its walks at node 1).
  // Spacing and idle movement.
  static AITree MoveAI(int interval, int mixdis, int maxdis, int pre, int standpre, int randomactpre);
  // Counter moves while being comboed; counterPre does not enter the tree.
  static AITree CounterAirAI(int interval, int counterPre);
  // Reaction to an enemy attack and to projectiles.
  static AITree EnemyAtkAI(int interval, int defencePre, int beatPre, int dodgeorthrow);
  // A scripted list of acts: "act[;interval],act[;interval],..."; bOrder 1 plays it in order.
  static AITree DefineAI(int interval, std::string_view strAin, int bOrder, int endInterval);
  // Combo continuation.
  static AITree ComboAtkAI(int interval);
  // Walk forward while the enemy performs a "provoke" act, else stand.
  static AITree ProvokeAI(int interval);
  // Wall handling: a walking role cornered near the enemy dodges forward; one walking back into a
  // wall, or forward into the enemy away from the walls, stops.
  static AITree TooNearAI();
  // A one-frame wait on every frame except while the act is "sd_hit_re" or "cd_hit_re".
  static AITree DefenceStateAtkAI();
  // Punishing the end of an enemy act.
  static AITree CounterAtkAI(int interval, int counnterPre);
  // The choice of attack.
  static AITree SelfAtkAI(int interval, int atkInAirPre, int atkfloorPre, int firstpre, int statepre, int noratkpre);
};

// A judge. Its successor lists are flat pairs: node id, weight, node id, weight, ...
class AIJudge : public AILeafBase {
 public:
  // The texts list node ids and weights alternately, separated by ","; empty entries are dropped
  // and an entry that is not a decimal integer raises BattleError.
  AIJudge(int kind, std::string_view trueNext, std::string_view falseNext);
  AIJudge(int kind, std::string_view trueNext, std::string_view falseNext, int arg);
  AIJudge(int kind, std::string_view trueNext, std::string_view falseNext, std::string_view arg);

  std::vector<int> lsTrueNext;
  std::vector<int> lsFalseNext;

  void Init(std::string_view trueNext, std::string_view falseNext);
};

// A result: the action of its kind; then the tree starts its next walk at nextTreeIndex and, when
// interval is not -1, takes that interval.
class AILeafResult : public AILeafBase {
 public:
  AILeafResult(int kind, int arg, int nextIndex);
  AILeafResult(int kind, std::string_view arg, int nextIndex);

  int nextTreeIndex = 1;
  int interval = -1;
};

}  // namespace Game
