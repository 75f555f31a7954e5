// The battle's integer math and geometry: division, points, rectangles, fractions, trigonometry.
#include "battle/base/GameMath.h"
#include "battle/base/TrigTables.h"

#include <gtest/gtest.h>

#include <climits>

namespace Game {
namespace {

TEST(IntMath, DivisionTruncatesAndNeverTraps) {
  // The quotient -3.5 is cut toward zero to -3, and the remainder -1 fits it: -3 * 2 - 1 = -7.
  EXPECT_EQ(IntDiv(-7, 2), -3);
  EXPECT_EQ(IntDiv(7, -2), -3);
  EXPECT_EQ(IntDiv(5, 0), 0);
  // The true quotient, 2147483648, does not fit an int. The result wraps back to INT_MIN instead
  // of trapping, and the matching remainder is 0.
  EXPECT_EQ(IntDiv(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(IntDiv<std::int64_t>(LLONG_MIN, -1), LLONG_MIN);
  EXPECT_EQ(IntMod(-7, 2), -1);
  EXPECT_EQ(IntMod(7, 0), 0);
  EXPECT_EQ(IntMod(INT_MIN, -1), 0);
}

TEST(IntMath, AbsWrapsTheMinimumLikeNegation) {
  EXPECT_EQ(Abs(-5), 5);
  EXPECT_EQ(Abs(5), 5);
  // A caller cannot count on a result of 0 or more: the lowest value has no positive counterpart
  // and comes back negative.
  EXPECT_EQ(Abs(INT_MIN), INT_MIN);  // no trap, no undefined behaviour, as -x under -fwrapv
  EXPECT_EQ(Abs<std::int64_t>(LLONG_MIN + 1), LLONG_MAX);
  EXPECT_EQ(GameMath::Abs(INT_MIN + 1), INT_MAX);
}

TEST(GameRect, EdgesCountAndIntersectionIsNotChecked) {
  GameRect a(0, 0, 10, 10);
  // Rectangles that only touch at x = 10 do intersect, with an overlap of width 0.
  EXPECT_TRUE(a.intersectsRect(GameRect(10, 0, 5, 5)));
  EXPECT_TRUE(a.getIntersectsRect(GameRect(10, 0, 5, 5)).equals(GameRect(10, 0, 0, 5)));
  EXPECT_FALSE(a.intersectsRect(GameRect(11, 0, 5, 5)));
  // The overlap runs from the larger left edge, 20, to the smaller right edge, 10, hence the width
  // of -10. Ask intersectsRect first where a real overlap is needed.
  EXPECT_EQ(a.getIntersectsRect(GameRect(20, 0, 5, 5)).size.width, -10);
  EXPECT_TRUE(a.containsPoint(GamePos(10, 10, 0)));
  EXPECT_FALSE(a.containsPoint(GamePos(10, 11, 0)));
  EXPECT_EQ(GameRect(0, 0, 5, 1).getMidX(), 2);
  EXPECT_EQ(GameRect(0, 0, -5, 1).getMidX(), -2);
}

TEST(GamePos, ComponentArithmetic) {
  GamePos p;
  p.setPoint(4, 5, 6);
  EXPECT_EQ(p, GamePos(4, 5, 6));
  // Each component goes by the integer rules above: division by 0 gives 0, and -7 / 2 gives -3.
  EXPECT_EQ(GamePos(1, 2, 3) / 0, GamePos::zero);
  EXPECT_EQ(GamePos(-7, 7, 1) / 2, GamePos(-3, 3, 0));
  EXPECT_EQ(2 * GamePos(1, 2, 3) - GamePos(1, 1, 1), GamePos(1, 3, 5));
  EXPECT_EQ(GamePos(3, 4, 0).getLength(), 5);
  EXPECT_EQ(GamePos(INT_MAX, 0, 0) + GamePos(1, 0, 0), GamePos(INT_MIN, 0, 0));  // wraps
}

TEST(GameMath, SqrtIsTheFixedBisection) {
  // These are the results of the bisection, not exact roots: 4 gives 1, 9 gives 2 and 24 gives 5.
  // A more exact method would change battle results that build on them.
  const std::pair<int, int> cases[] = {{-5, 0},      {0, 0},      {1, 1},        {2, 1},         {4, 1},
                                       {9, 2},       {16, 4},     {24, 5},       {25, 5},        {100, 9},
                                       {2500, 50},   {10000, 99}, {400000, 632}, {1000000, 1000}, {2147483647, 46341}};
  for (auto [x, root] : cases) EXPECT_EQ(GameMath::Sqrt(x), root) << x;
}

TEST(GameMath, DivideRoundsHalfAwayFromZero) {
  // Unlike IntDiv, -7 / 2 = -3.5 becomes -4 here. A zero divisor still gives 0, and the lowest
  // value divided by -1 wraps.
  const std::tuple<std::int64_t, std::int64_t, std::int64_t> cases[] = {
      {-7, 2, -4}, {7, 2, 4}, {6, 4, 2}, {1, 0, 0}, {5, 2, 3}, {-5, 2, -3}, {7, -2, -4}, {LLONG_MIN, -1, LLONG_MIN}};
  for (auto [a, b, q] : cases) EXPECT_EQ(GameMath::Divide(a, b), q) << a << "/" << b;
}

TEST(GameMath, TablesHoldTheGeneratedValues) {
  // Values are scaled by 10000 and a full turn has 4096 steps, so one step gives 10000 * sin(2π /
  // 4096), about 15.3, stored as 15.
  EXPECT_EQ(SinCosLookupTable::sin_table[1], 15);
  EXPECT_EQ(SinCosLookupTable::sin_table[1024], 10000);
  EXPECT_EQ(SinCosLookupTable::cos_table[1024], 0);
  EXPECT_EQ(SinCosLookupTable::cos_table[0], 10000);
  EXPECT_EQ(SinCosLookupTable::sin_table[3072], -10000);
  // The index runs over cosines from -1 to 1, with 0 at 512; the angles are radians times 10000.
  EXPECT_EQ(AcosLookupTable::table[0], 31416);
  EXPECT_EQ(AcosLookupTable::table[512], 15708);
  EXPECT_EQ(AcosLookupTable::table[1024], 0);
  EXPECT_EQ(Atan2LookupTable::table[0], 0);
  EXPECT_EQ(Atan2LookupTable::table[128], 15708);  // y 1, x 0
  EXPECT_EQ(Atan2LookupTable::table[129], 7854);   // y 1, x 1
  // The table is square, with y choosing the row, so a row length that differs from the root would
  // read the wrong entries.
  EXPECT_EQ(Atan2LookupTable::DIM, GameMath::Sqrt(Atan2LookupTable::COUNT));
}

TEST(GameMath, TableTrigonometry) {
  // The angle is a fraction in radians: 15708 / 10000 is a quarter turn, step 1024. A negative
  // angle wraps to 4096 - 1024 = 3072, a full turn returns to 0, and a zero denominator gives 0.
  EXPECT_EQ(SinCosLookupTable::getIndex(15708, 10000), 1024);
  EXPECT_EQ(SinCosLookupTable::getIndex(-15708, 10000), 3072);
  EXPECT_EQ(SinCosLookupTable::getIndex(62832, 10000), 0);
  EXPECT_EQ(SinCosLookupTable::getIndex(1, 0), 0);

  EXPECT_EQ(GameMath::atan2(0, -5).nom, 31416);
  // The signs of both arguments choose the quadrant: -3, -3 is -135 degrees, or -2.3562 radians.
  EXPECT_EQ(GameMath::atan2(-3, -3).nom, -23562);
  EXPECT_EQ(GameMath::atan2(5, 0).nom, 15708);
  EXPECT_EQ(GameMath::atan2(-5, 0).nom, -15708);
  EXPECT_EQ(GameMath::atan2(0, 0).nom, 0);
  EXPECT_EQ(GameMath::atan2(0, 0).den, 10000);

  // A cosine of 2 lies out of range and is treated as 1, which gives the angle 0.
  EXPECT_EQ(GameMath::acos(2, 1).nom, 0);
  EXPECT_EQ(GameMath::acos(-1, 1).nom, 31416);
  EXPECT_EQ(GameMath::acos(0, 1).nom, 15708);

  VFactor s, c;
  GameMath::sincos(s, c, VFactor::pi);
  EXPECT_EQ(s.nom, 0);
  EXPECT_EQ(c.nom, -10000);
  EXPECT_EQ(GameMath::sin(15708, 10000).nom, 10000);
}

TEST(GameMath, MirrorsAndRotates) {
  // The mirrored rectangle starts at its old right edge, negated: -(10 + 20) = -30.
  EXPECT_EQ(GameMath::FlipXGameRect(GameRect(10, 5, 20, 30), true).origin.x, -30);
  // The mirrored x of -30 is added to the position: 100 - 30 = 70, and y is 50 + 5 = 55.
  EXPECT_TRUE(GameMath::FlipXLocalGameRect(GamePos(100, 50, 7), GameRect(10, 5, 20, 30), true)
                  .equals(GameRect({70, 55, 7}, {20, 30})));
  EXPECT_EQ(GameMath::LocalPos(GamePos(100, 0, 0), GamePos(8000, 12000, 1), true), GamePos(-7900, 12000, 1));
  EXPECT_EQ(GameMath::FlipXGamePos(GamePos(3, 4, 5), true), GamePos(-3, 4, 5));

  // Angles are in hundredths of a degree, so 9000 is a quarter turn.
  EXPECT_EQ(GameMath::rotatePoint(GamePos(100, 0, 0), GamePos::zero, 9000), GamePos(0, 100, 0));
  // The offset from the centre, (100, 0), turns to (-100, 0), and adding the centre gives x = -90.
  // The point's z of 5 is not carried over.
  EXPECT_EQ(GameMath::rotatePoint(GamePos(110, 20, 5), GamePos(10, 20, 0), 18000), GamePos(-90, 20, 0));
  // Scale -1 is 100; the held body hangs from the grab point by its offset.
  EXPECT_EQ(GameMath::RotatePos(GamePos(100, 200, 0), GamePos(10, 20, 0), 0, -1, false, 100), GamePos(90, 180, 0));
  // The flip reverses only the x offset: 100 + 10 = 110, while y stays 200 - 20 = 180.
  EXPECT_EQ(GameMath::RotatePos(GamePos(100, 200, 0), GamePos(10, 20, 0), 0, 100, true, 100), GamePos(110, 180, 0));
  // A scale of 50 halves the offset to (5, 10) before it is taken off.
  EXPECT_EQ(GameMath::RotatePos(GamePos(100, 200, 0), GamePos(10, 20, 0), 0, 50, false, 100), GamePos(95, 190, 0));
}

TEST(VFactor, OperationsStayUnreduced) {
  VFactor half(1, 2), third(1, 3);
  // 1/2 + 1/3 is (3 + 2) / 6. Numerators and denominators are never shortened here, so long chains
  // of operations make them grow.
  EXPECT_EQ((half + third).nom, 5);
  EXPECT_EQ((half + third).den, 6);
  EXPECT_EQ((half * third).den, 6);
  EXPECT_EQ((half / third).nom, 3);
  EXPECT_EQ((half / third).den, 2);
  EXPECT_EQ((half - std::int64_t(1)).nom, -1);
  EXPECT_EQ((half / std::int64_t(3)).den, 6);
  // Equality compares values and not members: 2 * 2 equals 1 * 4.
  EXPECT_TRUE(VFactor(2, 4) == half);
  EXPECT_TRUE(third < half);
  // Cross products alone would ask whether 1 * 2 < 1 * -2 and say no; the reversed test gives the
  // right answer for -0.5 < 0.5.
  EXPECT_TRUE(VFactor(1, -2) < half);   // denominators of opposite signs reverse the test
  EXPECT_TRUE(VFactor(-1, -2) > VFactor(-1, -3));  // both not positive: as they stand
  EXPECT_TRUE(VFactor(3, 2) > std::int64_t(1));
  EXPECT_TRUE(VFactor(3, -2) < std::int64_t(1));
  // integer() cuts 3.5 to 3 while roundInt() gives 4; a zero denominator yields 0 instead of a
  // trap.
  EXPECT_EQ(VFactor(7, 2).integer(), 3);
  EXPECT_EQ(VFactor(7, 2).roundInt(), 4);
  EXPECT_EQ(VFactor(7, 0).integer(), 0);
}

}  // namespace
}  // namespace Game
