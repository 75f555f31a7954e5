// The avatar scene's steps and the AR display's scale and placement gate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/scenes/ARDisplay.h"
#include "platform/scenes/AvatarSteps.h"

namespace {

using namespace Pax;

TEST(AvatarSteps, StickOverridesKeysAndTheDeadZoneCuts) {
  struct Case {
    float keyH, stickX, h;
  };
  const Case cases[] = {{0.2f, 30, 0.3f}, {0.2f, 5, 0.2f}, {0.05f, 5, 0}, {-0.5f, 30, -0.5f}, {0, -100, -1}};
  for (const Case& c : cases) {
    Avatar::Axes a = Avatar::ShapeInput(c.keyH, 0, c.stickX, 0, 100);
    EXPECT_FLOAT_EQ(a.h, c.h) << c.keyH << " " << c.stickX;
  }
  EXPECT_FLOAT_EQ(Avatar::ShapeInput(0.3f, 0, 0, 0, 0).h, 0.3f);  // no stick radius: no division
}

TEST(AvatarSteps, DiagonalIsNoFasterAndFactorsMultiply) {
  Engine::Vector3 m = Avatar::Motion({1, 1}, 24, false, false);
  EXPECT_NEAR(std::sqrt(m.x * m.x + m.z * m.z), 24, 1e-4);
  m = Avatar::Motion({0.5f, 0.5f}, 24, false, false);
  EXPECT_FLOAT_EQ(m.x, 12);
  m = Avatar::Motion({1, 0}, 24, true, true);
  EXPECT_FLOAT_EQ(m.x, 24 * 0.6f * 0.5f);
}

TEST(AvatarSteps, GroundStateChairWalkAndPositionText) {
  EXPECT_EQ(Avatar::GroundState(true, 2, true, false, {1, 0}), "sitDown01Keep");
  EXPECT_EQ(Avatar::GroundState(false, 2, true, false, {}), "dance");
  EXPECT_EQ(Avatar::GroundState(false, 0, false, false, {1, 0}), "");
  EXPECT_EQ(Avatar::GroundState(false, 0, true, false, {}), "Take 001");
  EXPECT_EQ(Avatar::GroundState(false, 0, true, true, {}), "swimStand");
  EXPECT_EQ(Avatar::GroundState(false, 0, true, false, {0.6f, 0}), "run");
  EXPECT_EQ(Avatar::GroundState(false, 0, true, true, {0.3f, 0}), "swim03");
  bool shown = false;
  EXPECT_EQ(Avatar::NearChair({{100, 0, 0}, {1, 0, 1}, {50, 0, 0}}, {}, true, shown), 1);
  EXPECT_TRUE(shown);  // the far chair hid it, the near one showed it and ended the walk
  EXPECT_EQ(Avatar::NearChair({{1, 0, 1}, {100, 0, 0}}, {}, false, shown), -1);
  EXPECT_FALSE(shown);
  EXPECT_EQ(Avatar::PositionText(-2.5f, 3.5f), "当前坐标：-2    4");
  EXPECT_EQ(Avatar::PositionText(-0.4f, 2.5f), "当前坐标：0    2");
  EXPECT_EQ(Avatar::PositionText(1e30f, 0).rfind("当前坐标：1000000", 0), 0u);
}

TEST(ARDisplay, ScaleAndRateStayTogetherAndClamped) {
  AR::DisplayScale d;
  d.SetRate(0);
  EXPECT_FLOAT_EQ(d.Scale(), 0.05f);
  d.SetScale(1);
  EXPECT_FLOAT_EQ(d.Rate(), 1);
  d.PlaceAt(3);
  EXPECT_FLOAT_EQ(d.Scale(), 0.6f);
  d.PlaceAt(10);
  EXPECT_FLOAT_EQ(d.Scale(), 1);
  d.SetScale(0.5f);
  for (int i = 0; i < 10; ++i) d.Step(1);
  EXPECT_NEAR(d.Scale(), 0.5 * std::pow(1.03, 10), 1e-4);
  for (int i = 0; i < 200; ++i) d.Step(1);
  EXPECT_FLOAT_EQ(d.Scale(), 1);
  for (int i = 0; i < 400; ++i) d.Step(-1);
  EXPECT_FLOAT_EQ(d.Scale(), 0.05f);
  EXPECT_FLOAT_EQ(d.DepthStep(1), 0.01f);  // 0.05 * 0.08 is below the 0.01 floor
  d.SetScale(1);
  EXPECT_FLOAT_EQ(d.DepthStep(-1), -0.07f);
}

TEST(ARDisplay, TapPlacesOnlyAfterHalfASecondOfHitsAndNotOnUI) {
  struct {
    bool isHit = false;
    float time = 0;
    bool Frame(bool hitNow, float frameTime, bool touching, bool touchEnded, bool touchOnUI) {
      return AR::PlacementDue(isHit, time, hitNow, frameTime, touching, touchEnded, touchOnUI);
    }
  } g;
  EXPECT_FALSE(g.Frame(false, 0.1f, true, true, false));  // no plane yet: time does not run
  EXPECT_FLOAT_EQ(g.time, 0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(g.Frame(true, 0.1f, true, true, false)) << i;  // 0.4 s
  EXPECT_FALSE(g.Frame(false, 0.1f, true, true, false));  // 0.5 s: not past it
  EXPECT_FALSE(g.Frame(false, 0.1f, true, true, true));   // began on a UI element
  EXPECT_FALSE(g.Frame(false, 0.1f, true, false, false)); // still held
  EXPECT_TRUE(g.Frame(false, 0.1f, true, true, false));
  EXPECT_FALSE(g.isHit);
}

}  // namespace
