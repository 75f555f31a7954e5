// The scene utility components.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/present/Renderer.h"
#include "engine/tests/EngineTest.h"
#include "view/utils/Followers.h"
#include "view/utils/GhostShadow.h"
#include "view/utils/RenderOrder.h"
#include "view/utils/SmallComponents.h"

namespace {

using namespace GameView;

// Exercises the scene components one by one: a test builds a few objects, attaches the component,
// steps frames and reads back transforms or renderer settings. Most of them act during a frame, so
// changes show after the next Frame call, while the scale memory and the callback relay act as
// soon as they are called.
class UtilitiesTest : public EngineTests::EngineTest {};

TEST_F(UtilitiesTest, FollowersStayWithinTheirDistanceAndCatchUpBeyondIt) {
  Engine::SceneObject& target = runtime_.CreateObject("target");
  Engine::SceneObject& a = runtime_.CreateObject("follow");
  Engine::SceneObject& b = runtime_.CreateObject("simple");
  // Both start inside the follow distance, at 3 and 4 units, so ten frames must leave them where
  // they are.
  a.SetPosition({3, 0, 0});
  b.SetPosition({0, 4, 0});
  a.AddComponent<Follow>().target = target;
  b.AddComponent<SimpleFollow>().target = target;
  Frame(10);
  EXPECT_EQ(a.Position(), (Engine::Vector3{3, 0, 0}));
  EXPECT_EQ(b.Position(), (Engine::Vector3{0, 4, 0}));
  target.SetPosition({20, 0, 0});
  Frame(1);
  // The step is 5 times the frame time of the remaining 20 units: 20 * 5 / 60 is about 1.67.
  EXPECT_NEAR(b.Position().x, 20 * 5 / 60.0f, 1e-4) << "a twelfth of the way at 60 frames a second";
  Frame(120);
  // The smoothed follower gets half a unit of slack, the simple one just rounding error.
  EXPECT_LE((a.Position() - target.Position()).Length(), 5.5f);
  EXPECT_LE((b.Position() - target.Position()).Length(), 5.0f + 1e-4f);
}

TEST_F(UtilitiesTest, AFrameOfNoTimeMovesNoFollowerAndMakesNoNaN) {
  Engine::SceneObject& target = runtime_.CreateObject("target");
  Engine::SceneObject& a = runtime_.CreateObject("follow");
  a.AddComponent<Follow>().target = target;
  Frame(1);
  target.SetPosition({20, 0, 0});
  // A time scale of 0 makes the frame time 0. A speed computed by dividing by it would be NaN and
  // spread into the position once time runs again, so the test also steps frames after restoring
  // the scale.
  runtime_.time().SetTimeScale(0);
  Frame(5);
  EXPECT_EQ(a.Position(), (Engine::Vector3{0, 0, 0}));
  runtime_.time().SetTimeScale(1);
  Frame(5);
  EXPECT_TRUE(std::isfinite(a.Position().x));
  SmoothFollowerObj s(0.5f);
  // Passing true jumps straight to the target, even with a time step of 0. The next call has no
  // time to move in and so stays at 1, 1, 1.
  s.Update({1, 1, 1}, 0, true);
  EXPECT_EQ(s.Update({5, 5, 5}, 0), (Engine::Vector3{1, 1, 1}));
}

TEST_F(UtilitiesTest, CameraMoveKeepsItsFirstOffset) {
  Engine::SceneObject& ball = runtime_.CreateObject("ball");
  Engine::SceneObject& cam = runtime_.CreateObject("cam");
  cam.SetPosition({0, 2, -5});
  cam.AddComponent<CameraMove>().bolltransform = ball;
  // The first frame, with the ball still at the origin, fixes the offset at (0, 2, -5). Moving the
  // ball before it would record a different one.
  Frame();
  ball.SetPosition({4, 0, 0});
  Frame();
  EXPECT_EQ(cam.Position(), (Engine::Vector3{4, 2, -5}));
}

TEST_F(UtilitiesTest, AMovingGhostShadowLeavesAfterimagesThatLiveTheirDuration) {
  Engine::SceneObject& body = runtime_.CreateObject("body");
  auto& skin = body.AddComponent<Engine::SkinnedMeshRenderer>();
  skin.material = std::make_shared<Engine::Material>(Engine::Material{"skin", 2000});
  skin.sharedMesh = std::make_shared<Engine::Mesh>(Engine::Mesh{"m", 300});
  Engine::SceneObject& arm = runtime_.CreateObject("arm");
  arm.SetParent(&body);
  // This renderer has no mesh or material. It must still leave afterimages, which is why the check
  // further down accepts a vertex count of 0 as well as 300.
  arm.AddComponent<Engine::SkinnedMeshRenderer>();
  body.AddComponent<GhostShadow>();
  auto ghosts = [&] {
    int n = 0;
    // Afterimages are roots of the scene and not children of the body, so they stay behind when it
    // moves on.
    for (int i = 0; i < runtime_.ActiveScene().RootCount(); ++i) n += runtime_.ActiveScene().Root(i).GetComponent<GhostItem>() != nullptr;
    return n;
  };
  Frame(30);  // still: none
  EXPECT_EQ(ghosts(), 0);
  int most = 0;
  for (int i = 0; i < 60; ++i) {  // one second of moving
    body.SetPosition({i * 0.1f, 0, 0});
    Frame();
    // The number rises and falls as afterimages appear and expire, so the peak is compared: two
    // alive per renderer, times two renderers.
    most = std::max(most, ghosts());
  }
  EXPECT_EQ(most, 4) << "two renderers, one afterimage each every 0.1 s, living 0.2 s";
  Engine::SceneObject* ghost = nullptr;
  for (int i = 0; i < runtime_.ActiveScene().RootCount(); ++i) {
    if (runtime_.ActiveScene().Root(i).GetComponent<GhostItem>()) ghost = &runtime_.ActiveScene().Root(i);
  }
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->GetComponent<Engine::MeshFilter>()->mesh->vertexCount == 300 ||
                ghost->GetComponent<Engine::MeshFilter>()->mesh->vertexCount == 0,
            true);
  // Twenty frames are a third of a second, longer than the 0.2 s an afterimage lives, and the body
  // no longer moves to leave new ones.
  Frame(20);
  EXPECT_EQ(ghosts(), 0);
}

