// Screen adaptation and overlays: the safe rectangle and edge elements, HUD depth order, the lifted
// text field, and the frame-rate overlay on the manual clock.
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/tests/UITest.h"
#include "ui/screen/LFPSView.h"
#include "ui/screen/LHUD.h"
#include "ui/screen/LInputfield.h"
#include "ui/screen/SafeArea.h"
#include "ui/screen/ScreenResolutionManager.h"

namespace UITests {
namespace {

using namespace Pax;

class ScreenTest : public UITest {
 protected:
  // The hook is static and outlives the test, while the lambda put into it refers to a local
  // variable of the test, so it must not stay installed.
  ~ScreenTest() override { LInputfield::keyboardHeight = nullptr; }
};

TEST_F(ScreenTest, SafeAreaOnANotchedScreen) {
  runtime_.screen().SetResolution(2340, 1080, false);  // 44 pixels of notch a side
  Rect s = SafeAreaUtils::Get();
  EXPECT_FLOAT_EQ(s.x, 44);  // inset from the notch, not from the origin
  EXPECT_FLOAT_EQ(s.width, 2252);
  EXPECT_FLOAT_EQ(s.height, 1080);
  struct Case {
    Vector2 anchorMin, anchorMax;
    bool scale;
    float x, minX, maxX, scaleX;
  };
  // One row per way of fitting: a left-edge element moves in by 44, a right-edge one by -44, a
  // stretched one gets its anchors moved to 44 and 2296 of 2340, and a scaled one shrinks to 2252
  // / 2340, about 0.962, with its anchors untouched.
  const Case cases[] = {
      {{0, 0.5f}, {0, 0.5f}, false, 44, 0, 0, 1},
      {{1, 0.5f}, {1, 0.5f}, false, -44, 1, 1, 1},
      {{0, 0}, {1, 1}, false, 0, 44.0f / 2340, 2296.0f / 2340, 1},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, true, 0, 0.5f, 0.5f, 2252.0f / 2340},
  };
  for (const Case& c : cases) {
    Engine::SceneObject& o = Ui("Edge", nullptr);
    RectOf(o).SetAnchors(c.anchorMin, c.anchorMax);
    o.SetLocalPosition({});
    // Creation has already shifted the element or its anchors once. Position, scale and anchors
    // are therefore put back before the measured call; otherwise the left-edge row would end at 88
    // instead of 44.
    auto& a = o.AddComponent<SafeAreaAdaptation>();  // applies once on creation, with the default
    a.ISScale = c.scale;
    o.SetLocalPosition({});
    o.SetLocalScale(Engine::Vector3::One());
    RectOf(o).SetAnchors(c.anchorMin, c.anchorMax);
    a.ApplySafeArea();
    EXPECT_FLOAT_EQ(o.LocalPosition().x, c.x) << c.anchorMin.x << "-" << c.anchorMax.x;
    EXPECT_FLOAT_EQ(RectOf(o).AnchorMin().x, c.minX);
    EXPECT_FLOAT_EQ(RectOf(o).AnchorMax().x, c.maxX);
    EXPECT_NEAR(o.LocalScale().x, c.scaleX, 1e-6);
  }
}

TEST_F(ScreenTest, HudSortIsStableOnCloseDepthsAndLeavesASortedListAlone) {
  Engine::SceneObject& hud = Ui("HUD", nullptr);
  auto& sort = hud.AddComponent<LHUDSort>();
  const float depths[] = {5, 1, 3.0005f, 3, 2};  // 3.0005 and 3 tie
  std::vector<Engine::SceneObject*> plates;
  for (float z : depths) {
    Engine::SceneObject& p = Ui("z" + std::to_string(z), &hud);
    p.AddComponent<LHUDView>();
    p.SetPosition({0, 0, z});
    plates.push_back(&p);
  }
  // Its z of -10 would put it first if it took part in the sort.
  Engine::SceneObject& plain = Ui("NoView", &hud);  // not a HUD element: not sorted
  plain.SetPosition({0, 0, -10});
  Frame();
  // By depth 1, 2, 3.0005, 3, 5. The keys of 3.0005 and 3 are both 3000, so these two keep the
  // order in which they were added although the first is deeper.
  std::vector<Engine::SceneObject*> expected = {plates[1], plates[4], plates[2], plates[3], plates[0]};
  EXPECT_EQ(sort.list, expected);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i]->SiblingIndex(), static_cast<int>(i));
  EXPECT_EQ(LHUDSort::Key(3.0005f), LHUDSort::Key(3.0f));
  // 1e30 times 1000 is far beyond the 64-bit range, so the key stops at the largest value.
  EXPECT_EQ(LHUDSort::Key(1e30f), INT64_MAX);  // huge depths saturate instead of overflowing
  // A second pass over the sorted children must not swap the tied pair.
  Frame();
  EXPECT_EQ(sort.list, expected);
}

