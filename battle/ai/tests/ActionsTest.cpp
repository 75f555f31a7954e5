// The actions of the computer opponent: key emission from move-table rows, the weights of the move
// choice, the walks, the guard and its direct writes, and following a combo route.
#include "battle/ai/tests/AIFixture.h"

#include "battle/keys/KeyFun.h"
#include "battle/keys/KeyState.h"

#include <gtest/gtest.h>

namespace Game::testing {
namespace {

MeChineStateItem Row(const std::string& act, int fun, std::vector<int> keys) {
  MeChineStateItem row;
  row.sAct = act;
  row.iFun = fun;
  row.lsKey = std::move(keys);
  return row;
}

class Emission : public MiniBattle {
 protected:
  Emission() {
    Load(Basics() + "," + Act("rush", 8) + "," + Act("crouch", 8) + "," + Act("move_forward", 8) + "," +
             Act("move_backward", 8) + "," + Attack("a1", 8),
         "", "a1");
    manager.RealLogicUpdate();
    Attach(ai, 0);
    ai.currentFrame = 100;
  }
  // The pairs DoCommand queues for a row, our role standing on `side` of its enemy.
  std::vector<std::uint32_t> Emit(const MeChineStateItem& row, bool right, bool combo = false) {
    ai.keyPack.clear();
    Role(0).gameObjPropery.isRightSideByEnemy = right;
    ai.DoCommand(row, Role(0), game(), combo);
    return Pairs(ai);
  }
  int Window() const { return ai.comandEndFrame - int(manager.gameData->lsGameObj[0]->gameObjPropery.curFrameCount); }

