// The key door and the move matcher: key edges against the move table within the double-tap
// window, the judge's checks and the trimming of key histories.
#include "battle/base/BattleError.h"
#include "battle/step/KeyAnimate.h"
#include "battle/keys/KeyFun.h"
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace testing;

// A battle one frame in, so both roles stand in a frame that lets moves start.
class Matcher : public ::testing::Test {
 protected:
  Matcher() { b.Step(); }
  // Applies (stamp, word) pairs to red through the key door, one batch each, and returns red's
  // pending act afterwards.
  std::string Red(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> pairs, std::uint32_t id = 1) {
    for (auto [stamp, word] : pairs) b.manager.GameKeyBoard(std::vector<std::uint32_t>{id, stamp, word});
    return Object(id).gameObjPropery.sNextActName;
  }
  GameObjData& Object(std::uint32_t id) { return *b.Objects().at(id - 1); }
  void ClearPending() {
    for (auto& o : b.Objects()) o->gameObjPropery.sNextActName.clear();
  }

  SampleBattle b;
};

TEST_F(Matcher, DoubleTapWithinTheWindow) {
  EXPECT_EQ(Red({{100, Press(kD)}, {105, Release(kD)}, {115, Press(kD)}}), "rush");
  ClearPending();
  SampleBattle late;
  late.Step();
  for (auto [stamp, word] : {std::pair{100u, Press(kD)}, {105u, Release(kD)}, {116u, Press(kD)}}) {
    late.manager.GameKeyBoard(std::vector<std::uint32_t>{1, stamp, word});
  }
  EXPECT_NE(late.Red().gameObjPropery.sNextActName, "rush");  // a gap of 16
}

TEST_F(Matcher, ADoubleTapIsBrokenByAnotherPress) {
  EXPECT_NE(Red({{100, Press(kD)}, {102, Release(kD)}, {105, Press(kJ)}, {106, Release(kJ)}, {110, Press(kD)}}),
            "rush");
}

TEST_F(Matcher, TheBlueRoleMatchesFacingKeys) {
  // Blue stands right of red: its physical key 1 (left) is forward, "d" in the move table.
  for (auto [stamp, word] : {std::pair{100u, Press(kA)}, {104u, Release(kA)}, {108u, Press(kA)}}) {
    b.manager.GameKeyBoard(std::vector<std::uint32_t>{2, stamp, word});
  }
  EXPECT_EQ(b.Blue().gameObjPropery.sNextActName, "rush");
}

TEST_F(Matcher, TwoKeysInOneWord) {
  EXPECT_EQ(Red({{100, Press(kD) | Press(kW)}}), "jump_front");  // both pressed in the same word
}

TEST_F(Matcher, ASequenceOfKeys) {
  struct Case {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    bool fireball;
  };
  const Case cases[] = {
      {{{100, Press(kS)}, {102, Release(kS)}, {110, Press(kD)}, {112, Release(kD)}, {120, Press(kJ)}}, true},
      {{{100, Press(kS)}, {102, Release(kS)}, {110, Press(kD)}, {112, Release(kD)}, {126, Press(kJ)}}, false},
      // "s" released within the window of "d" counts although its press is older
      {{{80, Press(kS)}, {105, Release(kS)}, {110, Press(kD)}, {112, Release(kD)}, {120, Press(kJ)}}, true},
      {{{80, Press(kS)}, {90, Release(kS)}, {110, Press(kD)}, {112, Release(kD)}, {120, Press(kJ)}}, false},
  };
  for (const Case& c : cases) {
    SampleBattle s;
    s.Step();
    for (auto [stamp, word] : c.pairs) {
      s.manager.curFrameCount = stamp;  // keeps the pairs from expiring
      s.manager.GameKeyBoard(std::vector<std::uint32_t>{1, stamp, word});
    }
    EXPECT_EQ(s.Red().gameObjPropery.sNextActName == "fireball", c.fireball) << c.pairs.back().first;
  }
}

TEST_F(Matcher, AnEdgeIsMatchedAgainUntilItExpires) {
  GameObjPropery& red = b.Red().gameObjPropery;
  red.power = 0;
  b.Red().gameObjFrameData.goon = 0;  // no move may start now
  b.manager.curFrameCount = 100;
  EXPECT_EQ(Red({{100, Press(kJ)}}), "");
  b.Red().gameObjFrameData.goon = 1;
  b.manager.curFrameCount = 110;  // 100 + 10 is not below 110: still young
  b.manager.GameKeyBoard(std::vector<std::uint32_t>{});
  EXPECT_EQ(red.sNextActName, "a1");
  EXPECT_TRUE(b.manager.dicKey.at(1).empty());  // the edge that started it is consumed

  SampleBattle old;
  old.Step();
  old.Red().gameObjFrameData.goon = 0;
  old.manager.curFrameCount = 100;
  old.manager.GameKeyBoard(std::vector<std::uint32_t>{1, 100, Press(kJ)});
  old.Red().gameObjFrameData.goon = 1;
  old.manager.curFrameCount = 111;  // 11 frames old: dropped before matching
  old.manager.GameKeyBoard(std::vector<std::uint32_t>{});
  EXPECT_EQ(old.Red().gameObjPropery.sNextActName, "");
  EXPECT_TRUE(old.manager.dicKey.at(1).empty());
}

