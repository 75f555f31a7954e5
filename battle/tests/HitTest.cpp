// The hit pass: who is hit, guards, damage, counter hits, hit-stop, combo memory, thrown objects
// and the follow-up acts of a hit. The attacker's frame is set by hand on a sample battle.
#include "battle/base/BattleError.h"
#include "battle/base/Fps.h"
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace testing;

struct HitScene {
  HitScene() {
    b.Step();  // both stand: their running records hold their first frames
    Red().pos.x = 119000;
    Blue().pos.x = 132800;
    Attack(b.Red());
  }
  GameObjPropery& Red() { return b.Red().gameObjPropery; }
  GameObjPropery& Blue() { return b.Blue().gameObjPropery; }

  // Gives the object an attack frame reaching [x + 2000, x + 10000] x [12000, 16000] ahead of it,
  // playing segment 0 of act a1 with the given hit row.
  void Attack(GameObjData& o, HitData row = Row()) {
    GameObjFrameData& r = o.gameObjFrameData;
    r.hitState = HitState::HitToGround;
    r.hitPosState = HitPosState::MidDown;
    r.atkRangeState = AtkRangeState::Mid;
    r.lsRcHitBody = &rects_;
    r.hitX = -5000;  // the sample jab pushes its victim back
    r.hitStopFrame = 2;
    o.gameObjPropery.sActName = "a1";
    o.gameObjPropery.hitHurtIdx = 0;
    auto table = std::make_shared<HitTable>();
    row.hit = "a1_0";
    table->insert_or_assign("a1_0", row);
    o.gameObjPropery.dicHitData = table;
  }
  static HitData Row() {
    HitData row;
    row.hurt = 500;
    row.defensehurt = 50;
    row.hitpower = 50;
    row.combohit = 1;
    row.cankill = 1;
    row.canhitdefense = 1;
    row.hiteffect = "spark";
    return row;
  }
  void HitBy(GameObjData& a) {
    a.gameObjPropery.lsAtkEnemy.clear();
    utk.clear();
    b.Logic().Hit(b.Data(), a, 7, utk, GameResultState::GAMEING);
  }
  void Guarding() {
    b.Blue().gameObjFrameData.state = RoleState::Defence;
    b.Blue().gameObjFrameData.bodyState = BodyState::Mid;
  }

  SampleBattle b;
  std::vector<std::uint32_t> utk;
  std::vector<GameRect> rects_{GameRect(2000, 12000, 8000, 4000)};
};

class Hits : public ::testing::Test, public HitScene {};

TEST_F(Hits, ACleanHitDamagesScalesTheComboAndFreezesBoth) {
  HitData row = Row();
  row.hurt = 100;
  Attack(b.Red(), row);
  HitBy(b.Red());
  EXPECT_EQ(Blue().life, 11000 - 100);
  EXPECT_EQ(Blue().comboCount, 1u);
  EXPECT_EQ(Blue().hitHurtSum, 101);
  EXPECT_EQ(Blue().hitHurtCoeff, 300 * 100 / 401);  // 74, from the sample comboReduce 300
  EXPECT_EQ(Red().power, 50);                        // hitpower x 100 / 100
  EXPECT_EQ(Blue().power, 10 + 1 * 100);             // beHitPower + dmgPower x damage
  EXPECT_EQ(Red()._stopFrame, 10);
  EXPECT_EQ(Blue()._stopFrame, 10);
  EXPECT_TRUE(Blue().isShake);
  EXPECT_EQ(Blue().sNextActName, "hit_mid1");
  EXPECT_EQ(Blue().atkRoleID, 1u);
  EXPECT_TRUE(Red().isActHit && Red().isActHitBlood);
  EXPECT_TRUE(b.Red().AtkContainsEnemy(2));
  HitBy(b.Red());  // the segment may land once per combo
  EXPECT_EQ(Blue().life, 11000 - 100);
}

TEST_F(Hits, ASegmentLandsAsOftenAsItsComboHit) {
  HitData row = Row();
  row.combohit = 2;
  Attack(b.Red(), row);
  for (int i = 0; i < 3; ++i) HitBy(b.Red());
  EXPECT_EQ(Blue().comboCount, 2u);
  EXPECT_EQ(GameLogicManager::ComboActCount(Blue().dicComboCountActs, 1, "101a1", 0), 2);
  EXPECT_EQ(Blue().life, 11000 - 500 - 500 * 37 / 100);  // the second hit is scaled: 300 x 100 / 801
}

