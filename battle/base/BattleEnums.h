#pragma once
// The battle's enumerations, stored as ints and shared by the simulation, the AI and the view.
// Each has a fixed int underlying type, so a value read from data outside the named ones is kept.
namespace Game {

enum class RoleType : int { RoleTypeLeft = 1, RoleTypeRight = 2 };

enum class RoleSubType : int { RoleSubTypeRole = 1, RoleSubTypeThrow = 2, RoleSubTypeAll = 3 };

enum class RoleState : int {
  UnDefine = -1,
  None = 0,
  Normal = 1,
  DOGE = 2,
  Defence = 3,
  HitBack = 4,
  Nihility = 5,
  Down = 6,
  Through = 7,
  Block1 = 8,
  Invincible = 9,
  HitFly = 10,
  JumpThrough = 11,
  DOGEUp = 12,
  DOGEDown = 13,
  Block2 = 14,
  Block3 = 15,
  HardAttack1 = 16,
  HardAttack2 = 17,
  HardAttack3 = 18,
  DOGEMid = 19,
  DOGEThroughUp = 20,
  DOGEThroughMid = 21,
  DOGEThroughDown = 22,
  ThroughNihility = 23,
};

enum class HitState : int {
  UnDefine = -1,
  HitNone = 0,
  HitFlylit = 1,
  HitToGround = 2,
  HitBackHard = 3,
  HitFly = 4,
  HitFall = 5,
  HitRotate = 6,
  HitFlyHard = 7,
  HitFallHard = 8,
  HitInclined = 9,
  HitPunch = 10,
  HitNothing = 11,
  HitFlyLimit = 12,
  HitThrow = 13,
  HitDoge = 14,
};

enum class HitPosState : int { UnDefine = -1, Up = 1, MidUp = 2, MidDown = 3, Down = 4 };

enum class BodyState : int { UnDefine = -1, All = 0, Up = 1, Mid = 2, Down = 3, OnlyMid = 4, OnlyUp = 5, OnlyDown = 6 };

enum class AtkRangeState : int { UnDefine = -1, None = 0, Up = 1, Mid = 2, Down = 3, Floor = 4, All = 5, MidUp = 6 };

enum class TrueFalseState : int { UnDefine = -1, False = 0, True = 1 };

enum class UTKPosState : int { UnDefine = -1, UTKPosNone = 0, UTKPosHead = 1, UTKPosFoot = 2, UTKPosMid = 3, UTKPosHand = 4 };

enum class ReverseWallState : int { UnDefine = -1, Ground = 0, AirAndGround = 1, No = 2 };

enum class EffectState : int { Follow = -1, NoMove = 0 };

// How a move-table row may start from the current act.
enum class MechineAct : int { AllAct = 0, SubAct = 1, AddAct = 2, OnlyAct = 3, HitBackAct = 4 };

}  // namespace Game
