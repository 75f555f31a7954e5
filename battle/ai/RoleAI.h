#pragma once
// The computer opponent. It is a key producer like a keyboard: created for the role it controls
// (uniqueID 1 or 2), asked once per logic frame with InputFixUpdate (battle state, that frame's
// number), and its pending (frame stamp, key word) pairs are collected with getNetData and handed
// to the battle driver. Each call refreshes what it knows of the enemy (its predicted path), lists
// the moves its own role could start now, and offers the frame to its decision trees in priority
// order; the first tree whose walk ends in an action that succeeds performs it and holds a
// priority lock until the action's command window ends.
//
// Besides its key records it writes into the battle: every emission with a last word rewrites its
// own role's key table, the guard act "sding" sets its role's back key and requests the act
// directly, and it raises the enemy's two attack flags (isAIAtkAct is never cleared). Its random
// draws come from RandomSource::Shared(). An AI battle is therefore reproduced by its seed, not
// by its key records.
//
// Main thread only, between logic frames. After its first frames it allocates nothing: lists and
// scratch records are reused.
#include "battle/keys/GameInput.h"
#include "battle/data/GameObjFrameData.h"
#include "battle/step/GameObjPropery.h"
#include "battle/base/GameRect.h"
#include "battle/data/MeChineStateItem.h"
#include "battle/ai/AIArgs.h"
#include "battle/ai/AIGameRect.h"
#include "battle/ai/AITree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class GameData;
class GameObjData;
struct AniInfo;

class RoleAI : public GameInput {
 public:
  using RowList = std::vector<const MeChineStateItem*>;

  // The lists and scratch records only; the presets set uniqueID and add their own trees.
  RoleAI();
  // Loads the parameter record named `name` (an AI data file or a level) and runs Init. A broken
  // data file raises Json::Error; the driver is then not made.
  RoleAI(std::uint32_t uniqueID, std::string_view name);
  RoleAI(std::uint32_t uniqueID, const AIArgs& args);

  // The presets: a training dummy that walks in while the enemy provokes and otherwise stands; a
  // guard that blocks everything it sees coming and counters out of its block stun; and a role
  // that only stands.
  static std::unique_ptr<RoleAI> TrainAI(std::uint32_t uniqueID);
  static std::unique_ptr<RoleAI> DefenceAI(std::uint32_t uniqueID);
  static std::unique_ptr<RoleAI> StandAI(std::uint32_t uniqueID);

  std::uint32_t currentFrame = 0;        // the frame of the latest InputFixUpdate; stamps every pair
  std::vector<AITree> lsTrees;           // the decision trees, highest priority first
  AIGameRect rcEnemyBody;                // the enemy's hit body in the world and its role state
  int nextAniStartAktIndex = -1;         // first predicted frame of the enemy's act with a hit
  std::vector<AIGameRect> lsEnemyGameRect;  // the enemy's predicted body per frame of its act
  int addFrame = 0;                      // 2 on frames that are a multiple of NETDIS, else 1
  int mistakeAtkPre = 40;                // chance of judge 7 allowing any attack
  GameRect _rcAtk, _rcBeAtk;             // the last predicted hit: our box and the enemy's body
  int AIActionType = -1;                 // the priority lock: the tree that acted last; 10 free
  int doActionType = -1;                 // the kind of the last action (not 0, 12, 13)
  std::uint32_t oldComboCount = 0;       // our combo count when judge 19 last drew
  int counterPre = 50;                   // base of the counter chance of judge 19
  int comandEndFrame = 0;                // our frame count at which the command window ends
  int combolsIndex = -1, comboIndex = -1;  // the combo route followed and the position in it
  int flawConfig = 10;                   // scale of the move weights
  bool isNewActCounter = true;           // judge 3 may still fire for the enemy's current act
  bool isNewCombo = false;               // a combo on the enemy is known to be running
  int randomComboTime = 0;               // combo length up to which routes are followed
  int reactionFrame = -1;                // 0 when an enemy attack begins, then counts down
  bool canHardAttack = false;            // "hard_attack" may be chosen as an attack
  bool bInit = false;                    // the combo routes are loaded
  bool canBig = false;                   // "r1" may be chosen as an attack
  int defenceType = 3;                   // which attacks the guard ignores
  int curDis = 0;                        // gap between the two bodies
  int nextAtkInterval = 0;               // our frame count from which judge 18 is true; 0 not drawn
  int configMinAtkInterval = 60, configMaxAtkInterval = 180;
  int configMinDis = 0, configMaxDis = 0;  // the spacing band of the walks
  int configMaxCombo = 3, configMinCombo = 10;  // copies of the parameters, read by no decision
  std::uint32_t enemyNewActFrameIndex = 0;  // the enemy's frame count when its path was computed
  GameObjData* enemy = nullptr;          // the enemy role, looked up every frame
  std::vector<std::string> lsFirstAtk;   // "a1", "a2", "air_a", "air_b" for the scripts
  RowList lsNormalMechineItem, lsAtkMechineItem;  // our non-attack and attack moves startable now
  RowList lsInRectAtkMechineItem;        // our attacks that land within their window
  std::vector<int> lsAtkInRectIndex;     // for each of them, the frames until it lands
  RowList lsCounterAtkMechineItem;       // at most one attack that lands before a given frame
  RowList lsFirstAtkMechineItem;         // our attacks that would land at all
  RowList lsBodyStateAtkMechineItem;     // first-strike attacks through the enemy's posture
  RowList lsEnemyNormalMechineItem, lsEnemyAtkMechineItem;  // the enemy's moves startable now
  std::vector<std::vector<std::string>> lsCombo;  // our combo routes
  std::vector<std::string_view> lsCommand;  // key texts listed by the last move listing
  std::vector<int> lsFlaw;               // running sums of the last weighted move choice
  std::vector<std::string_view> lsComboActs;  // our acts used in the running combo
  int adventureFrame = 0;                // extra frames granted to a counter
  int reactionFrameConfig = 0;           // copy of reactionSpeed, read by no decision
  GameObjPropery objPropery1;            // scratch motion state of the look-ahead
  GameObjFrameData lastFrameData;        // scratch running frame record of the look-ahead
  const std::vector<std::string>* lsCurrentCombo = nullptr;  // the route followed
  std::uint32_t lastCombo = 0;           // the enemy's combo count at the end of the last call