TEST_F(Hits, ACounterHitDoesNotAdvanceTheComboMemory) {
  Fps::MUSTPO = true;
  std::vector<std::string> effects;
  b.Logic().onAddGameViewEffect.Add([&](const std::string& name, std::uint32_t, std::uint32_t, bool, GamePos, float,
                                        float, int, const std::string&, bool, EffectState, int, int) {
    effects.push_back(name);
  });
  HitBy(b.Red());
  Fps::MUSTPO = false;
  EXPECT_TRUE(Red().bConter);
  EXPECT_EQ(GameLogicManager::ComboActCount(Blue().dicComboCountActs, 1, "101a1", 0), 0);
  EXPECT_EQ(b.Data().ConterFrame, 10);
  EXPECT_EQ(b.Data().ConterFrameReduce, 10);
  EXPECT_EQ(Red()._stopFrame, 15);
  EXPECT_EQ(effects, (std::vector<std::string>{"spark", Fps::EFFECT_PO}));
}

TEST_F(Hits, HitStopFromTheFramesValue) {
  struct Case {
    int hitStop;
    bool counter;
    int attacker, victim, freeze;
  };
  const Case cases[] = {
      {99, false, 3, 3, 0}, {2, false, 10, 10, 0}, {1002, false, 0, 10, 0}, {2, true, 15, 15, 10}, {0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SampleBattle s;
    s.Red().gameObjFrameData.hitStopFrame = c.hitStop;
    s.Red().gameObjPropery.bConter = c.counter;
    s.Logic().SetPause(s.Red(), s.Blue(), s.Data());
    EXPECT_EQ(s.Red().gameObjPropery._stopFrame, c.attacker) << c.hitStop;
    EXPECT_EQ(s.Blue().gameObjPropery._stopFrame, c.victim) << c.hitStop;
    EXPECT_EQ(s.Data().ConterFrame, c.freeze) << c.hitStop;
  }
}

TEST_F(Hits, GuardDamageCanEndTheBattleAtExactlyZero) {
  struct Case {
    int life, defensehurt, after;
    const char* reaction;
  };
  for (Case c : {Case{5, 5, 0, "hit_fly1"}, Case{5, 6, 1, "sd_hit"}, Case{100, 50, 50, "sd_hit"}}) {
    HitScene h;
    h.Guarding();
    h.Blue().life = c.life;
    HitData row = Row();
    row.defensehurt = c.defensehurt;
    h.Attack(h.b.Red(), row);
    h.HitBy(h.b.Red());
    EXPECT_EQ(h.Blue().life, c.after) << c.life << " - " << c.defensehurt;
    EXPECT_EQ(h.Blue().comboCount, 0u);  // a guard clears the combo
    EXPECT_EQ(h.Blue().sNextActName, c.reaction);  // a guard that kills does not hold: the victim is launched
  }
}

TEST_F(Hits, HitsThatCannotReachTheirTarget) {
  struct Case {
    const char* what;
    std::function<void(HitScene&)> setUp;
  };
  const Case cases[] = {
      {"invincible", [](HitScene& h) { h.Blue()._invincibleFrame = 1; }},
      {"getting up", [](HitScene& h) { h.Blue()._invincibleThrowFrame = 1; }},
      {"air only", [](HitScene& h) { HitData r = Row(); r.hittype = 1; h.Attack(h.b.Red(), r); }},
      {"other hit type", [](HitScene& h) { HitData r = Row(); r.hittype = 3; h.Attack(h.b.Red(), r); }},
      {"no hit on a guard", [](HitScene& h) { h.Guarding(); HitData r = Row(); r.canhitdefense = 0; h.Attack(h.b.Red(), r); }},
      {"out of reach", [](HitScene& h) { h.Blue().pos.x = 140000; }},
      {"just landed", [](HitScene& h) { h.Red().bFallDown = true; }},
      {"lying (needs the floor flag)", [](HitScene& h) { h.b.Blue().gameObjFrameData.state = RoleState::Down; }},
  };
  for (const Case& c : cases) {
    HitScene h;
    c.setUp(h);
    h.HitBy(h.b.Red());
    EXPECT_EQ(h.Blue().life, 11000) << c.what;
  }
}

TEST_F(Hits, AThrowWhoseOwnerIsGoneDealsNothing) {
  b.Red().gameObjFrameData.hitState = HitState::HitNone;  // red itself does not attack here
  b.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(60000, 12000, 0), false, false,
                     false, false, false);
  b.Step(2);  // it plays its first frame
  GameObjData& thrown = *b.Objects().at(2);
  thrown.gameObjPropery.pos.x = 130000;
  thrown.gameObjPropery.parentID = 99;
  int life = Blue().life;
  HitBy(thrown);
  EXPECT_EQ(Blue().life, life);
  thrown.gameObjPropery.parentID = 1;
  HitBy(thrown);
  EXPECT_EQ(Blue().life, life - 600);
  EXPECT_EQ(Red().power, 50);  // the thrower gets the power
  EXPECT_EQ(thrown.gameObjPropery.sNextActName, "hit_enemy");  // its follow-up: it drew blood
}