TEST_F(Matcher, TheAgeOfAnEdgeIsSummedInThirtyTwoBits) {
  // stamp + KEYBOARD_RECORD is unsigned 32-bit like the stamp: within 10 of 2^32 the sum wraps to
  // a small number, so such an edge is already too old at the next batch and never starts a move.
  struct Case {
    std::uint32_t stamp, now;
    bool young;
  };
  const Case cases[] = {
      {0xFFFFFFF5u, 100, true},  // the sum is 0xFFFFFFFF, below no frame count
      {0xFFFFFFF6u, 1, false},   // the sum wraps to 0, below every frame count
      {0xFFFFFFFFu, 9, true},    // 9 is not below 9
      {0xFFFFFFFFu, 10, false},  // 9 is below 10
  };
  for (const Case& c : cases) {
    SampleBattle s;
    s.Step();
    s.Red().gameObjFrameData.goon = 0;  // the press arrives while no move may start
    s.manager.GameKeyBoard(std::vector<std::uint32_t>{1, c.stamp, Press(kJ)});
    ASSERT_EQ(s.Red().gameObjPropery.sNextActName, "");
    s.Red().gameObjFrameData.goon = 1;
    s.manager.curFrameCount = c.now;
    s.manager.GameKeyBoard(std::vector<std::uint32_t>{});  // matched again only while young
    EXPECT_EQ(s.Red().gameObjPropery.sNextActName == "a1", c.young) << "stamp " << c.stamp << " at " << c.now;
  }
}

TEST_F(Matcher, TheLaterRowWinsAcrossKeys) {
  // j and k pressed together: a1 (row 0), hard_attack (row 10) and r1 (row 16, needs a full bar).
  GameObjPropery& red = b.Red().gameObjPropery;
  red.power = 1000;
  EXPECT_EQ(Red({{100, Press(kJ) | Press(kK)}}), "r1");
  SampleBattle poor;
  poor.Step();
  poor.manager.GameKeyBoard(std::vector<std::uint32_t>{1, 100, Press(kJ) | Press(kK)});
  EXPECT_EQ(poor.Red().gameObjPropery.sNextActName, "hard_attack");
}

TEST_F(Matcher, HistoriesAreTrimmed) {
  // Without a match the history keeps its newest 4 pairs.
  b.Red().gameObjFrameData.goon = 0;
  for (std::uint32_t i = 0; i < 6; ++i) {
    b.manager.curFrameCount = 100 + i;
    b.manager.GameKeyBoard(std::vector<std::uint32_t>{1, 100 + i, i % 2 ? Release(kL) : Press(kL)});
  }
  EXPECT_EQ(b.manager.dicKey.at(1).size(), 8u);
  EXPECT_EQ(b.manager.dicKey.at(1).front(), 102u);
}

TEST(MatcherJudge, CancelLevels) {
  struct Case {
    int level, row;
    bool hit, blood, allowed;
  };
  const Case cases[] = {
      {0, 0, false, false, false},   {10, 10, false, false, false}, {5, 5, false, false, true},
      {5, 4, false, false, false},   {15, 15, false, false, true},  {15, 5, true, false, false},
      {15, 5, true, true, true},     {25, 25, false, false, true},  {25, 5, true, false, true},
      {1205, 5, false, false, true}, {1205, 2, false, false, false}, {1205, 2, true, true, true},
  };
  for (const Case& c : cases) {
    bool allowed = KeyAnimate::GoonOn(c.level / 100, c.row, c.hit, c.blood) ||
                   KeyAnimate::GoonOn(c.level % 100, c.row, c.hit, c.blood);
    EXPECT_EQ(allowed, c.allowed) << c.level << " " << c.row;
  }
}

