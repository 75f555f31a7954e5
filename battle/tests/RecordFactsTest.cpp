// The sample records replayed and checked at chosen logic frames against values worked out by
// hand from the sample data, independently of their golden traces: the frame a hit lands, what
// it takes and gives, where a slide or a carry ends, and how and when the battle ends.
//
// What every record shares. Red (hero 1001, role 101, id 1) starts at x 101000 facing right,
// blue (1002, role 102, id 2) at 149000 facing left; key frame F is applied just before logic
// frame 2F. A forward press applied before frame 2 asks for move_forward in that frame, so the
// walk moves from frame 3: red 500 a frame, blue 450. Releases applied before frame 38 end the
// walk after that frame: red stands at 119000, blue at 132800. Bodies are 9000 wide, so a
// body spans x - 4500 .. x + 4500 and 0 .. 22000 in height.
// a1 (both roles) starts in the frame its j press is applied before; its hit box, 2000 .. 10000
// ahead and 12000 .. 16000 high, exists from its frame 4. Row a1_0: hurt 500, defensehurt 50,
// hitpower 50, stpFm 2 (5 x 2 = 10 frames of hit-stop for both), hitX -5000. A victim gains
// beHitPower 10 + dmgPower 1 x damage in power; after a first-segment hit its damage coefficient
// becomes comboReduce 300 x 100 / (300 + hurt sum), the hurt sum growing by damage + 1. A
// clean ground hit slides the victim with the decay curve from -(5000 x 15 / 100) = -750
// (85 % a frame, truncating): 637, 541, 459, 390, 331, 281, 238, 202, 171, 145, 123, 104, 88,
// 74, 62, 52, 44, then 0.
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Game {
namespace {

using namespace testing;

enum Who : int { kRed = 0, kBlue = 1, kThrown = 2 };
enum class Field { Life, Power, X, Y, Stop, Combo, Act, Next, HeldBy, Objects, Result };

struct Fact {
  const char* record;
  std::uint32_t frame;  // the logic frame after which the value holds
  Who who;              // index in the object list (Objects and Result ignore it)
  Field field;
  std::variant<int, const char*> value;
};

using enum Field;

const Fact kFacts[] = {
    // knockout: blue starts at 400 life.
    {"knockout", 43, kBlue, Life, 400},           // a1 (from frame 40) has no hit box before its frame 4
    {"knockout", 44, kBlue, Life, -100},          // 400 - 500, and cankill 1 lets it below 0
    {"knockout", 44, kBlue, Power, 510},          // 10 + 500
    {"knockout", 44, kRed, Power, 50},            // hitpower 50 x coefficient 100 / 100
    {"knockout", 44, kRed, Stop, 10},             // stpFm 2: both freeze for 10 frames
    {"knockout", 44, kBlue, Stop, 10},
    {"knockout", 44, kBlue, Next, "hit_fly1"},    // a finishing ground hit always launches
    {"knockout", 44, kBlue, Result, GameResultState::LeftWin},

    // walkin_jab: the same jab on blue at full life, then blue walks in and jabs back.
    {"walkin_jab", 44, kBlue, Life, 10500},
    {"walkin_jab", 44, kBlue, Power, 510},
    {"walkin_jab", 44, kBlue, Next, "hit_mid1"},  // hit position MidDown on a standing body
    {"walkin_jab", 54, kBlue, X, 132800},         // frozen in hit-stop for frames 45 .. 54
    // Stun 3 (the slide stays above 500 for three steps): hit_mid1 from frame 55, hit_mid1_re
    // from 58 for 6 frames, stand from 64; the slide runs frames 55 .. 63: 637 + ... + 171.
    {"walkin_jab", 63, kBlue, X, 132800 + 3250},
    {"walkin_jab", 63, kBlue, Combo, 0},          // the recovery's end with stand pending clears it
    // Its press applied before 68 asks for move_forward there; it walks frames 69 .. 76.
    {"walkin_jab", 76, kBlue, X, 136050 - 8 * 450},
    {"walkin_jab", 83, kRed, Life, 10000},
    // Its a1 from frame 80 lands at 84: mirrored, the box spans x - 10000 .. x - 2000, which
    // reaches red's body (114500 .. 123500) from 132450.
    {"walkin_jab", 84, kRed, Life, 9500},
    {"walkin_jab", 84, kRed, Power, 50 + 510},
    {"walkin_jab", 84, kBlue, Power, 510 + 50},
    {"walkin_jab", 84, kRed, Next, "hit_mid1"},

    // guard: blue (100 life) holds back, away from red, from frame 40 while red's a1 runs.
    {"guard", 40, kBlue, Next, "sd"},             // the guard reaction replaces move_backward
    {"guard", 44, kBlue, Act, "sding"},           // sd's frame 2 goes to sding
    {"guard", 44, kBlue, Life, 50},               // Defence guards: 100 - defensehurt 50
    {"guard", 44, kBlue, Power, 60},              // 10 + 50 x 1
    {"guard", 44, kRed, Power, 50},
    {"guard", 44, kBlue, Combo, 0},               // a guard counts no combo
    {"guard", 44, kBlue, Next, "sd_hit"},
    // The guard push starts the same slide; sd_hit (stun 3 + 12) holds until frame 69, and
    // the slide is over by frame 72: 3250 + 145 + ... + 44 = 3942.
    {"guard", 72, kBlue, X, 132800 + 3942},
    {"guard", 76, kBlue, Act, "stand"},           // sd_hit_re from 70, 6 frames, then stand
    {"guard", 88, kRed, X, 119000 + 8 * 500},     // walking frames 81 .. 88
    // Back held again from 100: guarding in sding by 104, where a1 (from 100) reaches it:
    // box 125000 .. 133000 against 132242 .. 141242. 50 - 50 leaves exactly 0, and that kills:
    // the guard does not hold and the victim is launched.
    {"guard", 103, kBlue, Life, 50},
    {"guard", 104, kBlue, Act, "sding"},
    {"guard", 104, kBlue, Life, 0},
    {"guard", 104, kBlue, Power, 60 + 60},
    {"guard", 104, kRed, Power, 50 + 50},
    {"guard", 104, kBlue, Next, "hit_fly1"},
    {"guard", 104, kBlue, Result, GameResultState::LeftWin},

    // fireball: s, s released with d pressed, j with d released: the s,d,j row within 15 frames.
    {"fireball", 6, kRed, Act, "fireball"},       // from crouch_end, which is in allAct
    {"fireball", 13, kRed, Objects, 2},
    // Its frame 8 spawns at (8000, 12000) ahead, the given point being the centre: y 12000 - 3000.
    {"fireball", 14, kRed, Objects, 3},
    {"fireball", 14, kThrown, X, 109000},
    {"fireball", 14, kThrown, Y, 9000},
    // From frame 15 it flies 1200 a frame: at frame 14 + k its box ends at 112000 + 1200 k,
    // which first reaches blue's body edge 144500 at k = 28.
    {"fireball", 41, kBlue, Life, 1200},
    {"fireball", 42, kThrown, X, 109000 + 28 * 1200},
    {"fireball", 42, kBlue, Life, 600},           // move_0: hurt 600
    {"fireball", 42, kBlue, Power, 610},
    {"fireball", 42, kRed, Power, 50},            // the thrower gets the hitpower
    {"fireball", 42, kThrown, Next, "hit_enemy"}, // its follow-up "hit_enemy,hit_enemy" after blood
    {"fireball", 42, kBlue, Next, "hit_mid1"},
    // The second s,d,j at 40 .. 44 finds the first fireball still flying ("NoThrow"); the j
    // press then starts the row below it, a1 from crouch_end.
    {"fireball", 44, kRed, Act, "a1"},
    {"fireball", 44, kRed, Objects, 3},
    // Both frozen 10 frames. At 53 blue slides (stun 0: hit_mid1_re from 54, stand from 59) by
    // 450 x 85 % steps: 382, 324, 275, 233, 198, 168. The fireball, now in hit_enemy with no
    // move, does not move away from blue, so its airborne body overlapping blue's by 1100 pushes
    // both by 1100 / 4; the next frame the overlap is 168, then none.
    {"fireball", 53, kBlue, X, 149000 + 382 + 275},
    {"fireball", 53, kThrown, X, 142600 - 275},
    {"fireball", 54, kBlue, X, 149657 + 324 + 42},
    {"fireball", 59, kBlue, X, 150023 + 275 + 233 + 198 + 168},
    // Its frame 9 removes it at the end of 62.
    {"fireball", 61, kRed, Objects, 3},
    {"fireball", 62, kRed, Objects, 2},
    // The third sequence (120 .. 124) starts a fireball at 124 that spawns at 132; with blue's
    // body now from 146397 its box first reaches it at k = 29 (frame 161).
    {"fireball", 124, kRed, Act, "fireball"},
    {"fireball", 132, kRed, Objects, 3},
    {"fireball", 160, kBlue, Life, 600},
    {"fireball", 161, kBlue, Life, 0},            // the combo was cleared: full 600 again
    {"fireball", 161, kBlue, Power, 610 + 610},
    {"fireball", 161, kRed, Power, 50 + 50},

    // grab: red walks until u is pressed with d held (applied before 74): the d,u row with
    // NearThrow, the bodies 149000 - 136500 - 9000 = 3500 apart (at most 4000).
    {"grab", 74, kRed, Act, "grab"},
    {"grab", 74, kRed, X, 136500},                // the walk ended in frame 73
    {"grab", 76, kBlue, Life, 11000},
    // grab's frame 3 (logic 77): its box 138500 .. 144500 touches blue's body edge, which counts.
    {"grab", 77, kBlue, Life, 9800},              // grab_0: hurt 1200, unguardable
    {"grab", 77, kBlue, Power, 1210},
    {"grab", 77, kRed, Power, 100},
    {"grab", 77, kBlue, Stop, 0},                 // stpFm 0: no hit-stop
    {"grab", 77, kRed, Next, "grab_throw"},       // its follow-up after drawing blood
    {"grab", 77, kBlue, Next, "utk"},             // the grab takes hold: grab_throw is in the follow-up text
    {"grab", 77, kBlue, HeldBy, 1},
    // Carried so that its held point (0, 11000) of utk meets red's (6000, 11000) ahead.
    {"grab", 78, kBlue, Act, "utk"},
    {"grab", 78, kBlue, X, 136500 + 6000},
    {"grab", 78, kBlue, Y, 0},

    // combo: a1 as in knockout on blue at 1259 life, then a2.
    {"combo", 44, kBlue, Life, 759},
    {"combo", 44, kBlue, Combo, 1},
    // The j press applied before 56 meets a1's frame 5 (cancel level 0); matched again before
    // 58, a1's frame 7 holds level 5 and a2 (only from a1) starts.
    {"combo", 57, kRed, Act, "a1"},
    {"combo", 58, kRed, Act, "a2"},
    // a2's box (2000 .. 12000 ahead, from its frame 5 at logic 63) reaches blue after red's
    // 270 + 240 + 210 + 180 + 150 + 120 forward: 122170 .. 132170 against 131550 .. 140550.
    // Blue is still in the combo: coefficient 300 x 100 / 801 = 37.
    {"combo", 62, kBlue, Life, 759},
    {"combo", 63, kBlue, Life, 759 - 700 * 37 / 100},
    {"combo", 63, kRed, Power, 50 + 60 * 37 / 100},
    {"combo", 63, kBlue, Power, 510 + 10 + 259},
    {"combo", 63, kBlue, Combo, 2},
    {"combo", 63, kBlue, Next, "hit_up1"},        // MidUp; it replaces the stand its recovery asked
    // Stun 7 from 79, hit_up1_re 86 .. 91, whose end with stand pending clears the combo.
    {"combo", 90, kBlue, Combo, 2},
    {"combo", 91, kBlue, Combo, 0},
    // Red walks 96 .. 114 and jabs from 116; at 120 a1 meets the cleared blue at full strength.
    {"combo", 119, kBlue, Life, 500},
    {"combo", 120, kBlue, Life, 0},
    {"combo", 120, kBlue, Power, 779 + 510},
    {"combo", 120, kRed, Power, 72 + 50},

    // timeup_life: no keys, nobody moves; at time-up 8000 / 10000 is 80 % and 9000 / 11000 81 %.
    {"timeup_life", 4198, kRed, Result, GameResultState::GAMEING},
    {"timeup_life", 4199, kRed, X, 101000},
    {"timeup_life", 4199, kBlue, X, 149000},
    {"timeup_life", 4199, kRed, Result, GameResultState::RightWin},

    // timeup_draw: 5000 / 10000 and 5500 / 11000 are 50 % each.
    {"timeup_draw", 4198, kRed, Result, GameResultState::GAMEING},
    {"timeup_draw", 4199, kBlue, Life, 5500},
    {"timeup_draw", 4199, kRed, Result, GameResultState::Drawgame},
};

struct End {
  const char* record;
  int result;
  std::uint32_t ef;  // the frame counter at the end: the last logic frame run, plus 1
};

const End kEnds[] = {
    {"walkin_jab", GameResultState::Drawgame, 4200},  // 9500 / 10000 and 10500 / 11000: 95 % each
    {"guard", GameResultState::LeftWin, 105},
    {"fireball", GameResultState::LeftWin, 162},
    {"grab", GameResultState::LeftWin, 4200},         // 100 % against 9800 / 11000 = 89 %
    {"combo", GameResultState::LeftWin, 121},
    {"knockout", GameResultState::LeftWin, 45},
    {"timeup_life", GameResultState::RightWin, 4200},
    {"timeup_draw", GameResultState::Drawgame, 4200},
};

std::string Describe(const Fact& f) {
  static const char* const names[] = {"life", "power", "x", "y", "hit-stop", "combo",
                                      "act", "pending act", "held by", "objects", "result"};
  return std::string(f.record) + " frame " + std::to_string(f.frame) + " object " + std::to_string(f.who) + " " +
         names[int(f.field)];
}

void Check(const Fact& f, const GameManager& m) {
  const GameData& data = *m.gameData;
  if (f.field == Objects) {
    EXPECT_EQ(int(data.lsGameObj.size()), std::get<int>(f.value)) << Describe(f);
    return;
  }
  if (f.field == Result) {
    EXPECT_EQ(data.resultState, std::get<int>(f.value)) << Describe(f);
    return;
  }
  ASSERT_LT(std::size_t(f.who), data.lsGameObj.size()) << Describe(f);
  const GameObjPropery& p = data.lsGameObj[std::size_t(f.who)]->gameObjPropery;
  switch (f.field) {
    case Act: EXPECT_EQ(p.sActName, std::get<const char*>(f.value)) << Describe(f); return;
    case Next: EXPECT_EQ(p.sNextActName, std::get<const char*>(f.value)) << Describe(f); return;
    case Life: EXPECT_EQ(p.life, std::get<int>(f.value)) << Describe(f); return;
    case Power: EXPECT_EQ(p.power, std::get<int>(f.value)) << Describe(f); return;
    case X: EXPECT_EQ(p.pos.x, std::get<int>(f.value)) << Describe(f); return;
    case Y: EXPECT_EQ(p.pos.y, std::get<int>(f.value)) << Describe(f); return;
    case Stop: EXPECT_EQ(p._stopFrame, std::get<int>(f.value)) << Describe(f); return;
    case Combo: EXPECT_EQ(int(p.comboCount), std::get<int>(f.value)) << Describe(f); return;
    case HeldBy: EXPECT_EQ(p.utkBeAtkRoleID, std::get<int>(f.value)) << Describe(f); return;
    default: FAIL() << Describe(f);
  }
}

TEST(Records, HandCheckedFrames) {
  LoadServerBattleData(SampleData());
  for (const End& end : kEnds) {
    std::string_view name = end.record;
    int checked = 0, expected = 0;
    for (const Fact& f : kFacts) expected += name == f.record;
    GameManager m;
    m.Init();
    m.framelogicEx.Add([&] {
      std::uint32_t frame = m.curFrameCount - 1;
      for (const Fact& f : kFacts) {
        if (name != f.record || f.frame != frame) continue;
        Check(f, m);
        ++checked;
      }
    });
    m.RunGameLogic(ReadFile(RecordPath(end.record)), -1, false);
    EXPECT_EQ(checked, expected) << name << ": a fact's frame was never run";
    EXPECT_EQ(m.gameData->resultState, end.result) << name;
    EXPECT_EQ(m.curFrameCount, end.ef) << name;
  }
}

}  // namespace
}  // namespace Game
