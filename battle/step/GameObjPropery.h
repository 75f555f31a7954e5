#pragma once
// Every mutable value of one battle object: identity, bars, act bookkeeping, motion, timers,
// combo counters and grab links. It has no behaviour beyond a facing sign and three bar
// operations; the rules that change it live in the battle object, the motion curves, the hit rules
// and the logic manager. The computer opponent builds scratch records of its own to look ahead.
#include "battle/base/BattleEnums.h"
#include "battle/base/Dictionary.h"
#include "battle/base/GamePos.h"
#include "battle/data/HitData.h"
#include "battle/base/SmallIntMap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game {

class BaseMoveY;  // the current vertical motion curve

// Per attacker id, act key and hit segment: hits received in the current combo.
using ComboCountActs = std::map<std::uint32_t, std::map<std::string, SmallIntMap, std::less<>>>;

class GameObjPropery {
 public:
  GameObjPropery();

  std::string strThrowAct;     // throw: the act its spawner was playing when it was spawned
  bool bInScreen = true;       // throw: kept within the visible stage
  bool bLink = false;          // throw: linked to its spawner
  std::uint32_t uniqueID = 0;  // 1 and 2 for the roles, larger for throws
  std::uint32_t playerID = 0;
  std::uint32_t parentID = 0;  // the object itself for a role, the spawner for a throw
  std::string roleid;
  RoleType roleType = RoleType(0);
  RoleSubType roleSubType = RoleSubType(0);
  std::shared_ptr<const HitTable> dicHitData;              // the role's hit table
  std::shared_ptr<const Dictionary<int>> dicUsePowerData;  // act -> power added when it starts
  std::shared_ptr<BaseMoveY> moveY;
  int life = 0;  // may go below 0
  int maxlife = 0;
  int energy = 0;
  int maxenergy = 0;
  int energyrecover = 0;
  int hitHurtSum = 0;  // damage-scaling sum of the combo being received
  int power = 0;       // up to POWER_NUM bars
  int maxpower = 0;    // one bar
  int gravity = 0;
  int hitlevel = 0;
  int hitHurtCoeff;  // FLASCALL: percentage applied to damage taken
  std::uint32_t comboCount = 0;
  std::uint32_t maxComboCount = 0;
  int maxhitHurtSum = 0;
  int utkAtkRoleID = -1;    // grabber: id of the object it holds
  int utkBeAtkRoleID = -1;  // grabbed object: id of its grabber
  bool viewFilpX = false;   // a turn made in this logic frame belongs to the act
  ComboCountActs dicComboCountActs;
  std::vector<std::string> lsLastActs;   // recent acts, newest first, at most LASTANICOUNT
  std::vector<std::uint32_t> lsAtkEnemy;  // ids already hit by the current attack
  std::uint32_t atkRoleID = 0;            // whose attack hit this object last
  bool isActHit = false;
  bool isActHitBlood = false;
  bool bWallReverse = false;
  bool isShake = false;
  bool canCounter = false;
  int hitHurtIdx = -1;  // hit segment number within the current act
  std::uint32_t curFrameCount = 0;
  int nextIndex = 0;  // frame index to play next
  std::string sNextActName;
  int sNextActPriority = 0;
  std::string sActName;
  std::string sGuildActName;
  std::string sJsName;
  std::string sHeroID;  // skin id picking effects and sounds
  int skinColor = 0;
  int actIndex = 0;  // frame index played in this logic frame
  TrueFalseState lastUtkActive = TrueFalseState::UnDefine;
  UTKPosState lastUtkPosState = UTKPosState::UnDefine;
  GamePos lastUtkpt;
  bool isStopAni = false;
  bool isRightSideByEnemy = false;
  bool isflipX = false;  // faces -x
  bool isLastflipX = false;
  bool IsLockRightSideByEnemy = false;
  bool isSelfRL = false;
  bool changeBeing = false;
  bool isAtkAct = false;
  bool isAIAtkAct = false;
  bool isAtkEnergy = false;
  bool bBeInHitRect = false;
  bool bConter = false;
  bool bFallDown = false;
  std::string sMoveXType;
  std::string sMoveYType;
  std::string sExActName;
  std::string sExMoveXType;
  std::string sExMoveYType;
  int _exReduceX = 0;
  int _exVX = 0;
  int _exFX = 0;
  int _exVY = 0;
  int _exFY = 0;
  GamePos pos;
  GamePos lastPos;
  GamePos utkPos;
  GamePos utkBottomPos;
  int _defHitFrame = 0;
  int _reduceX = 0;
  int _vX = 0;
  int _fX = 0;
  int _vY = 0;
  int _fY = 0;
  int _frameMoveX = 0;
  int _bodyPushX = 0;
  int _frameMoveY = 0;
  int _reversevX = 0;
  bool _stopFirstSound = false;
  int _stopFrame = 0;
  int _invincibleThrowFrame = 0;
  int _invincibleFrame = 0;
  int _depth = 0;
  int _hitIndex = 1;

  // The properties: isFlipX writes only on change; turning IsSelfRL on first captures the side.
  bool isFlipX() const { return isflipX; }
  void SetIsFlipX(bool value) {
    if (isflipX != value) isflipX = value;
  }
  bool IsSelfRL() const { return isSelfRL; }
  void SetIsSelfRL(bool on) {
    if (on) IsLockRightSideByEnemy = isRightSideByEnemy;
    isSelfRL = on;
  }
  bool IsRightSideByEnemy() const { return isSelfRL ? IsLockRightSideByEnemy : isRightSideByEnemy; }

  int FaceTo() const { return isflipX ? -1 : 1; }
  // Taking damage (n < 0) fills energy: a whole life bar of damage gives 56% of the energy bar.
  void AddLife(int n);
  void AddPower(int n);  // capped at POWER_NUM bars, no lower bound
  void AddEnergy(int n);
};

}  // namespace Game