TEST_F(Hits, ThrownObjectsStrikeEachOtherByLevel) {
  struct Case {
    int aLevel, vLevel, hitThrowLv;
    bool aStruck, vStruck;
  };
  const Case cases[] = {
      {1, 2, 3, true, true},    // the victim is below hitthrowlv; the lower attacker is struck too
      {2, 2, 0, true, true},    // equal levels strike both
      {3, 2, 0, false, false},  // a stronger attacker is not struck, and 2 is not below 0
      {3, 2, 3, false, true},
  };
  for (const Case& c : cases) {
    SampleBattle s;
    s.Step();
    s.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(110000, 12000, 0), false, false,
                       false, false, false);
    s.Logic().AddThrow(2, "101_fireball", "fireball", RoleType::RoleTypeRight, GamePos(140000, 12000, 0), true,
                       false, false, false, false);
    s.Step(2);  // both play their first frame, far apart
    GameObjData& a = *s.Objects().at(2);
    GameObjData& v = *s.Objects().at(3);
    a.gameObjPropery.pos.x = 125000;
    v.gameObjPropery.pos.x = 126000;
    a.gameObjPropery.hitlevel = c.aLevel;
    v.gameObjPropery.hitlevel = c.vLevel;
    HitData row = Row();
    row.hitthrowlv = c.hitThrowLv;
    auto table = std::make_shared<HitTable>();
    table->insert_or_assign("move_0", row);
    a.gameObjPropery.dicHitData = table;
    std::vector<std::uint32_t> utk;
    s.Logic().Hit(s.Data(), a, 3, utk, GameResultState::GAMEING);
    EXPECT_EQ(a.gameObjPropery.sNextActName == "hit_enemy", c.aStruck) << c.aLevel << " " << c.vLevel;
    EXPECT_EQ(v.gameObjPropery.sNextActName == "hit_enemy", c.vStruck) << c.aLevel << " " << c.vLevel;
  }
}

TEST_F(Hits, FollowUpActsOfTheHitGoText) {
  struct Case {
    const char* hitGo;
    bool guarded;
    const char* pending;  // red's pending act afterwards
  };
  const Case cases[] = {
      {"a2", false, "a2"},          // blood: the first part
      {"a2", true, ""},             // no blood and no second part: nothing
      {"a2,jump", true, "jump"},    // no blood: the second part
      {"nothing,jump", false, ""},  // "nothing" goes nowhere
      {"a2,nothing", true, ""},
      {"jump,toWall", false, ""},   // the hit rects are far from the stage walls
  };
  for (const Case& c : cases) {
    HitScene h;
    h.b.Red().gameObjFrameData.sHitGo = c.hitGo;
    if (c.guarded) h.Guarding();
    h.HitBy(h.b.Red());
    EXPECT_EQ(h.Red().sNextActName, c.pending) << c.hitGo << (c.guarded ? " guarded" : "");
  }
  HitScene wall;
  wall.Red().pos.x = 240000;
  wall.Blue().pos.x = 249000;
  wall.b.Red().gameObjFrameData.sHitGo = "jump,toWall";
  wall.HitBy(wall.b.Red());
  EXPECT_EQ(wall.Red().sNextActName, "jump");
}

TEST_F(Hits, TheVictimsReboundText) {
  // The victim's own follow-up "Rebound,act" sends it to act when a hit reaches it, guarded or
  // not; a "Rebound" that names no act is broken data. An attack whose hit state is HitNothing
  // never reads the text. HitThrow leaves the reaction alone, so the rebound act stays pending.
  struct Case {
    const char* hitGo;
    HitState attack;
    bool guarded;
    bool error;
    const char* pending;  // blue's pending act afterwards, when no error
  };
  const Case cases[] = {
      {"Rebound", HitState::HitToGround, false, true, ""},
      {"Rebound", HitState::HitToGround, true, true, ""},
      {"Rebound", HitState::HitNothing, false, false, ""},
      {"Rebound,jump", HitState::HitThrow, false, false, "jump"},
      {"Rebound,jump", HitState::HitNothing, false, false, ""},
  };
  for (const Case& c : cases) {
    HitScene h;
    h.b.Blue().gameObjFrameData.sHitGo = c.hitGo;
    h.b.Red().gameObjFrameData.hitState = c.attack;
    if (c.guarded) h.Guarding();
    std::string what = std::string(c.hitGo) + ", hit state " + std::to_string(int(c.attack));
    if (c.guarded) what += ", guarded";
    if (c.error) {
      EXPECT_THROW(h.HitBy(h.b.Red()), BattleError) << what;
    } else {
      EXPECT_NO_THROW(h.HitBy(h.b.Red())) << what;
      EXPECT_EQ(h.Blue().sNextActName, c.pending) << what;
    }
  }
}

TEST_F(Hits, TheNearestGrabCandidateIsAppendedLast) {
  b.Red().gameObjFrameData.utkPosState = UTKPosState::UTKPosMid;
  HitBy(b.Red());
  EXPECT_EQ(utk, (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace
}  // namespace Game