  RoleAI ai;
};

TEST_F(Emission, RowsBecomeKeyWords) {
  using V = std::vector<std::uint32_t>;
  struct Case {
    MeChineStateItem row;
    bool right;
    V pairs;
    int window;
  } cases[] = {
      // a double tap of "rush" outside a combo is the rush action: key 1 pressed twice on the right
      {Row("rush", KeyFun::Double, {0}), true, V{100, 0x0C, 101, 0x0C}, 30},
      {Row("idle10", KeyFun::Double, {1}), true, V{100, 0x03, 101, 0x03}, 5},  // keys in facing terms
      {Row("idle10", KeyFun::Action, {3, 6}), false, V{100, 0x3040}, 5},
      {Row("a1", KeyFun::Action, {6}), false, V{100, 0x3000}, 4 + 2},  // an attack: its start-up + 2
      {Row("idle10", KeyFun::SericeKey, {3, 0, 6}), false, V{98, 0xC0, 99, 0x03, 100, 0x3000}, 5},
      {Row("idle10", KeyFun::SericeKey, {3, 0, 6}), true, V{98, 0xC0, 99, 0x0C, 100, 0x3000}, 5},
      {Row("idle10", KeyFun::Up, {0, 6}), true, V{100, 0x02}, 5},  // the first key as listed, no swap
      {Row("crouch", KeyFun::Action, {3}), false, V{100, 0x40}, 5},  // crouching holds down
  };
  for (Case& c : cases) {
    EXPECT_EQ(Emit(c.row, c.right), c.pairs) << c.row.sAct << " " << c.row.iFun;
    EXPECT_EQ(Window(), c.window) << c.row.sAct << " " << c.row.iFun;
  }
  // Inside a combo route a double tap of "rush" sends the row's own keys and the row's window.
  EXPECT_EQ(Emit(Row("rush", KeyFun::Double, {0}), true, true), (V{100, 0x0C, 101, 0x0C}));
  EXPECT_EQ(Window(), 5);
}

TEST_F(Emission, EmissionRewritesTheKeyTableFromTheLastWord) {
  RoleKeyState& keys = Role(0).keyStateInfo;
  keys.SetKeyState(5, KeyState::Downed);
  keys.SetKeyDownFrameIndex(5, 90);
  Emit(Row("idle10", KeyFun::Action, {3, 6}), false);
  for (int k = 0; k < RoleKeyState::kKeys; ++k) EXPECT_EQ(keys.GetKeyState(k, false), KeyState::Uped) << k;
  EXPECT_EQ(keys.GetKeyDownFrame(5, false, 1000), 0u);  // histories emptied

  // The same keys in a two-key row show the earlier keys held when the last is pressed.
  EXPECT_EQ(Emit(Row("idle10", KeyFun::TwoKey, {3, 6}), false), (std::vector<std::uint32_t>{100, 0x3040}));
  EXPECT_EQ(keys.GetKeyState(3, false), KeyState::Downed);
  EXPECT_EQ(keys.GetKeyState(6, false), KeyState::Uped);
  EXPECT_EQ(ai.lastframeKeyData, 0x1040u);
}

TEST_F(Emission, CrouchingIsNotSentTwice) {
  ai.lastframeKeyData = 0x40;
  EXPECT_TRUE(Emit(Row("crouch", KeyFun::Action, {3}), false).empty());
}

TEST_F(Emission, ASeriesNearTheStartIsStampedFromFrameOne) {
  ai.currentFrame = 1;
  EXPECT_EQ(Emit(Row("idle10", KeyFun::SericeKey, {3, 0, 6}), false),
            (std::vector<std::uint32_t>{1, 0xC0, 1, 0x03, 1, 0x3000}));
  ai.currentFrame = 2;
  EXPECT_EQ(Emit(Row("idle10", KeyFun::SericeKey, {3, 0, 6}), false),
            (std::vector<std::uint32_t>{1, 0xC0, 1, 0x03, 2, 0x3000}));
}

TEST(ActFlaw, WeightsOfTheMoveChoice) {
  RoleAI ai;
  struct Case {
    const char* act;
    bool attack;
    int weight;
  } cases[] = {
      {"move_forward", false, 0}, {"move_backward", true, 0}, {"jump", false, 3000},   {"jump_back", false, 3000},
      {"dodge_front", false, 5000}, {"back_off", false, 8000}, {"rush", true, 8000},   {"hard_attack", true, 20},
      {"r1", true, 10},           {"a1", true, 1000},        {"b2", true, 1000},       {"a10", true, 300},
      {"air_a2", true, 1000},     {"rush_kick", true, 1000}, {"kick", true, 300},      {"crouch", false, 50},
      {"a1", false, 50},
  };
  for (const Case& c : cases) EXPECT_EQ(ai.ActFlaw(c.act, c.attack), c.weight) << c.act;
}

TEST_F(Emission, AMoveChoiceWithoutWeightChoosesNothing) {
  MeChineStateItem walk = Row("move_forward", KeyFun::Action, {0});
  MeChineStateItem back = Row("move_backward", KeyFun::Action, {1});
  EXPECT_FALSE(ai.AIOtherAct({&walk, &back}, Role(0), game()));
  EXPECT_EQ(ai.lsFlaw, (std::vector<int>{0, 0}));
  EXPECT_FALSE(ai.AIOtherAct({}, Role(0), game()));
  EXPECT_TRUE(ai.keyPack.empty());
}

TEST_F(Emission, WalkWindows) {
  ai.configMinDis = 5000;
  ai.configMaxDis = 30000;
  struct Case {
    bool forward;
    int dis;
    int low, high;  // the window is drawn in [low, high)
  } cases[] = {{true, 3000, 10, 20},  {true, 5000, 20, 40},   {true, 30000, 20, 40}, {true, 12000, 10, 20},
               {false, 31000, 10, 20}, {false, 3000, 20, 40}, {true, 40000, 20, 40}};
  for (const Case& c : cases) {
    ai.curDis = c.dis;
    for (int i = 0; i < 50; ++i) {
      ai.AIGo(c.forward, Role(0), game());
      EXPECT_GE(Window(), c.low) << c.dis;
      EXPECT_LT(Window(), c.high) << c.dis;
    }
  }
  ai.keyPack.clear();
  Role(0).gameObjPropery.sActName = "move_forward";
  ai.AIGo(true, Role(0), game());
  EXPECT_TRUE(ai.keyPack.empty());  // already walking: the window only
  ai.AIGo(false, Role(0), game());
  EXPECT_EQ(Pairs(ai), (std::vector<std::uint32_t>{100, 0x4}));  // back (key 1) held
}

class Guard : public SampleBattle {
 protected:
  Guard() {
    manager.RealLogicUpdate();
    Attach(ai, 0);
    ai.currentFrame = 50;
  }
  RoleAI ai;
};

TEST_F(Guard, GuardWordsAndWindows) {
  GameObjPropery& attacker = Role(1).gameObjPropery;
  attacker.sNextActName = "kick";  // a low attack of the sample fighter 1002
  const AniInfo& kick = Role(1).Ani("kick");
  ASSERT_EQ(kick.atkRangeState, AtkRangeState::Down);
  AILeafResult guard(2, 0, 1);

  ai.defenceType = 1;  // no low guard: refused, yet the tree has acted
  EXPECT_TRUE(ai.AIDoAction(guard, game(), Role(0)));
  EXPECT_TRUE(ai.keyPack.empty());
  EXPECT_EQ(ai.doActionType, 2);

  ai.defenceType = 3;
  EXPECT_TRUE(ai.AIDoAction(guard, game(), Role(0)));
  EXPECT_EQ(Pairs(ai), (std::vector<std::uint32_t>{50, 0xC0}));  // down pressed
  EXPECT_EQ(ai.comandEndFrame,
            int(Role(0).gameObjPropery.curFrameCount) + kick.atkEndIndex - kick.stopTime - attacker.nextIndex);

  ai.keyPack.clear();
  AniInfo mid = kick;
  mid.atkRangeState = AtkRangeState::Mid;
  EXPECT_TRUE(ai.Defence(Role(0), Role(1), mid, game()));
  EXPECT_EQ(Pairs(ai), (std::vector<std::uint32_t>{50, 0x4}));  // back held (the left role's back is key 1)
  ai.keyPack.clear();
  mid.bCanDefence = false;
  EXPECT_TRUE(ai.Defence(Role(0), Role(1), mid, game()));
  EXPECT_EQ(Pairs(ai), (std::vector<std::uint32_t>{50, 0x300}));  // unguardable: key 4 pressed
  mid.hittype = 1;  // hits only airborne targets: nothing to guard
  EXPECT_FALSE(ai.Defence(Role(0), Role(1), mid, game()));

  attacker.sNextActName.clear();
  EXPECT_FALSE(ai.AIDoAction(guard, game(), Role(0)));  // nobody attacks
}

TEST_F(Guard, AThrownAttackIsGuardedUntilTheObjectHasFlown) {
  const AniInfo& fireball = Role(0).Ani("fireball");
  ASSERT_TRUE(fireball.bThrow);
  auto thrown = RoleJsonDataCache::instance().getRoleJsonData(fireball.sThrow);
  const int flight = thrown->AniFrameCount("move") + (thrown->dicAni.size() == 1 ? 10 : 20);
  ASSERT_TRUE(ai.Defence(Role(1), Role(0), fireball, game()));
  EXPECT_EQ(ai.comandEndFrame, int(Role(1).gameObjPropery.curFrameCount) + flight + fireball.throwAtkStartIndex);
}

TEST_F(Guard, TheGuardActWritesIntoTheBattle) {
  GameObjPropery& own = Role(0).gameObjPropery;
  GameObjPropery& enemy = Role(1).gameObjPropery;
  ASSERT_TRUE(ai.lsNormalMechineItem.empty());
  EXPECT_TRUE(ai.DoAct("sding", Role(0), game()));
  EXPECT_TRUE(enemy.isAtkAct);
  EXPECT_TRUE(enemy.isAIAtkAct);
  EXPECT_EQ(Role(0).keyStateInfo.GetKeyState(1, false), KeyState::Downed);  // back, without history
  EXPECT_EQ(Role(0).keyStateInfo.GetKeyDownFrame(1, false, 1000), 0u);
  EXPECT_EQ(own.sNextActName, "sding");
  EXPECT_EQ(own.sNextActPriority, Role(0).GetActPriority("sding") + 10);
  EXPECT_TRUE(ai.keyPack.empty());

  // The flag stays raised while the enemy changes acts.
  for (int i = 0; i < 40; ++i) manager.RealLogicUpdate();
  EXPECT_TRUE(enemy.isAIAtkAct);
  EXPECT_TRUE(enemy.isAtkAct);

  EXPECT_TRUE(ai.DoAct("stand", Role(0), game()));
  EXPECT_EQ(Pairs(ai), (std::vector<std::uint32_t>{50, 0}));
  EXPECT_FALSE(ai.DoAct(",nothing,,", Role(0), game()));
}

TEST_F(Guard, DoActStartsTheFirstListedActItCan) {
  ai.AllAICanDoList(game(), Role(0), Role(1));
  ASSERT_FALSE(ai.lsAtkMechineItem.empty());
  EXPECT_TRUE(ai.DoAct("zz,a1,jump", Role(0), game()));
  EXPECT_EQ(Pairs(ai), (std::vector<std::uint32_t>{50, 0x3000}));  // a1 on "j"
}

class Route : public SampleBattle {
 protected:
  Route() {
    manager.RealLogicUpdate();
    Attach(ai, 1);  // fighter 1002 on the right; its route is a1,6,a2,a2,9,a3
    ai.LoadCombo(Role(1));
    ai.currentFrame = 80;
  }
  void Play(const char* act, int index) {
    GameObjData& o = Role(1);
    o.gameObjPropery.sActName = act;
    o.gameObjPropery.actIndex = index;
    o.gameObjFrameData.sBeing = o.Ani(act).sAct;
  }
  RoleAI ai;
};

TEST_F(Route, FollowsTheRouteFromTheFirstHit) {
  ASSERT_EQ(ai.lsCombo, (std::vector<std::vector<std::string>>{{"a1", "6", "a2", "a2", "9", "a3"}}));
  GameObjPropery& e = Role(0).gameObjPropery;
  e.comboCount = 1;  // the first hit landed this frame
  Play("a1", 5);
  EXPECT_TRUE(ai.ComboAtk({}, Role(1), game()));
  EXPECT_EQ(Pairs(ai), (std::vector<std::uint32_t>{80, 0x3000}));  // a2 on "j"
  EXPECT_EQ(ai.combolsIndex, 0);
  EXPECT_EQ(ai.comboIndex, 3);
  EXPECT_EQ(ai.lsCurrentCombo, &ai.lsCombo[0]);

  ai.lastCombo = 1;
  e.comboCount = 2;
  ai.keyPack.clear();
  Play("a2", 7);  // not yet at frame index 8
  ai.ComboAtk({}, Role(1), game());
  EXPECT_TRUE(ai.keyPack.empty());
  Play("a2", 8);
  ai.ComboAtk({}, Role(1), game());
  EXPECT_EQ(Pairs(ai), (std::vector<std::uint32_t>{80, 0x3000}));  // a3 follows, the route ends
  EXPECT_EQ(ai.combolsIndex, -1);
}

TEST_F(Route, ARouteIsChosenOnlyWhenTheComboStarts) {
  GameObjPropery& e = Role(0).gameObjPropery;
  e.comboCount = 2;
  ai.lastCombo = 1;
  Play("a1", 5);
  ai.ComboAtk({}, Role(1), game());
  EXPECT_EQ(ai.combolsIndex, -1);
  EXPECT_TRUE(ai.keyPack.empty());
}

}  // namespace
}  // namespace Game::testing
