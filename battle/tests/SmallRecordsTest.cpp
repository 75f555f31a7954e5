// Small records and containers: object properties, queued records, the ordered dictionary, hit rows, acts.
#include "battle/data/AniInfo.h"
#include "battle/base/Dictionary.h"
#include "battle/step/EffectObjData.h"
#include "battle/base/Fps.h"
#include "battle/step/GameObjPropery.h"
#include "battle/data/HitData.h"
#include "battle/driver/ObjectPoolLuaHelper.h"
#include "battle/step/ShakeData.h"
#include "battle/step/ThrowInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

TEST(GameObjPropery, BarsAndSideLock) {
  GameObjPropery p;
  EXPECT_EQ(p.hitHurtCoeff, 100);
  EXPECT_EQ(p.utkAtkRoleID, -1);
  EXPECT_EQ(p.hitHurtIdx, -1);
  EXPECT_EQ(p._hitIndex, 1);

  p.maxlife = 10000;
  p.life = 10000;
  p.maxenergy = 1000;
  p.AddLife(-10000);
  // Losing life earns energy: here a loss equal to maxlife gives 560 of 1000. The same loss again
  // would reach 1120, so the cap applies.
  EXPECT_EQ(p.energy, 560);
  EXPECT_EQ(p.life, 0);
  p.AddLife(-10000);
  EXPECT_EQ(p.life, -10000);  // no lower bound
  EXPECT_EQ(p.energy, 1000);  // capped
  p.AddLife(50000);
  // Healing is capped at maxlife: -10000 + 50000 would be 40000.
  EXPECT_EQ(p.life, 10000);
  p.maxlife = 0;
  p.energy = 0;
  p.AddLife(-100);
  EXPECT_EQ(p.energy, 0);  // no life bar: no energy

  p.maxpower = 1000;
  p.AddPower(2500);
  EXPECT_EQ(p.power, 2000);  // POWER_NUM bars
  p.AddPower(-5000);
  // Only the top is limited: 2000 - 5000 goes to -3000, as power has no lower bound.
  EXPECT_EQ(p.power, -3000);

  p.isRightSideByEnemy = true;
  // Locking stores the current side, so the change on the next line has no effect until the lock
  // is released; then the live value, false, is read again.
  p.SetIsSelfRL(true);
  p.isRightSideByEnemy = false;
  EXPECT_TRUE(p.IsRightSideByEnemy());  // the side captured when the lock turned on
  p.SetIsSelfRL(false);
  EXPECT_FALSE(p.IsRightSideByEnemy());
  p.isflipX = true;
  EXPECT_EQ(p.FaceTo(), -1);
}

TEST(SmallRecords, CopyTheirArguments) {
  EffectObjData e;
  // Neighbouring arguments share types, so each pair gets different values (2 and 7, 0.5 and 1.5)
  // to make a swap show up in the checks.
  e.Init("hit01", 2, 7, true, GamePos(1, 2, 0), 0.5f, 1.5f, 10, "a1", false, EffectState::NoMove, 9000, 1);
  EXPECT_EQ(e.sName, "hit01");
  EXPECT_EQ(e.uniqueID, 2u);
  EXPECT_EQ(e.curRoleIndex, 7u);
  EXPECT_TRUE(e.isFlipx);
  EXPECT_EQ(e.efY, 1.5f);
  EXPECT_EQ(e.layerIndex, 10);
  EXPECT_EQ(e.sActName, "a1");
  EXPECT_EQ(e.effectState, EffectState::NoMove);
  EXPECT_EQ(e.rotation, 9000);
  EXPECT_EQ(e.isBlock, 1);

  ThrowInfo t(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(5, 6, 0), true, false, true, false, true);
  EXPECT_EQ(t.strResName, "101_fireball");
  EXPECT_EQ(t.strAct, "fireball");
  EXPECT_TRUE(t.isBottom);
  EXPECT_FALSE(t.isInside);
  EXPECT_TRUE(t.isInScreen);

  EXPECT_EQ(ShakeData("sk1").index, 0);
  for (const char* type : {"EffectObjData", "ShakeData", "ThrowInfo"}) {
    // Create throws for a name that isn't registered, so an unregistered type ends this test with
    // an exception.
    EXPECT_NE(ObjectPoolLuaHelper::Create(type), nullptr) << type;
  }
}

