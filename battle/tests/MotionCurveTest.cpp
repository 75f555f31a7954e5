// The motion curves: speed tokens, starting curves from texts and values, and their steps.
#include "battle/base/BattleError.h"
#include "battle/step/CreateInitMoveTypeFactory.h"
#include "battle/step/MotionCurves.h"
#include "battle/tests/BattleTestSupport.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace testing;
using Factory = CreateInitMoveTypeFactory;

// Each call changes the speed stored in o, so the list shows consecutive frames and a second call
// continues where the first stopped. MoveX gets a null battle here, so the helper suits only
// curves that work from the object alone.
std::vector<int> StepsX(GameObjPropery& o, int n) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(Factory::MoveX(nullptr, o));
  return values;
}

std::vector<int> StepsY(GameObjPropery& o, int n) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(Factory::MoveY(o));
  return values;
}

TEST(MotionCurves, XCurves) {
  GameObjPropery o;
  Factory::InitMoveXTypeAndFun("fx_a", o, 1000, 300, 100);
  // The friction comes off before the speed is returned: 1000 - 300 gives 700 first. The last 100
  // stops at 0 instead of turning into -200.
  EXPECT_EQ(StepsX(o, 5), (std::vector<int>{700, 400, 100, 0, 0}));
  Factory::InitMoveXTypeAndFun("fx_a", o, -250, 100, 100);
  // Friction works towards 0 from either side, so a negative speed rises.
  EXPECT_EQ(StepsX(o, 3), (std::vector<int>{-150, -50, 0}));
  Factory::InitMoveXTypeAndFun("fx_c", o, 1000, 85, 100);
  // Each step keeps 85 % in whole numbers, dropping the fraction: 850 x 85 / 100 = 722.5 becomes
  // 722.
  EXPECT_EQ(StepsX(o, 5), (std::vector<int>{850, 722, 613, 521, 442}));
  o._vX = 51;
  // 51 gives 43, but 43 does not go on to 36: a slow slide is cut to 0 so that it ends.
  EXPECT_EQ(StepsX(o, 2), (std::vector<int>{43, 0}));
  Factory::InitMoveXTypeAndFun("fx_b", o, 700, 0, 100);
  EXPECT_EQ(StepsX(o, 2), (std::vector<int>{0, 0}));
  // fx_b reports no movement yet leaves the stored speed untouched.
  EXPECT_EQ(o._vX, 700);
  Factory::InitMoveXTypeAndFun("unknown", o, 700, 0, 100);
  EXPECT_EQ(StepsX(o, 1), (std::vector<int>{0}));

  o._vX = 1000;
  Factory::InitMoveXTypeAndFun("fx_e", o, 800, 10, 90);
  EXPECT_EQ(o._vX, 1000);  // fx_e takes a speed only when it is faster
  // Speeds compare by size, not sign: 1200 beats 1000 although it points the other way.
  Factory::InitMoveXTypeAndFun("fx_e", o, -1200, 10, 90);
  EXPECT_EQ(o._vX, -1200);
  EXPECT_EQ(o._reduceX, 90);
}

TEST(MotionCurves, YCurves) {
  GameObjPropery o;
  Factory::InitMoveYTypeAndFun("fy_a", o, 1500, 120);
  EXPECT_EQ(StepsY(o, 2), (std::vector<int>{1380, 1260}));
  Factory::InitMoveYTypeAndFun("fy_b", o, 500, 50);
  // Each step takes off 120, not the 50 passed in. The last one would reach -220 but is held at
  // -150.
  EXPECT_EQ(StepsY(o, 6), (std::vector<int>{380, 260, 140, 20, -100, -150}));
  // Speed and deceleration, a duration in steps, then the second speed and deceleration.
  std::vector<std::string_view> args{"1000", "100", "2", "-200", "10"};
  Factory::InitMoveYTypeAndFun("fy_d", o, &args);
  // After two steps of the first pair the second takes over, already reduced on its first step:
  // -200 - 10 = -210.
  EXPECT_EQ(StepsY(o, 4), (std::vector<int>{900, 800, -210, -220}));
  Factory::InitMoveYTypeAndFun("fy_d", o, 300, 100);  // from values: no duration, switches to 0 at once
  EXPECT_EQ(StepsY(o, 2), (std::vector<int>{0, 0}));
  Factory::InitMoveYTypeAndFun("nothing", o, &args);
  EXPECT_EQ(o.sMoveYType, "nothing");
  // An unknown name is still stored, but with no step function, and MoveY then returns 0.
  EXPECT_EQ(o.moveY, nullptr);
  EXPECT_EQ(StepsY(o, 1), (std::vector<int>{0}));
}

