// Rect transforms: anchors, pivot, anchored position and size delta; corners; reparenting; screen
// points through a camera; bad numbers and deep trees.
#include <cmath>
#include <vector>

#include "engine/ui/UICamera.h"
#include "engine/ui/tests/UITest.h"

namespace UITests {
namespace {

using Engine::Vector3;

class RectTransformTest : public UITest {};

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsEdges) {
  auto& panel = Ui("Panel", nullptr, {0, 0}, {400, 200});
  auto& child = Ui("Child", &panel);
  RectTransform& rt = RectOf(child);
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({-20, -10});  // 10 and 5 in from each edge
  rt.SetAnchoredPosition({0, 0});
  EXPECT_EQ(rt.GetRect(), (Rect{-190, -95, 380, 190}));
  // A top-right corner child keeps its offset from that corner when the parent grows.
  auto& corner = Ui("Corner", &panel);
  RectTransform& c = RectOf(corner);
  c.SetAnchors({1, 1}, {1, 1});
  c.SetPivot({1, 1});
  c.SetSizeDelta({30, 30});
  c.SetAnchoredPosition({-5, -5});
  EXPECT_EQ(corner.LocalPosition(), (Vector3{195, 95, 0}));
  RectOf(panel).SetSizeDelta({600, 300});
  EXPECT_EQ(c.AnchoredPosition(), (Vector2{-5, -5}));
  EXPECT_EQ(corner.LocalPosition(), (Vector3{295, 145, 0}));
  EXPECT_EQ(rt.Size(), (Vector2{580, 290}));
}

TEST_F(RectTransformTest, WorldCornersAndPointsWithScale) {
  auto& panel = Ui("Panel", nullptr, {100, 50}, {200, 100});
  panel.SetLocalScale({2, 2, 1});
  RectOf(panel).SetPivot({0, 0});
  auto corners = RectOf(panel).WorldCorners();
  // The pivot (lower-left) sits at the canvas centre + (100, 50) in pixels.
  EXPECT_EQ(corners[0], (Vector3{740, 410, 0}));
  EXPECT_EQ(corners[1], (Vector3{740, 610, 0}));
  EXPECT_EQ(corners[2], (Vector3{1140, 610, 0}));
  EXPECT_EQ(corners[3], (Vector3{1140, 410, 0}));
  EXPECT_EQ(RectOf(panel).InverseTransformPoint({940, 510, 0}), (Vector3{100, 50, 0}));
  EXPECT_EQ(RectOf(panel).WorldScale(), (Vector3{2, 2, 1}));
  Vector2 local;
  ASSERT_TRUE(RectOf(panel).ScreenPointToLocalPoint({750, 420}, nullptr, local));
  EXPECT_EQ(local, (Vector2{5, 5}));
  EXPECT_TRUE(RectOf(panel).ContainsScreenPoint({1140, 610}, nullptr));
  EXPECT_FALSE(RectOf(panel).ContainsScreenPoint({1141, 610}, nullptr));
}

TEST_F(RectTransformTest, SetParentKeepsWorldPlacementAndSizeOrTheAnchoredValues) {
  auto& a = Ui("A", nullptr, {-200, 0}, {300, 300});
  auto& b = Ui("B", nullptr, {200, 0}, {100, 100});
  auto& child = Ui("Child", &a, {10, 20}, {50, 40});
  RectOf(child).SetAnchors({0, 0}, {1, 1});
  RectOf(child).SetSizeDelta({-250, -260});  // 50 x 40 inside A
  Vector3 world = child.Position();
  RectOf(child).SetParent(&b, true);
  EXPECT_EQ(child.Position(), world);
  EXPECT_EQ(RectOf(child).Size(), (Vector2{50, 40}));
  RectOf(child).SetParent(&a, false);
  EXPECT_EQ(RectOf(child).AnchoredPosition(), (Vector2{-390, 20}));
  // A cycle is refused by the scene object; the rect stays as it was.
  EXPECT_ANY_THROW(RectOf(a).SetParent(&child, true));
  EXPECT_EQ(a.Parent(), canvasObject_);
}

TEST_F(RectTransformTest, ScreenPointThroughACameraAndBack) {
  auto& camObject = runtime_.CreateObject("Camera");
  camObject.SetPosition({10, 0, -10});
  auto& camera = camObject.AddComponent<UICamera>();
  camera.orthographicSize = 3.6f;  // 100 pixels a unit on a 720-pixel screen
  auto& world = runtime_.CreateObject("World");
  RectTransform& rt = RectOf(world);
  rt.SetSizeDelta({2, 2});
  world.SetPosition({11, 1, 5});
  Vector2 screen = RectTransform::WorldToScreenPoint(&camera, world.Position());
  EXPECT_EQ(screen, (Vector2{740, 460}));
  Vector2 local;
  ASSERT_TRUE(rt.ScreenPointToLocalPoint({790, 410}, &camera, local));
  EXPECT_NEAR(local.x, 0.5f, 1e-5);
  EXPECT_NEAR(local.y, -0.5f, 1e-5);
  // A rect turned edge-on to the camera cannot be hit.
  world.SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  EXPECT_FALSE(rt.ScreenPointToLocalPoint({790, 410}, &camera, local));
}

TEST_F(RectTransformTest, BadNumbersNeverReachARect) {
  auto& o = Ui("O", nullptr);
  RectTransform& rt = RectOf(o);
  const float nan = std::nanf(""), inf = INFINITY;
  rt.SetSizeDelta({nan, inf});
  rt.SetAnchors({-3, nan}, {7, 0.5f});  // anchors outside 0..1 are kept; NaN is not
  rt.SetPivot({nan, -inf});
  rt.SetAnchoredPosition({nan, -inf});
  Rect r = rt.GetRect();
  for (float v : {r.x, r.y, r.width, r.height, o.LocalPosition().x, o.LocalPosition().y})
    EXPECT_TRUE(std::isfinite(v)) << v;
  EXPECT_EQ(rt.AnchorMin(), (Vector2{-3, 0}));
  rt.SetSizeDelta({-50, 0});  // a negative size is the caller's to keep
  EXPECT_EQ(rt.Size().x, -50 + 10 * 1280.0f);
}

TEST_F(RectTransformTest, TenThousandLevelsDeep) {
  // Every level a point-anchored rect one unit right of its parent, the deepest thousand then
  // stretched: rects are read and changed along the chain without recursion.
  Engine::SceneObject* parent = canvasObject_;
  std::vector<Engine::SceneObject*> chain;
  for (int i = 0; i < 10000; ++i) {
    chain.push_back(&runtime_.CreateObject("L"));
    RectTransform& rt = RectOf(*chain.back());
    rt.SetParent(parent, false);
    rt.SetAnchoredPosition({1, 0});
    parent = chain.back();
  }
  EXPECT_EQ(chain.back()->Position(), (Vector3{640 + 10000, 360, 0}));
  for (std::size_t i = 9000; i < chain.size(); ++i) {
    RectOf(*chain[i]).SetAnchors({0, 0}, {1, 1});  // keeps the anchored position
    RectOf(*chain[i]).SetSizeDelta({0, 0});
  }
  RectTransform& top = RectOf(*chain[8999]);
  EXPECT_EQ(RectOf(*chain.back()).Size(), (Vector2{100, 100}));
  top.SetSizeDelta({640, 360});
  EXPECT_EQ(RectOf(*chain.back()).Size(), (Vector2{640, 360}));
  EXPECT_EQ(RectOf(*chain.back()).AnchoredPosition(), (Vector2{1, 0}));
  EXPECT_EQ(chain.back()->Position(), (Vector3{640 + 10000, 360, 0}));
}

}  // namespace
}  // namespace UITests
