// The battle queries and the automatic controls of every role.
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace testing;

TEST(Queries, Enemies) {
  SampleBattle b;
  GameLogicManager& l = b.Logic();
  const auto& first = l.GetEnemys(RoleType::RoleTypeLeft, b.Objects(), RoleSubType::RoleSubTypeAll);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], &b.Blue());
  const auto& second = l.GetEnemys(RoleType::RoleTypeRight, b.Objects(), RoleSubType::RoleSubTypeThrow);
  EXPECT_EQ(&first, &second);  // one list, refilled
  EXPECT_TRUE(second.empty());
  GameObjList one;
  one.push_back(std::move(b.Objects()[1]));
  EXPECT_TRUE(l.GetEnemys(RoleType::RoleTypeLeft, one, RoleSubType::RoleSubTypeAll).empty());
  EXPECT_EQ(GameLogicManager::GetEnemy(RoleType::RoleTypeLeft, one), nullptr);
  b.Objects()[1] = std::move(one[0]);
  EXPECT_EQ(GameLogicManager::GetRoleByID(2, b.Objects()), &b.Blue());
  EXPECT_EQ(GameLogicManager::GetRoleByID(3, b.Objects()), nullptr);
}

TEST(Queries, SidesDistancesAndWalls) {
  SampleBattle b;
  GameLogicManager& l = b.Logic();
  GameObjData& red = b.Red();
  GameObjData& blue = b.Blue();
  EXPECT_FALSE(l.IsRightSideByEnemy(red, b.Objects()));
  EXPECT_TRUE(l.IsRightSideByEnemy(blue, b.Objects()));
  red.gameObjPropery.pos.x = blue.gameObjPropery.pos.x;
  EXPECT_FALSE(l.IsRightSideByEnemy(red, b.Objects()));
  red.gameObjPropery.isflipX = true;  // level and mirrored: right of the enemy
  EXPECT_TRUE(l.IsRightSideByEnemy(red, b.Objects()));
  EXPECT_EQ(GameLogicManager::BesideTo(red, blue), -1);  // its facing when level
  red.gameObjPropery.pos.x = 140000;
  EXPECT_EQ(GameLogicManager::BodyDistance(red, blue), 9000 - 9000);
  EXPECT_TRUE(GameLogicManager::OnlyNearThrow(red, b.Objects(), 0));
  red.gameObjPropery.pos.x = 10000;
  EXPECT_TRUE(l.IsNearWall(red));  // 10000 <= 6000 + 4500
  red.gameObjPropery.pos.x = 10501;
  EXPECT_FALSE(l.IsNearWall(red));
  EXPECT_TRUE(GameLogicManager::WallDistance(red, 106));  // mirrored: faces the left wall, 10501 away
  EXPECT_FALSE(GameLogicManager::WallDistance(red, 105));
}

TEST(Queries, ThrowsAttacksAndHistory) {
  SampleBattle b;
  b.Step();
  GameObjData& red = b.Red();
  GameObjData& blue = b.Blue();
  red.gameObjPropery.pos.x = 138000;  // bodies 2000 apart
  EXPECT_TRUE(GameLogicManager::NearThrow(red, b.Objects(), 4000));
  blue.gameObjPropery._invincibleThrowFrame = 1;
  EXPECT_FALSE(GameLogicManager::NearThrow(red, b.Objects(), 4000));
  blue.gameObjPropery._invincibleThrowFrame = 0;
  blue.gameObjFrameData.state = RoleState::Down;  // lying (hittable class 3)
  EXPECT_FALSE(GameLogicManager::NearThrow(red, b.Objects(), 4000));
  blue.gameObjFrameData.state = RoleState::Normal;
  blue.gameObjPropery.comboCount = 1;
  EXPECT_FALSE(GameLogicManager::NearThrow(red, b.Objects(), 4000));

  EXPECT_FALSE(GameLogicManager::IsEnemyAtk(red, b.Objects()));
  blue.gameObjPropery.isAtkAct = true;
  blue.gameObjFrameData.atkDistance = 1;  // within 50000
  EXPECT_TRUE(GameLogicManager::IsEnemyAtk(red, b.Objects()));
  blue.gameObjFrameData.atkDistance = 7;  // a class the distance table lacks
  EXPECT_FALSE(GameLogicManager::IsEnemyAtk(red, b.Objects()));

  EXPECT_FALSE(GameLogicManager::HasThrow(b.Objects(), 1, {"101_fireball"}));
  b.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(60000, 9000, 0), false, false,
                     true, false, false);
  b.Step();
  EXPECT_TRUE(GameLogicManager::HasThrow(b.Objects(), 1, {"x", "101_fireball"}));
  EXPECT_FALSE(GameLogicManager::HasThrow(b.Objects(), 2, {"101_fireball"}));

  red.gameObjPropery.lsLastActs = {"a2", "a1"};
  EXPECT_TRUE(GameLogicManager::Was(red, "a1"));
  red.gameObjPropery.lsLastActs = {"a1"};
  EXPECT_FALSE(GameLogicManager::Was(red, "a1"));
  red.gameObjPropery.maxpower = 1000;
  red.gameObjPropery.power = 499;
  EXPECT_FALSE(GameLogicManager::EnoughPower(red, 50));
  red.gameObjPropery.power = 500;
  EXPECT_TRUE(GameLogicManager::EnoughPower(red, 50));
}

// One control step of red from a chosen frame act, cancel level and keys (physical words).
struct ControlCase {
  const char* being;
  int goon;
  std::uint32_t keys;  // held keys
  const char* pending;
  bool enemyAttacks = false;
  RoleState state = RoleState::Normal;
};

