// Extension operations on scene objects and the small components.
#include <gtest/gtest.h>

#include "app/tests/AppTest.h"
#include "app/timers/TimerBehaviour.h"
#include "app/util/EngineExtensions.h"
#include "app/util/RectTransformExtensions.h"
#include "app/util/SmallComponents.h"

namespace {

class ExtensionsTest : public AppTests::AppTest {};

TEST_F(ExtensionsTest, FindOrAddChildAndWalk) {
  auto& root = runtime_.CreateObject("root");
  auto& a = App::FindOrAddChildObject(root, "a");
  EXPECT_EQ(&App::FindOrAddChildObject(root, "a"), &a);
  auto& b = App::FindOrAddChildObject(a, "b");
  EXPECT_EQ(&App::FindOrAddChildObject(root, "a/b"), &b);  // a path finds the grandchild
  App::FindOrAddChildObject(root, "c");
  std::string order;
  App::walk(root, [&](Engine::SceneObject& o) { order += o.Name() + ","; });
  // The walk visits a parent before its children and finishes a branch before the next sibling, so
  // b comes before c.
  EXPECT_EQ(order, "root,a,b,c,");
  EXPECT_EQ(b.Parent(), &a);
}

TEST_F(ExtensionsTest, GetOrAddComponentAndIsNull) {
  auto& object = runtime_.CreateObject("o");
  auto& timer = App::GetOrAddComponent<Util::TimerBehaviour>(object);
  timer.SetEnabled(false);
  // The helper takes a component as well as an object. Passing false leaves the enabled state as
  // it was found.
  EXPECT_EQ(&App::GetOrAddComponent<Util::TimerBehaviour>(timer, false), &timer);
  EXPECT_FALSE(timer.Enabled());
  App::GetOrAddComponent<Util::TimerBehaviour>(object);  // always enabled
  EXPECT_TRUE(timer.Enabled());
  // The handle is taken while the object lives, so that it can be asked again after the object is
  // gone.
  Engine::Handle<Engine::SceneObject> handle(object);
  EXPECT_FALSE(App::IsNull(handle));
  runtime_.DestroyNow(object);
  EXPECT_TRUE(App::IsNull(handle));
}

TEST_F(ExtensionsTest, SmallComponents) {
  auto& object = runtime_.CreateObject("kept");
  object.AddComponent<App::KDontDestroyOnLoad>();
  object.AddComponent<App::KScreenOrientation>();
  // Portrait is set by hand so that the LandscapeLeft below can only come from adding the second
  // component. One frame later that gives way to AutoRotation.
  runtime_.screen().SetOrientation(Engine::ScreenOrientation::Portrait);
  object.AddComponent<App::KScreenOrientation>();
  EXPECT_EQ(runtime_.screen().Orientation(), Engine::ScreenOrientation::LandscapeLeft);
  Frame();
  EXPECT_EQ(runtime_.screen().Orientation(), Engine::ScreenOrientation::AutoRotation);
  runtime_.AddScene("Next");
  runtime_.LoadScene("Next");
  Frame();
  EXPECT_NE(runtime_.Find("kept"), nullptr);
  EXPECT_EQ(App::LabelAttribute("shown").Name, "shown");
}

}  // namespace

namespace {

TEST(RectTransformExtensions, WorldRectsAndOverlaps) {
  App::RectTransformView view{100, 50, 0.5f, 0.0f, {10, 20, 0}, {-2, 1, 1}};
  // The width is 100 * |-2| = 200, so a mirrored scale still gives a positive size. The left edge
  // is 10 - 0.5 * 200 = -90, and the pivot of 0 leaves the bottom edge at 20.
  EXPECT_EQ(App::RectTransformExtensions::WorldRect(view), (App::WorldRectangle{-90, 20, 200, 50}));
  using R = App::WorldRectangle;
  struct Case {
    R a, b;
    bool inverse, overlaps;
  };
  // A rectangle of size -10 at 10 covers 0 to 10 on each axis, but it overlaps the small one
  // inside it only when inverse is true.
  for (const Case& c : {Case{{0, 0, 10, 10}, {5, 5, 10, 10}, false, true}, Case{{0, 0, 10, 10}, {10, 0, 5, 5}, false, false},
                        Case{{0, 0, 10, 10}, {0, 10, 5, 5}, false, false},  // touching edges
                        Case{{10, 10, -10, -10}, {2, 2, 2, 2}, false, false}, Case{{10, 10, -10, -10}, {2, 2, 2, 2}, true, true}})
    EXPECT_EQ(App::RectTransformExtensions::Overlaps(c.a, c.b, c.inverse), c.overlaps);
}

}  // namespace
