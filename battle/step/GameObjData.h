#pragma once
// One object of a battle: a fighter (a role) or a thrown object (a throw). The logic-frame step
// calls its operations in fixed passes; hits, grabs, walls, the key door and the move matcher
// request new acts through Go. The object plays the frames of its current act (an animation of its
// role data), merges each frame into one running frame record, turns the frame's motion curves
// into a per-frame displacement, lands on the ground, and keeps its bars, timers and combo
// counters in its state record.
#include "battle/base/BattleEnums.h"
#include "battle/base/CollideUtil.h"
#include "battle/base/GameMath.h"
#include "battle/data/GameObjFrameData.h"
#include "battle/step/GameObjPropery.h"
#include "battle/base/GameRect.h"
#include "battle/base/GameSize.h"
#include "battle/data/RoleJsonData.h"
#include "battle/keys/RoleKeyState.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class GameData;
class GameLogicManager;
class GameObjData;
struct HeroData;

// The objects of a battle: the two roles first, then the thrown objects in spawn order.
using GameObjList = std::vector<std::unique_ptr<GameObjData>>;

class GameObjData {
 public:
  GameObjData();
  GameObjData(const GameObjData&) = delete;
  GameObjData& operator=(const GameObjData&) = delete;

  GameObjPropery gameObjPropery;      // the mutable state
  GameObjFrameData gameObjFrameData;  // the running frame record of the current act
  RoleKeyState keyStateInfo;          // the role's key table
  std::shared_ptr<const RoleJsonData> roleJsonData;  // shared with the role data cache
  std::string strFly1 = "hit_fly1";
  std::string strFly2 = "hit_fly2";
  std::vector<GameRect> ls;  // the list GetWorldHitRect refills

  // Back to the state of a new object, keeping the storage it has grown (for reuse by a pool).
  void Reset();

  // Read-only views.
  RoleKeyState& KeyStateInfo() { return keyStateInfo; }
  const GameSize& szBody() const { return roleJsonData->szBody; }
  int FlipX() const { return gameObjPropery.isflipX ? -1 : 1; }
  int FaceTo() const { return FlipX(); }
  int CurrentActFrameCount() const;
  bool IsDead() const { return gameObjPropery.life <= 0; }
  bool ChangeBeing() const { return gameObjPropery.changeBeing; }
  bool BeingUTK() const { return gameObjFrameData.sBeing.starts_with('z'); }
  int GroundLine() const { return CollideUtil::Ground(gameObjFrameData.ground); }
  bool InAir() const { return gameObjPropery.pos.y > GroundLine() || gameObjPropery.bFallDown; }
  bool IsAttackAct(std::string_view strAct) const;
  bool IsStopFrame() const { return gameObjPropery._stopFrame >= 1 && gameObjPropery._frameMoveX == 0; }
  const AniInfo& Ani(std::string_view act) const;  // a missing act raises KeyNotFound

  // Life cycle and the passes of a logic frame.
  void Init(const HeroData& herodata, std::uint32_t playerid, std::uint32_t uniqueID, RoleType type,
            RoleSubType subType, bool isFlipX, int nMaxLife, int nLife, int nPower, int nEnergy,
            std::string_view heroskinID, int heroskinColor);
  void InitThrow(std::uint32_t parentID, bool bLink, std::string_view strAct, bool isInScreen);
  void ResetFrameData(GameLogicManager& gameLogic, std::uint32_t curFrame, GameData& gameData);
  void UpdateFrame(GameLogicManager& gameLogic, std::uint32_t curFrame, GameData& gameData);
  void UpdateUTK(GameLogicManager& gameLogic, std::uint32_t curFrame, GameObjList& gameObjList);
  void UpdatePos(GameLogicManager& gameLogic, GameObjList& gameObjList);
  void Update(int gameResult, GameLogicManager& gameLogic, GameObjList& gameObjList, std::uint32_t curFrame);
  void UpdateViewUTK(GameLogicManager& gameLogic, std::uint32_t curFrame, GameObjList& gameObjList);
  void ClearCombo();
  void ResetSpeedData();
  void UpdateStopFrame();