TEST_F(UtilitiesTest, RenderOrderComesFromTheNearestCanvasAboveAndRenderQueuesBecome8000) {
  Engine::SceneObject& canvas = runtime_.CreateObject("canvas");
  Engine::SceneObject& panel = runtime_.CreateObject("panel");
  panel.SetParent(&canvas);
  Engine::SceneObject& model = runtime_.CreateObject("model");
  model.SetParent(&panel);
  Engine::SceneObject& hidden = runtime_.CreateObject("hidden");
  hidden.SetParent(&model);
  hidden.SetActive(false);
  auto& r1 = model.AddComponent<Engine::MeshRenderer>();
  auto& r2 = hidden.AddComponent<Engine::SkinnedMeshRenderer>();
  r1.material = std::make_shared<Engine::Material>(Engine::Material{"shared", 2000});
  // Holds on to the original material, to show later that raising the queue did not touch it.
  auto shared = r1.material;
  // This is a global hook, and the lambda refers to the local canvas, so it has to be cleared
  // before the test ends.
  CanvasSortingOf() = [&](const Engine::SceneObject& o) -> std::optional<CanvasSorting> {
    if (&o == &canvas) return CanvasSorting{"UI", 10};
    return std::nullopt;
  };
  model.AddComponent<ResetOrderInLayer>().orderInlayer = 2;
  model.AddComponent<GetRenders>();
  Frame();
  // The panel has no sorting of its own, so the search goes on up to the canvas: 10 from there
  // plus 2 of its own gives 12.
  EXPECT_EQ(r1.sortingOrder, 12);
  EXPECT_EQ(r1.sortingLayerName, "UI");
  EXPECT_EQ(r2.sortingOrder, 12) << "inactive renderers too";
  EXPECT_EQ(r1.material->renderQueue, 8000);
  EXPECT_EQ(r2.material->renderQueue, 8000);
  EXPECT_EQ(shared->renderQueue, 2000) << "each renderer got its own material";

  Engine::SceneObject& lone = runtime_.CreateObject("lone");
  auto& r3 = lone.AddComponent<Engine::MeshRenderer>();
  lone.AddComponent<ResetOrderInLayer>().orderInlayer = 2;
  auto& fixed = lone.AddComponent<SetMeshRendererSortingLayer>();
  fixed.sortingLayerName = "Front";
  fixed.sortingOrder = 3;
  Frame();
  // There is no canvas above this object, so the fixed component's layer stands, although the
  // other component sits on the same object.
  EXPECT_EQ(r3.sortingLayerName, "Front");
  r3.sortingOrder = 0;
  Frame();
  EXPECT_EQ(r3.sortingOrder, 3) << "set again every frame";
  CanvasSortingOf() = nullptr;
}

TEST_F(UtilitiesTest, ScaleMemoryAndTheAnimationEventRelay) {
  Engine::SceneObject& o = runtime_.CreateObject("o");
  o.SetLocalScale({2, 2, 2});
  auto& memory = o.AddComponent<RecordPrefabScale>();
  memory.RecordScale();
  // An uneven scale shows that the three axes are all restored.
  o.SetLocalScale({5, 1, 1});
  memory.ResetScale();
  EXPECT_EQ(o.LocalScale(), (Engine::Vector3{2, 2, 2}));
  auto& relay = o.AddComponent<AnimatorCallBack>();
  relay.CallBack();  // no handler: nothing
  int calls = 0;
  relay.onCallBackHandler = [&] { ++calls; };
  relay.CallBack();
  EXPECT_EQ(calls, 1);
}

}  // namespace
