#pragma once
// Advances a battle by one logic frame. It keeps the stage walls and the camera walls, decides
// which objects step this frame, runs every active object through the fifteen passes, spawns the
// thrown objects the frame asked for and removes the objects it retired. It reports everything
// the battle view needs through its eleven events and never touches a scene. It also answers the
// questions the step, the move matcher, the AI and the scripts ask about the battle, turns key
// histories into key states and move starts, and runs the automatic controls of every role.
//
// Every scratch list belongs to the manager, so battles on different managers may step on
// different threads at once; one manager is not re-entrant.
#include "battle/base/BattleEnums.h"
#include "battle/base/Dictionary.h"
#include "battle/base/Event.h"
#include "battle/step/GameObjData.h"
#include "battle/step/GameObjQuery.h"
#include "battle/step/SideEnemies.h"
#include "battle/base/GamePos.h"
#include "battle/base/GameRect.h"
#include "battle/step/ThrowInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class GameData;
struct HitData;

class GameLogicManager {
 public:
  GameLogicManager();
  ~GameLogicManager();
  GameLogicManager(const GameLogicManager&) = delete;
  GameLogicManager& operator=(const GameLogicManager&) = delete;

  std::vector<std::uint32_t> lsUtkRole;     // this frame's grab candidates: (grabber, victim) pairs
  std::vector<std::uint32_t> lsRemoveRole;  // unique ids queued for removal
  std::vector<ThrowInfo> lsThrowInfo;       // thrown objects queued for spawning
  std::vector<GameRect> lsGameBox;          // [0] left and [1] right stage wall, [2] right and [3] left camera wall
  Dictionary<std::string> dicSDEnd;         // guard act -> its end act
  Dictionary<std::string> dicSDIng;         // guard act -> its hold act
  std::vector<GameObjData*> lsActiveObj;    // the objects that step in the current frame
  std::vector<GameObjData*> lsGameObj;      // the list GetEnemys refills

  // The eleven events, raised synchronously inside a logic frame.
  Event<const std::string&, std::uint32_t, std::uint32_t, bool, GamePos, float, float, int, const std::string&, bool,
        EffectState, int, int>
      onAddGameViewEffect;  // name, owner, logic frame, mirrored, position, x, y, layer, act, role effect, state, rotation, block
  Event<std::uint32_t, const std::string&, const std::string&, int, std::uint32_t, std::uint32_t, bool, GamePos,
        const std::string&, int>
      onAddGameViewRoleEffect;  // id, hero id, act, act frame, object frames, logic frame, mirrored, position, act, layer
  Event<std::uint32_t, const std::string&, const std::string&, int> onAddGameViewSound;  // id, hero id, act, act frame
  Event<std::uint32_t> onStopVoice;
  Event<std::uint32_t> onRemoveGameRole;
  Event<GameLogicManager&, GameData&, const ThrowInfo&> onAddGameThrow;
  Event<RoleType, const std::string&> onAddChangeNewAct;
  Event<std::uint32_t> onClearKeyBoard;
  Event<int, int> onChangeFps;  // rate, duration in logic frames
  Event<> onUpdateShake;
  Event<std::string_view> onAddShake;

  // One logic frame; curFrame is the driver's frame counter.
  void LogicUpdate(GameData& gameData, std::uint32_t curFrame);
  void CleanCache();
  void Release();  // drops every subscriber of the eleven events