TEST(MatcherJudge, Checks) {
  SampleBattle b;
  b.Step();
  GameObjData& red = b.Red();
  const RoleJsonData& data = *red.roleJsonData;
  MeChineStateItem row = data.lsMechine.at(0);  // a1 on j, from allAct acts, cancel power 1
  auto judge = [&](const MeChineStateItem& r) {
    return KeyAnimate::JudgeCanChangeAni(r, red, b.Objects(), true, false, red.gameObjFrameData.goon);
  };
  EXPECT_TRUE(judge(row));
  row.energy = 2;
  red.gameObjPropery.energy = 199;
  EXPECT_FALSE(judge(row));
  red.gameObjPropery.energy = 200;
  EXPECT_TRUE(judge(row));
  row.inAir = 1;
  EXPECT_FALSE(judge(row));
  row.inAir = 2;
  EXPECT_TRUE(judge(row));
  row.sAct = "stand";  // the act playing now
  EXPECT_FALSE(judge(row));
  row.sAct = "a1";

  row.lsCdtFun = {"Need"};
  row.lsCdtArgs = std::vector<std::vector<std::string>>{{"power", "50"}};
  red.gameObjPropery.maxpower = 100;
  red.gameObjPropery.power = 49;
  EXPECT_FALSE(judge(row));
  red.gameObjPropery.power = 50;
  EXPECT_TRUE(judge(row));
  row.lsCdtArgs->clear();
  EXPECT_NE(ErrorOf([&] { judge(row); }).find("no argument group"), std::string::npos);

  row.lsCdtFun = {"Was"};
  row.lsCdtArgs = std::vector<std::vector<std::string>>{{"x"}};
  EXPECT_FALSE(judge(row));
  row.lsCdtFun = {"WallDistance"};
  row.lsCdtArgs = std::vector<std::vector<std::string>>{{"30"}};
  EXPECT_FALSE(judge(row));
  red.gameObjPropery.pos.x = 250000 - 2500;
  EXPECT_TRUE(judge(row));  // 2500 < 3000
  row.lsCdtArgs = std::vector<std::vector<std::string>>{{"far"}};
  EXPECT_NE(ErrorOf([&] { judge(row); }).find("\"far\""), std::string::npos);
  row.lsCdtFun = {"NoSuchCondition"};
  EXPECT_TRUE(judge(row));

  // Act sets: OnlyAct allows exactly from the set, SubAct never from it.
  row.lsCdtFun.clear();
  row.actType = MechineAct::OnlyAct;
  row.dicAct.emplace();
  row.dicAct->insert("a2");
  row.dicAct->insert("stand");
  EXPECT_TRUE(KeyAnimate::JudgeCanChangeAni(row, red, b.Objects(), false, false, 1));
  row.actType = MechineAct::SubAct;
  EXPECT_FALSE(KeyAnimate::JudgeCanChangeAni(row, red, b.Objects(), true, false, 1));
  row.actType = MechineAct::HitBackAct;
  EXPECT_TRUE(KeyAnimate::JudgeCanChangeAni(row, red, b.Objects(), false, true, 1));
  row.actType = MechineAct(9);
  EXPECT_FALSE(KeyAnimate::JudgeCanChangeAni(row, red, b.Objects(), true, true, 1));
  row.actType = MechineAct::AddAct;
  row.dicAct.reset();
  EXPECT_NE(ErrorOf([&] { judge(row); }).find("Actls"), std::string::npos);
}

TEST(MatcherJudge, AMoveStartedChargesItsCosts) {
  SampleBattle b;
  b.Step();
  GameObjData& red = b.Red();
  // Keep as the data expects: a "Need" power condition adds its share (the sign of the cost).
  auto& rows = const_cast<RoleJsonData&>(*red.roleJsonData).lsMechine;
  MeChineStateItem saved = rows.at(0);
  rows.at(0).lsCdtFun = {"Need"};
  rows.at(0).lsCdtArgs = std::vector<std::vector<std::string>>{{"power", "50"}};
  rows.at(0).energy = 1;
  red.gameObjPropery.maxpower = 1000;
  red.gameObjPropery.power = 600;
  red.gameObjPropery.energy = 150;
  b.manager.GameKeyBoard(std::vector<std::uint32_t>{1, 1, Press(kJ)});
  rows.at(0) = saved;
  EXPECT_EQ(red.gameObjPropery.sNextActName, "a1");
  EXPECT_EQ(red.gameObjPropery.power, 600 + 500);
  EXPECT_EQ(red.gameObjPropery.energy, 50);
}

TEST(MatcherJudge, ReleaseRowsAndTheOwnThrows) {
  SampleBattle b;
  b.Step();
  GameObjData& red = b.Red();
  MeChineStateItem row = red.roleJsonData->lsMechine.at(0);
  row.iFun = KeyFun::Up;
  row.lsKey = {kU};
  auto& groups = const_cast<RoleJsonData&>(*red.roleJsonData).dicMechine;
  groups[kU].push_back(&row);
  EXPECT_EQ(KeyAnimate::NextAnimateKeyIndex(Press(kU), kU, 3, 5, b.Logic(), red, b.Objects()), -1);
  EXPECT_EQ(KeyAnimate::NextAnimateKeyIndex(Release(kU), kU, 2, 5, b.Logic(), red, b.Objects()), row.index);
  groups[kU].pop_back();
  // A role whose own fireball flies cannot start an act of the fireball's name.
  row = red.roleJsonData->lsMechine.at(15);
  ASSERT_EQ(row.sAct, "fireball");
  row.lsCdtFun.clear();
  EXPECT_TRUE(KeyAnimate::JudgeCanChangeAni(row, red, b.Objects(), true, false, 1));
  b.Logic().AddThrow(1, "101_fireball", "fireball", RoleType::RoleTypeLeft, GamePos(60000, 9000, 0), false, false,
                     true, false, false);
  b.Step();
  EXPECT_FALSE(KeyAnimate::JudgeCanChangeAni(row, red, b.Objects(), true, false, 1));
}

}  // namespace
}  // namespace Game