  // Acts.
  bool Go(std::string_view actName, int addPriority);
  int GetActPriority(std::string_view sActName) const;
  void SetExMove(std::string_view exAct, std::string_view typeY, int vY, int fY, std::string_view typeX, int vX,
                 int fX, int reduceX);

  // Frame callbacks; enemyObj is the partner (the grabber of a grabbed object), or null.
  void CallBackFun(std::string_view callBackName, const std::vector<std::string_view>* args,
                   GameLogicManager& gameLogic, GameObjList& gameObjList, GameObjData* enemyObj);
  void EnemyGo(std::span<const std::string_view> args, GameObjData* enemyObj);
  void EnemyFall(std::span<const std::string_view> args, GameObjData* enemyObj);
  void FaceMirror(GameObjList& gameObjList);
  void Power(std::span<const std::string_view> args, GameLogicManager& gameLogic, GameObjList& gameObjList);
  void End();
  void StopTime(std::span<const std::string_view> args, GameLogicManager& gameLogic, GameObjList& gameObjList);
  void Mirror();
  void MirrorEnd();
  void ReleaseGo(std::string_view key, std::string_view strBeing);
  void Stop();
  void Crouch();
  void GoSelf(int nIndex);
  void MirrorVX(std::string_view sBeing);
  // The world grab point for the grab key (utkPos, utkPosState) and the grabbed object.
  GamePos UTKPt(GamePos utkPos, const GameObjData& enemyObj, UTKPosState utkPosState) const;
  // The attachment point of that kind on frame utkIndex of the grabbed role's "utk" act; a
  // missing act, frame map or point raises.
  static const GamePos& UtkPoint(const GameObjData& grabbed, int utkIndex, UTKPosState kind);

  // Geometry.
  GameRect GetWorldBodyRect() const {
    const GamePos& pos = gameObjPropery.pos;
    GameSize size = szBody();
    return GameRect(GamePos(pos.x + (-size.width) / 2, pos.y, pos.z), size);
  }
  GameRect GetBeHitBodyRect() const { return GameMath::FlipXGameRect(gameObjFrameData.rcBody, gameObjPropery.isflipX); }
  GameRect GetWorldBeHitBodyRect() const {
    GameRect rc = GetBeHitBodyRect();
    rc.origin.x += gameObjPropery.pos.x;
    rc.origin.y += gameObjPropery.pos.y;
    rc.origin.z = gameObjPropery.pos.z;
    return rc;
  }
  // The box that pushes and is pushed: the hit body of an airborne object outside a combo.
  GameRect BodyPushBodyRect() const {
    if (gameObjPropery.comboCount == 0 && InAir()) return GetWorldBeHitBodyRect();
    return GetWorldBodyRect();
  }
  std::vector<GameRect> GetHitRect() const;
  const std::vector<GameRect>& GetWorldHitRect();
  int NextPosX() const;
  int NextPosY() const;

  // Bars and counters.
  void AddLife(int addLife) { gameObjPropery.AddLife(addLife); }
  void AddPower(int angry) { gameObjPropery.AddPower(angry); }
  void AddEnergy(int addEnergy) { gameObjPropery.AddEnergy(addEnergy); }
  void BigSkill(GameLogicManager& gameManager, GameObjList& gameObjList);
  void AddCombo(std::uint32_t add);
  void ClearComboHit();
  void AddStopFrame(int stopFrame);
  const std::string& HitFlyName();
  void ClearEnemy() { gameObjPropery.lsAtkEnemy.clear(); }
  bool AtkContainsEnemy(std::uint32_t nID) const;
  void AddAtkEnemy(std::uint32_t nID);

 private:
  void UpdateFrameData(GameLogicManager& gameLogic, std::uint32_t curFrame, GameData& gameData);
  void ChangeAct(GameLogicManager& gameLogic, const std::string& act);
  void UpdateSpeed(GameData& gameData);
  void SelfRL(bool on);
  void PlayEffect(GameLogicManager& gameLogic, std::uint32_t curFrame);
  bool LandsThisFrame() const;
  // The grab key of the running record: (kind, point), continuing with the previous frame's on a
  // release frame; valid when the kind is neither unset nor none.
  UTKPosState GrabKind(GamePos& point) const;

  const AniInfo* curAni_ = nullptr;  // the record of the act playing, kept between frames
};

}  // namespace Game