  void AddThrow(std::uint32_t parentID, std::string_view strResName, std::string_view strAct, RoleType type,
                GamePos pos, bool isFlipX, bool bLink, bool bBottom, bool binside, bool binscreen);
  void RemoveRoleByUniqueID(std::uint32_t uniqueID);
  // Every object asks for its effect and sound each frame: raised here, in the caller, so that a
  // battle without a view pays one test of each event.
  void PlayEffect(std::uint32_t uniqueID, const std::string& heroID, const std::string& actName, int actIndex,
                  std::uint32_t objFrameCount, std::uint32_t curFrame, bool isFlipX, GamePos pos,
                  const std::string& actName2, int layer) {
    onAddGameViewRoleEffect(uniqueID, heroID, actName, actIndex, objFrameCount, curFrame, isFlipX, pos, actName2,
                            layer);
  }
  void PlaySound(std::uint32_t uniqueID, const std::string& heroID, const std::string& actName, int actIndex) {
    onAddGameViewSound(uniqueID, heroID, actName, actIndex);
  }
  void StopVoice(std::uint32_t uniqueID);
  void AddShake(GameData& gameData, std::string_view name);
  void ChangeNewAct(RoleType sideType, const std::string& actName);
  void GameChangeFps(int fps, int duration);
  void ClearKeyBoardCache(std::uint32_t uniqueID);

  // A battle object as new, reusing one that left an earlier battle or frame when there is one.
  std::unique_ptr<GameObjData> NewObject();
  // Keeps the objects of a battle that ends for the next ones (the list is emptied).
  void KeepForReuse(GameObjList& objects);

  // The spawner: a new thrown object from a queued spawn, or null without its parent.
  GameObjData* onAddThrow(GameData& gameData, const ThrowInfo& throwInfo);
  void UpdateCamera(GameData& gameData, GameObjList& gameObjList);
  void UpdateLink(GameObjData& gameObj, GameObjList& gameObjList);

  // Queries. The questions about objects and the list are GameObjQuery's; these are forwards.
  // The objects of another side whose kind has a bit in roleSubType, in list order; the
  // manager's own list, refilled by every call. Empty when the list has fewer than two objects.
  const std::vector<GameObjData*>& GetEnemys(RoleType type, const GameObjList& gameObjList, RoleSubType roleSubType);
  bool IsRightSideByEnemy(const GameObjData& roleData, const GameObjList& gameObjList) const;
  bool IsNearWall(const GameObjData& enemyData) const;
  static GameObjData* GetEnemy(RoleType type, const GameObjList& gameObjList) {
    return GameObjQuery::GetEnemy(type, gameObjList);
  }
  static GameObjData* GetRoleByID(std::uint32_t uniqueID, const GameObjList& gameObjList) {
    return GameObjQuery::GetRoleByID(uniqueID, gameObjList);
  }
  static int BesideTo(const GameObjData& objData, const GameObjData& enemyObjData) {
    return GameObjQuery::BesideTo(objData, enemyObjData);
  }
  static int BodyDistance(const GameObjData& objData, const GameObjData& enemyData) {
    return GameObjQuery::BodyDistance(objData, enemyData);
  }
  static bool WallDistance(const GameObjData& objData, int wallDistance) {
    return GameObjQuery::WallDistance(objData, wallDistance);
  }
  static bool NearThrow(const GameObjData& objData, const GameObjList& gameObjList, int nearDis) {
    return GameObjQuery::NearThrow(objData, gameObjList, nearDis);
  }
  static bool OnlyNearThrow(const GameObjData& objData, const GameObjList& gameObjList, int nearDis) {
    return GameObjQuery::OnlyNearThrow(objData, gameObjList, nearDis);
  }
  static bool IsEnemyAtk(const GameObjData& objData, const GameObjList& gameObjList) {
    return GameObjQuery::IsEnemyAtk(objData, gameObjList);
  }
  static bool EnoughPower(const GameObjData& objData, int power) { return GameObjQuery::EnoughPower(objData, power); }
  static bool HasThrow(const GameObjList& gameObjList, std::uint32_t uniqueID, const std::vector<std::string>& strThrow) {
    return GameObjQuery::HasThrow(gameObjList, uniqueID, strThrow);
  }
  static bool Was(const GameObjData& objData, std::string_view sAniName) { return GameObjQuery::Was(objData, sAniName); }
  static bool CanBeHit(int beHitInvincible, RoleState beHitState, AtkRangeState hitRoleAtkRangeState,
                       HitState hitState, TrueFalseState atkFlr) {
    return GameObjQuery::CanBeHit(beHitInvincible, beHitState, hitRoleAtkRangeState, hitState, atkFlr);
  }