void RunControls(const ControlCase& c) {
  SampleBattle b;
  b.Step();
  GameObjData& red = b.Red();
  red.gameObjFrameData.sBeing = c.being;
  red.gameObjFrameData.goon = c.goon;
  red.gameObjFrameData.state = c.state;
  red.gameObjPropery.sNextActName.clear();
  red.keyStateInfo.SetCurrentKeyState(c.keys);
  if (c.enemyAttacks) {
    b.Blue().gameObjPropery.isAtkAct = true;
    b.Blue().gameObjFrameData.atkDistance = 1;
  }
  red.Update(GameResultState::GAMEING, b.Logic(), b.Objects(), 1);
  EXPECT_EQ(red.gameObjPropery.sNextActName, c.pending) << c.being << " keys " << c.keys;
}

TEST(Controls, WalkCrouchAndStop) {
  const ControlCase cases[] = {
      {"stand", 1, Held(kD), "move_forward"},
      {"stand", 1, Held(kA), "move_backward"},
      {"stand", 0, Held(kD), ""},  // the frame does not allow it
      {"sding", 1, Held(kA), "sd_end"},  // no walking back out of a guard; without an attack it ends
      {"move_forward", 1, 0, "stand"},
      {"move_backward", 1, Held(kD), "move_forward"},
      {"move_forward", 1, Held(kA), "move_backward"},
      {"crouch", 1, 0, "crouch_end"},
      {"stand", 1, Held(kS), "crouch"},
      {"rush", 1, 0, "rush_end"},
      {"sd", 1, Held(kS), "sd_end"},  // released forward and back: the guard ends, then SwitchDefence's request is lower
  };
  for (const ControlCase& c : cases) RunControls(c);
}

TEST(Controls, GuardAgainstAnAttack) {
  const ControlCase cases[] = {
      {"stand", 1, Held(kA), "sd", true},  // back held while the enemy attacks
      {"stand", 1, Held(kS), "cd", true},
      {"sding", 1, 0, "sd_end", false},
      {"cding", 1, 0, "cd_end", false},
      {"sd_end", 1, Held(kA), "sding", true, RoleState::Defence},  // leaving the guard: back to holding it
      {"sd_end", 1, Held(kA), "sd", true},  // a frame that guards nothing: a new guard
  };
  for (const ControlCase& c : cases) RunControls(c);
}

TEST(Controls, FacingTheEnemy) {
  SampleBattle b;
  b.Step();
  GameObjData& red = b.Red();
  red.gameObjPropery.isflipX = true;  // facing away from blue
  red.gameObjPropery.sNextActName.clear();
  b.Logic().FaceEnemy(red, b.Objects());
  EXPECT_EQ(red.gameObjPropery.sNextActName, "turn");
  // An attack turns at its first frame without changing the act, mirroring its speed.
  red.gameObjPropery.sNextActName.clear();
  red.gameObjFrameData.sBeing = "jump_back";
  red.gameObjPropery.changeBeing = true;
  red.gameObjPropery._vX = 600;
  b.Logic().FaceEnemy(red, b.Objects());
  EXPECT_FALSE(red.gameObjPropery.isflipX);
  EXPECT_EQ(red.gameObjPropery._vX, -600);
  EXPECT_EQ(red.gameObjPropery.sNextActName, "");
  red.gameObjPropery.isflipX = true;
  red.gameObjPropery.changeBeing = false;  // not at its first frame: no turn
  b.Logic().FaceEnemy(red, b.Objects());
  EXPECT_TRUE(red.gameObjPropery.isflipX);
}

TEST(Controls, RecoveringFromAHit) {
  SampleBattle b;
  b.Step();
  GameObjData& red = b.Red();
  red.gameObjFrameData.sBeing = "hit_mid1";
  red.gameObjFrameData.state = RoleState::HitBack;
  red.gameObjPropery._defHitFrame = 2;
  red.gameObjPropery.sNextActName.clear();
  b.Logic().BeAttackRecover(red, b.Objects());
  EXPECT_EQ(red.gameObjPropery.sNextActName, "");
  b.Logic().BeAttackRecover(red, b.Objects());
  EXPECT_EQ(red.gameObjPropery.sNextActName, "hit_mid1_re");
  EXPECT_EQ(red.gameObjPropery._defHitFrame, 6);  // the frames of the recovery act
  red.gameObjFrameData.sBeing = "hit_mid1_re";
  red.gameObjFrameData.bodyState = BodyState::Mid;
  red.gameObjPropery._defHitFrame = 1;
  red.gameObjPropery.sNextActName.clear();
  b.Logic().BeAttackRecover(red, b.Objects());
  EXPECT_EQ(red.gameObjFrameData.callBackName, "end");
  EXPECT_EQ(red.gameObjPropery.sNextActName, "stand");

  // A guard stun holds the animation until it runs out.
  red.gameObjFrameData.sBeing = "sd_hit";
  red.gameObjFrameData.goon = 2;
  red.gameObjPropery._defHitFrame = 2;
  red.gameObjPropery.sNextActName.clear();
  b.Logic().DefenceEnd(red, b.Objects());
  EXPECT_TRUE(red.gameObjPropery.isStopAni);
  b.Logic().DefenceEnd(red, b.Objects());
  EXPECT_EQ(red.gameObjPropery.sNextActName, "sd_hit_re");
}

}  // namespace
}  // namespace Game