TEST(Dictionary, KeepsInsertionOrderAndStableValues) {
  Dictionary<int> d;
  d["b"] = 1;
  // This reference is held across a thousand inserts and a replacement. It must stay valid and see
  // the new value 7, so growth may not move values and replacing must write in place.
  int& first = d["b"];
  for (int i = 0; i < 1000; ++i) d.insert_or_assign("k" + std::to_string(i), i);
  d.insert_or_assign("b", 7);
  EXPECT_EQ(&first, &d.at("b"));
  EXPECT_EQ(first, 7);
  EXPECT_EQ(d.begin()->first, "b");  // a replaced key keeps its place
  EXPECT_EQ(d.size(), 1001u);
  // Unlike insert_or_assign, try_emplace leaves an existing value alone and reports false.
  EXPECT_FALSE(d.try_emplace("b", 3).second);
  try {
    d.at("missing");
    FAIL();
  } catch (const KeyNotFound& e) {
    EXPECT_STREQ(e.what(), "key not found: \"missing\"");
  }
  // The copy owns its entries, so clearing the source doesn't affect it.
  Dictionary<int> copy = d;
  d.clear();
  EXPECT_EQ(copy.at("k999"), 999);
  // find reports a missing key with a null pointer, where at() throws.
  EXPECT_EQ(copy.find("x"), nullptr);

  NameSet names;
  EXPECT_TRUE(names.insert("a"));
  EXPECT_FALSE(names.insert("a"));
  EXPECT_TRUE(names.contains("a"));
}

TEST(HitData, FindsASegmentWithoutBuildingAText) {
  HitTable table;
  // Rows are keyed by act, underscore and segment number, so segment 12 of "a1" is "a1_12".
  table["a1_0"].hurt = 5;
  table["a1_12"].hurt = 6;
  EXPECT_EQ(FindHitData(table, "a1", 0)->hurt, 5);
  EXPECT_EQ(FindHitData(table, "a1", 12)->hurt, 6);
  // "a1_1" is a prefix of the stored "a1_12" and must not match it.
  EXPECT_EQ(FindHitData(table, "a1", 1), nullptr);
  // Makes a key of 152 characters, so long act names are covered too.
  std::string longAct(150, 'x');
  table[longAct + "_3"].hurt = 7;
  EXPECT_EQ(FindHitData(table, longAct, 3)->hurt, 7);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST(AniInfo, FindsFramesAddedInAnyOrder) {
  for (int frameCount : {10, 5000}) {  // a dense index, and the sorted search of long acts
    AniInfo ani;
    ani.frameCount = frameCount;
    GameObjFrameData record;
    // Added out of order, and frame 12 lies beyond a frameCount of 10; lookups must cope with
    // both.
    for (int f : {4, 1, 7, 12}) {
      // goon serves as a marker here: it holds the frame's own number, so a lookup that returns
      // the wrong record is noticed. Reusing one record also shows that Add stores a copy.
      record.goon = f;
      ani.Add(f, record);
    }
    // A frame number can be added only once.
    EXPECT_THROW(ani.Add(7, record), Json::Error);
    EXPECT_EQ(ani.dicFrameData.front().first, 1);
    for (int f : {1, 4, 7, 12}) EXPECT_EQ(ani.getFrameIndex(f).goon, f) << frameCount;
    // Compares addresses: gaps, negative numbers and numbers past the end all return the one
    // shared empty record.
    for (int f : {-1, 0, 5, 9, 11, 99999}) EXPECT_EQ(&ani.getFrameIndex(f), &GameObjFrameData::emptyFrameData());
  }
}

}  // namespace
}  // namespace Game