  // The key door: applies the new entries of a role's key history and starts a matched move.
  void KeyBoard(GameObjData& objData, std::vector<std::uint32_t>& frameKeyDatas, GameObjList& gameObjList,
                std::uint32_t curFrameCount, std::size_t oldCmdCount);

  // The automatic controls, run by every active object in this order.
  void MoveRightNow(GameObjData& objData, GameObjList& gameObjList);
  void CrouchRightNow(GameObjData& objData, GameObjList& gameObjList);
  void SwitchDefence(GameObjData& objData, GameObjList& gameObjList);
  void DefenceEnd(GameObjData& objData, GameObjList& gameObjList);
  void FaceEnemy(GameObjData& objData, GameObjList& gameObjList);
  void BeAttackRecover(GameObjData& objData, GameObjList& gameObjList);
  void DefenceEnemy(GameObjData& objData, GameObjList& gameObjList);
  void DefenceAct(GameObjData& objData, std::string_view act);

  // Hits.
  void Hit(GameData& gameData, GameObjData& objData, std::uint32_t curFrame, std::vector<std::uint32_t>& lsUtkRole,
           int gameResult);
  GameRect JudgeHit(GameObjData& objData, GameObjData& enemyData);
  void CaculateDmg(const HitData& hitData, const GameObjData& attacker, GameObjData* objData,
                   GameObjData& enemyObjData, int gameResult, int times);
  void CaculateDfsDmg(const HitData& hitData, GameObjData* objData, GameObjData& enemyObjData, int gameResult);
  void SetPause(GameObjData& hitObjData, GameObjData& enemyObjData, GameData& gameData);
  static void HitAtkLogic(GameObjData& objData, GameObjData& enemyData);
  static int ComboActCount(const ComboCountActs& dic, std::uint32_t uniqueID, std::string_view sAct, int hitHurtIdx);
  static int SetComboActCount(ComboCountActs& dic, std::uint32_t uniqueID, std::string_view sAct, int hitHurtIdx,
                              int count);
  static GameObjData* ParentGameObj(const GameObjData& objData, const GameObjList& lsObj);
  void ThrowHitEnemy(GameObjData& objData);

  // Grabs, body push and walls.
  void BodyPush(GameObjData& objData, GameObjList& gameObjList);
  void EnemyWallReverse(GameObjData& objData, GameObjList& gameObjList);
  void BoxCollide(GameData& gameData, GameObjData& objData, GameObjList& gameObjList);
  void Utk(GameObjList& gameObjList, const std::vector<std::uint32_t>& lsUtkRole);
  static void KnockWall(GameObjData& objData);

 private:
  void BuildStageWalls();
  void SpawnAndRemove(GameData& gameData);
  void HitAfterPass(GameObjData& a, bool landed, const GameObjList& list);
  // Hit and BodyPush against the enemies of the object's side, worked out by the caller.
  void HitAmong(GameData& gameData, GameObjData& objData, const std::vector<GameObjData*>& enemies,
                std::uint32_t curFrame, std::vector<std::uint32_t>& lsUtkRole, int gameResult);
  void BodyPushAmong(GameObjData& objData, const std::vector<GameObjData*>& enemies);
  // GetEnemys into a list of the caller's (the hit pass and body push keep their own, so a query
  // made while they run cannot change what they walk).
  static void CollectEnemies(RoleType type, const GameObjList& list, RoleSubType kind, std::vector<GameObjData*>& out) {
    GameObjQuery::CollectEnemies(type, list, kind, out);
  }

  std::string scratchAct_;      // act names built on the fly ("<act>_re", combo keys)
  std::vector<std::string_view> hitGoParts_;
  std::vector<GameObjData*> hitTargets_;
  std::vector<GameObjData*> pushTargets_;
  SideEnemies passEnemies_;  // the enemies of each side, for the frame's push and hit passes
  std::vector<std::unique_ptr<GameObjData>> freeObjects_;  // removed objects kept for the next spawns
};

}  // namespace Game