TEST_F(ScreenTest, TextFieldLiftsAboveTheKeyboardOncePerEdit) {
  int keyboard = 0;
  LInputfield::keyboardHeight = [&] { return keyboard; };
  Engine::SceneObject& panel = Ui("Panel", nullptr);
  Engine::SceneObject& fieldObject = Ui("Field", &panel, {0, 200 - 360}, {200, 40});  // world y = 200
  fieldObject.AddComponent<Image>();
  auto& field = fieldObject.AddComponent<InputField>();
  auto& lift = fieldObject.AddComponent<LInputfield>();
  lift.container = panel;
  Frame();
  float start = panel.Position().y;
  PointerEventData click(events_);
  // The handler is called directly, so the test does not depend on where the field can be hit.
  lift.OnPointerClick(click);
  Frame();
  EXPECT_FLOAT_EQ(panel.Position().y, start);  // no keyboard yet
  keyboard = 600;
  // The first frame lifts by 600 + 130 - 200 = 530; the second has to leave the panel alone, or it
  // would rise twice.
  Frame(2);
  EXPECT_FLOAT_EQ(lift.offsetY, 530);
  EXPECT_FLOAT_EQ(panel.Position().y, start + 530);
  field.onEndEdit.Raise("done");
  EXPECT_FLOAT_EQ(panel.Position().y, start);
  EXPECT_FALSE(lift._isFocus);
  // A field above the keyboard line stays where it is.
  panel.SetPosition({panel.Position().x, start + 600, 0});
  lift.OnPointerClick(click);
  Frame();
  EXPECT_FLOAT_EQ(panel.Position().y, start + 600);
  // The first end of edit reset offsetY to 0 and nothing was lifted since, so this one moves the
  // panel by nothing.
  field.onEndEdit.Raise("");
  EXPECT_FLOAT_EQ(panel.Position().y, start + 600);
}

TEST_F(ScreenTest, FrameRateOverlayAveragesAndWritesTheLabel) {
  LFPSView& view = LFPSView::Show();
  EXPECT_EQ(&LFPSView::Show(), &view);
  EXPECT_EQ(view.sceneObject().Name(), "LFPSView");
  Text& label = Ui("Label", nullptr).AddComponent<Text>();
  view.SetFpsTextComponent(&label);
  view.SetCount(1200, 35);
  EXPECT_EQ(view.sScore, " 总分:1235 积分:1200 操作分:35");
  view.ResetUserData("info");
  EXPECT_EQ(view.strTest, "info");
  // Called by hand to fill the averaging countdown with half a second; left at 0, it would end on
  // the very first step.
  view.OnStart();
  view.Step(1.0f / 60, 1);
  EXPECT_EQ(label.text(), "fps:0");  // written on the first frame, before any average
  // Rates alternating 59.8 and 60 average 59.9: shown truncated.
  for (int i = 0; i < 30; ++i) view.Step(i % 2 ? 1.0f / 60 : 1.0f / 59.8f, 1);
  EXPECT_EQ(label.text(), "fps:59");
  view.Step(0, 1);  // a zero-length frame changes nothing
  EXPECT_EQ(view.fps, 59);
  // At time scale 0.5 each of these frames counts as 0.5 / (1/60) = 30, so slow motion lowers the
  // figure although frames come just as fast.
  for (int i = 0; i < 31; ++i) view.Step(1.0f / 60, 0.5f);
  EXPECT_EQ(view.fps, 30);
  // Through the runtime on the manual clock (60 frames a second): a whole number.
  Frame(40);
  EXPECT_EQ(view.fps, std::trunc(view.fps));
  EXPECT_GE(view.fps, 55);
  EXPECT_LE(view.fps, 61);
  // The handle is static and outlives this test's runtime, so it is cleared by hand for the next
  // Show().
  LFPSView::_instance = nullptr;
}

TEST_F(ScreenTest, F5TogglesFullScreenOnDesktopPlayersOnly) {
  auto& screen = runtime_.screen();
  screen.SetResolutions({{1280, 720, 60}, {2560, 1440, 60}});
  // Starts full screen at a size that is neither the window's nor in the list, so each toggle
  // shows as a change of size.
  screen.SetResolution(1920, 1080, true);
  ScreenResolutionManager::Instance().Startup();
  EXPECT_TRUE(runtime_.Find("Boot/ScreenResolutionManager"));
  // The key is released and given a frame after each press, because only a new press counts as key
  // down; a key still held would not toggle again.
  auto f5 = [&] {
    runtime_.input().Injector().Key(static_cast<int>(Engine::KeyCode::F5), true);
    Frame();
    runtime_.input().Injector().Key(static_cast<int>(Engine::KeyCode::F5), false);
    Frame();
  };
  runtime_.application().SetPlatform(Engine::Platform::Android);
  f5();
  EXPECT_EQ(screen.CurrentResolution(), (Engine::Resolution{1920, 1080, 60}));  // a phone: nothing
  runtime_.application().SetPlatform(Engine::Platform::Windows);
  f5();
  EXPECT_EQ(screen.CurrentResolution(), (Engine::Resolution{1280, 720, 60}));
  EXPECT_FALSE(screen.FullScreen());
  runtime_.application().SetPlatform(Engine::Platform::OSX);
  f5();
  EXPECT_EQ(screen.CurrentResolution(), (Engine::Resolution{2560, 1440, 60}));
  EXPECT_TRUE(screen.FullScreen());
  screen.SetResolutions({});
  screen.SetResolution(800, 600, false);
  // Called directly rather than through F5, from a window with an empty list, where there is no
  // last resolution to switch to.
  ScreenResolutionManager::Instance().SetResolution();  // nothing listed: left as it is
  EXPECT_EQ(screen.CurrentResolution().width, 800);
  EXPECT_FALSE(screen.FullScreen());
}

}  // namespace
}  // namespace UITests