TEST(MotionCurves, AJuggledObjectKeepsTheFirstPair) {
  std::vector<std::string_view> args{"800", "100", "300", "50"};
  GameObjPropery o;
  o.isActHit = true;
  o._vY = -500;
  // The same four arguments serve both cases: isActHit picks 800 and 100, otherwise 300 and 50
  // apply.
  Factory::InitMoveYTypeAndFun("fy_c", o, &args);
  EXPECT_EQ(o._vY, 800);
  o.isActHit = false;
  Factory::InitMoveYTypeAndFun("fy_c", o, &args);
  EXPECT_EQ(o._vY, 300);
  EXPECT_EQ(o._fY, 50);
}

TEST(MotionCurves, Tokens) {
  GameObjPropery o;
  o._vX = 200;
  o._vY = -80;
  o._fY = 33;
  o.gravity = 120;
  struct Case {
    const char* token;
    int x;
  };
  // Factors are percentages: 200 x 150 / 100 = 300, and 200 x 100 / 50 = 400. Dividing by 0 gives
  // 0, and an unknown operator leaves the speed as it was.
  const Case cases[] = {{"vx", 200},    {"vx*150", 300}, {"vx/0", 0},   {"vx/50", 400}, {"vx+7", 207},
                        {"vx-7", 193},  {"vx%3", 200},   {"-vx", -200}, {"-vx+50", 250}, {"-vx*x", 0},
                        {"12", 12},     {"-12", -12},    {"ab", 0},     {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(Factory::SpeedXValue(o, c.token), c.x) << c.token;
  EXPECT_EQ(Factory::SpeedYValue(o, "vy*50"), -40);
  EXPECT_EQ(Factory::SpeedYValue(o, "-vy"), 80);
  // Case matters: "g" reads the current _fY, "G" the object's gravity.
  EXPECT_EQ(Factory::AccYValue(o, "g"), 33);
  EXPECT_EQ(Factory::AccYValue(o, "G"), 120);
  EXPECT_EQ(Factory::AccYValue(o, "x"), 0);
}

TEST(MotionCurves, ArgumentErrors) {
  GameObjPropery o;
  std::vector<std::string_view> one{"1"};
  std::vector<std::string_view> badDuration{"1", "2", "two", "3", "4"};
  // ErrorOf returns the error's text, so a call that throws nothing fails the search too.
  EXPECT_NE(ErrorOf([&] { Factory::InitMoveXTypeAndFun("fx_a", o, &one); }).find("needs 2"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { Factory::InitMoveXTypeAndFun("fx_a", o, nullptr); }).find("fx_a"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { Factory::InitMoveYTypeAndFun("fy_a", o, &one); }).find("fy_a"), std::string::npos);
  // Unlike speeds, a duration that does not parse is an error, and the message quotes it.
  EXPECT_NE(ErrorOf([&] { Factory::InitMoveYTypeAndFun("fy_d", o, &badDuration); }).find("\"two\""), std::string::npos);
  std::vector<std::string_view> three{"vx", "x", "y"};
  o._vX = 5;
  Factory::InitMoveXTypeAndFun("fx_a", o, &three);  // numbers that do not parse count as 0
  // "vx" reads the speed set just above, so it stays 5.
  EXPECT_EQ(o._vX, 5);
  EXPECT_EQ(o._fX, 0);
  EXPECT_EQ(o._reduceX, 0);
}

TEST(MotionCurves, ToTheFarSideOfTheEnemy) {
  SampleBattle b;  // bodies 9000 wide
  GameObjPropery& red = b.Red().gameObjPropery;
  red.pos.x = 100000;
  b.Blue().gameObjPropery.pos.x = 110000;
  Factory::InitMoveXTypeAndFun("fx_toEnemy", red, 0, 0, 100);
  EXPECT_EQ(Factory::MoveX(&b.Data(), red), 19000);  // to 119000: half of both bodies past the enemy
  // MoveX only returns the distance, so the test moves red itself.
  red.pos.x += 19000;
  EXPECT_EQ(Factory::MoveX(&b.Data(), red), 0);
  // Near the stage wall it stops at the limit and the enemy gives way.
  red.pos.x = 225000;
  b.Blue().gameObjPropery.pos.x = 235000;
  EXPECT_EQ(Factory::MoveX(&b.Data(), red), 10000);  // to the limit 250000 - 6000 - 9000
  // The target was 244000, 9000 past the limit: blue (facing -x) moves 9000 back, towards -x.
  EXPECT_EQ(b.Blue().gameObjPropery._frameMoveX, 9000);
}

}  // namespace
}  // namespace Game
