// The screen-edge arrow: where it sits and where it points for targets around the screen.
#include <cmath>

#include "engine/Quaternion.h"
#include "engine/ui/tests/UITest.h"
#include "ui/controls/KScreenEdgeArrowDirection.h"

namespace UITests {
namespace {

using Pax::KScreenEdgeArrowDirection;

TEST(EdgeArrow, PlacesAndTurnsTheArrow) {
  struct Case {
    float sx, sy, sz;
    bool shown;
    float x, y, angle;
  };
  const float W = 1280, H = 720, h = 20;
  const Case cases[] = {
      {640, 360, 10, false, 0, 0, 0},     // on screen
      {1400, 360, 10, true, W, 360, 0},   // right, mid height
      {1400, 900, 10, true, W, H, 45},    // beyond the top-right corner
      {100, -50, 10, true, 100, 0, -90},  // below: along the bottom edge
      {5, -50, 10, true, h, 0, -90},      // near the left: inset by h
      {-10, 715, 10, true, 0, H - h, 180},
      {-10, -10, 10, true, 0, 0, -135},
      {640, 1000, 10, true, 640, H, 90},
      // Behind the camera: mirrored through the centre, so a point up-right points down-left.
      {1400, 900, -10, true, 0, 0, -135},
      {700, 360, -10, true, 0, 360, 180},  // inside once mirrored: pushed out to the left edge
  };
  for (const Case& c : cases) {
    float x = -1, y = -1, angle = -1;
    bool shown = KScreenEdgeArrowDirection::Place(c.sx, c.sy, c.sz, W, H, h, x, y, angle);
    ASSERT_EQ(shown, c.shown) << c.sx << "," << c.sy;
    if (!shown) continue;
    EXPECT_FLOAT_EQ(x, c.x) << c.sx << "," << c.sy;
    EXPECT_FLOAT_EQ(y, c.y) << c.sx << "," << c.sy;
    EXPECT_FLOAT_EQ(angle, c.angle) << c.sx << "," << c.sy;
  }
  // A screen lower than the arrow: the middle of the edge, never a reversed clamp.
  float x = 0, y = 0, angle = 0;
  ASSERT_TRUE(KScreenEdgeArrowDirection::Place(2000, 10, 1, 100, 30, 20, x, y, angle));
  EXPECT_FLOAT_EQ(y, 15);
}

class EdgeArrowTest : public UITest {};

TEST_F(EdgeArrowTest, FollowsATargetThroughTheUICamera) {
  Engine::SceneObject& root = runtime_.CreateObject("UIRoot");
  Engine::SceneObject& camObject = runtime_.CreateObject("UICamera");
  camObject.SetParent(&root);
  auto& cam = camObject.AddComponent<UICamera>();
  cam.orthographicSize = 360;  // a world unit a pixel, the centre at the origin
  Engine::SceneObject& target = runtime_.CreateObject("Target");
  Engine::SceneObject& arrow = Ui("Arrow", nullptr, {}, {40, 40});
  auto& edge = runtime_.CreateObject("Edge").AddComponent<KScreenEdgeArrowDirection>();
  edge.directionTarget = target;
  edge.directionTargetArrow = arrow;
  target.SetPosition({700, 0, 10});  // right of the screen, mid height
  Frame();
  ASSERT_TRUE(arrow.ActiveSelf());
  Engine::Vector3 screen = cam.WorldToScreenPoint(arrow.Position());
  EXPECT_NEAR(screen.x, 1280, 1e-3);
  EXPECT_NEAR(screen.y, 360, 1e-3);
  EXPECT_NEAR(arrow.Rotation().z, Engine::Quaternion::Euler(0, 0, 0).z, 1e-6);
  target.SetPosition({0, 0, 10});
  Frame();
  EXPECT_FALSE(arrow.ActiveSelf());
  target.SetPosition({700, 0, 10});
  Frame();
  edge.SetEnabled(false);
  EXPECT_FALSE(arrow.ActiveSelf());
}

}  // namespace
}  // namespace UITests