  void Init(std::uint32_t uniqueID, const AIArgs& args);
  void InputFixUpdate(GameData& gameData, std::uint32_t currentFrame) override;

  // Emission: queues the pair (every pair, no comparison with the last word) and remembers the
  // word's is-down bits.
  void addInputData(std::uint32_t frameIndex, std::uint32_t keyData) override;
  // Sets the object's key table from lastWord (histories emptied), then queues the pair.
  void addInputData(GameObjData& objData, std::uint32_t frameIndex, std::uint32_t keyData, std::uint32_t lastWord);

  // Enemy tracking, the move lists and the judges.
  void JudgeDoNewAction(GameData& gameData, GameObjData& own, GameObjData& enemyObj);
  void AllAICanDoList(GameData& gameData, GameObjData& own, GameObjData& enemyObj);
  void ChangeActList(const GameObjData& objData, const GameData& gameData, RowList& normal, RowList& attack);
  bool IsRoleAtk(const GameObjData& own, const GameObjData& other, bool isStartAtk) const;
  GameObjData* GetAtkEnemy(const GameObjData& own, const GameData& gameData) const;
  bool AICondition(const AIJudge& judge, GameData& gameData, GameObjData& own);

  // The tree walk and its weighted choice: the id of the chosen pair, -1 when none. A negative
  // weight counts as 0; a total of 0 chooses nothing. One draw is made in every case.
  const AILeafResult* GetAIAction(GameData& gameData, GameObjData& own, const AITree& tree, int startIndex);
  int GetPrecentIndex(const std::vector<int>& list);

  // The actions.
  bool AIDoAction(const AILeafResult& result, GameData& gameData, GameObjData& own);
  bool AIOtherAct(const RowList& rows, GameObjData& own, GameData& gameData);
  int ActFlaw(std::string_view act, bool isAttack) const;
  bool Defence(GameObjData& own, const GameObjData& attacker, const AniInfo& info, GameData& gameData);
  bool AIGo(bool forward, GameObjData& own, GameData& gameData);
  bool AIStand(GameObjData& own, GameData& gameData);
  bool AIRush(GameObjData& own, GameData& gameData);
  bool DoAct(std::string_view acts, GameObjData& own, GameData& gameData);
  void DoCommand(const MeChineStateItem& row, GameObjData& own, GameData& gameData, bool combo);

  // The judgements of the look-ahead.
  bool CanCounter(GameData& gameData, GameObjData& own, const AniInfo& info);
  void AllAICounterAtkList(int limit, GameData& gameData, GameObjData& own);
  // The hits of the first hit segment of M[uniqueID][key], 0 when none.
  static int ComboActCount(const ComboCountActs& M, std::uint32_t uniqueID, std::string_view key);

  // The look-ahead (public for the scripts and the tests).
  void getRoleNextPosLs(GameData& gameData, std::vector<AIGameRect>& path, const GameObjData& objData,
                        int otherWidth, std::string_view act, int startIndex, int& firstAtkIndex);
  static GamePos WallBlockPos(GamePos pos, bool onRightSide, int ownWidth, int otherWidth);
  AIGameRect FutureEnemyBodyRect(int index) const;
  int FutureAIRoleHit(GameData& gameData, const GameObjData& own, const AniInfo& info, bool record);
  GamePos FutureAIRolePt(GameData& gameData, const GameObjData& objData, const AniInfo& info, int frameIndex);
  static int HardTime(const GameObjData& objData);
  bool ComboAtk(const RowList& rows, GameObjData& own, GameData& gameData);
  // Loads the combo routes of our role; a route that cannot be followed is dropped with an error
  // line through Fps::ErrorLog.
  void LoadCombo(const GameObjData& own);

 private:
  void CopyMotion(const GameObjPropery& from);
  void Emit(GameObjData& own, std::uint32_t frame, std::uint32_t word) { addInputData(own, frame, word, 0); }
  int AfterFrames(const GameObjData& own, std::int64_t frames) const;
  void DrawAtkInterval(const GameObjData& own);
  const AniInfo& EnemyAct(const GameObjData& objData) const;
  void LogAtkList(const RowList& rows) const;

  std::string comboKey_;  // "<roleid><act>" keys of the combo memory, built in place
};

}  // namespace Game
