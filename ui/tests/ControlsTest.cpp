// Buttons, switches, progress bars, sliders and toggles, pressed through the event system.
#include <string>
#include <vector>

#include "engine/ui/tests/UITest.h"
#include "ui/LButton.h"
#include "ui/LProgress.h"
#include "ui/LSlider.h"
#include "ui/LSwitch.h"
#include "ui/UToggle.h"

namespace UITests {
namespace {

using Engine::Vector3;

class ControlsTest : public UITest {};

// The test runs at 60 frames a second: 24 frames are 0.4 s and 36 are 0.6 s, and the delay of the
// long press lies between them. One shared list records the calls, so their order is checked too.
TEST_F(ControlsTest, LongPressFiresOnceThenUpdatesEveryFrameUntilRelease) {
  auto& button = Target("Button", nullptr).sceneObject().AddComponent<Pax::LButton>();
  std::vector<std::string> calls;
  button.onPointerDown = [&] { calls.push_back("down"); };
  button.onPointerUp = [&] { calls.push_back("up"); };
  button.onPointerExit = [&] { calls.push_back("exit"); };
  button.onLongClickHandler = [&] { calls.push_back("long"); };
  button.onLongClickUpdate = [&] { calls.push_back("update"); };
  // Released after 0.4 s: no long press (the mouse: a lifted finger would also leave the button).
  pointers_.Press(-1, Screen({0, 0}), false);
  Frame(24);
  pointers_.Release(-1);
  // The long wait after the release shows that letting go cancels the press: a timer still running
  // would add "long" here.
  Frame(40);
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
  calls.clear();
  // Held 0.6 s: one long press, then one update a frame.
  pointers_.Press(-1, Screen({0, 0}), false);
  Frame(36);
  pointers_.Release(-1);
  Frame(10);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "long"), 1);
  auto updates = std::count(calls.begin(), calls.end(), "update");
  EXPECT_GE(updates, 4);
  EXPECT_LE(updates, 7);
  EXPECT_EQ(calls.back(), "up");
  // Leaving while pressed stops the updates and reports the exit.
  calls.clear();
  pointers_.Press(-1, Screen({0, 0}), false);
  Frame(40);
  pointers_.Move(-1, Screen({300, 0}));
  Frame(5);
  // Five frames have passed since the pointer left, so a single further update would have replaced
  // "exit" as the last entry.
  EXPECT_EQ(calls.back(), "exit");
  EXPECT_FALSE(button._isRunning);
}

TEST_F(ControlsTest, ProgressClampsShowsAndAnimates) {
  auto& bar = Ui("Bar", nullptr, {}, {200, 20});
  auto& maskObject = Ui("Mask", &bar);
  auto& progress = bar.AddComponent<Pax::LProgress>();
  progress.mask = RectOf(maskObject);
  auto& label = Target<Text>("Label", &bar);
  progress.label = label;
  // 150 is cut to the maximum of 100, where the mask is as wide as the bar.
  progress.setValue(150);
  EXPECT_EQ(progress.getValue(), 100);
  EXPECT_EQ(label.text(), "100.0%");
  EXPECT_EQ(RectOf(maskObject).SizeDelta(), (Vector2{200, 20}));
  progress.setValue(0);
  EXPECT_FALSE(maskObject.ActiveSelf());
  progress.setValue(-5);
  EXPECT_EQ(progress.getValue(), 0);
  progress.style = Pax::ProgressLabStyle::Value;
  progress.setValue(15);
  EXPECT_EQ(label.text(), "15/100");

  // A range that does not start at 0 shows the normalised percentage; an empty range shows 0.
  progress.style = Pax::ProgressLabStyle::Normal;
  progress.minValue = 50;
  // (75 - 50) / (100 - 50) = 0.5, shown as 50.0%.
  progress.setValue(75);
  EXPECT_EQ(label.text(), "50.0%");
  // With both ends at 50 the same formula would divide 0 by 0, so the result has to be a plain 0.
  progress.maxValue = 50;
  progress.setValue(50);
  EXPECT_EQ(progress.getPercentage(), 0);
  EXPECT_EQ(label.text(), "0.0%");

  // Each row starts from 15. By 1 to 50 takes 35 steps: 34 report progress and the last reports
  // the end. By 10 to 45 goes 25, 35, 45: two reports and the end. A step of 0 or less reports
  // only the end and leaves 15.
  struct Case {
    float target, step;
    int progress;  // onProgress calls before the end
    float end;
  } cases[] = {{50, 1, 34, 50}, {45, 10, 2, 45}, {80, 0, 0, 15}, {80, -1, 0, 15}};
  for (const auto& c : cases) {
    // The checks above left the range at 50 to 50; both limits must be reset before setValue(15),
    // which would otherwise clamp 15 to 50.
    progress.minValue = 0;
    progress.maxValue = 100;
    progress.setValue(15);
    int progressCalls = 0, ends = 0;
    progress.onProgress = [&] { ++progressCalls; };
    progress.onProgressEnd = [&] { ++ends; };
    progress.startProgress(c.target, c.step);
    Frame(60);
    EXPECT_EQ(progressCalls, c.progress) << c.target << " by " << c.step;
    EXPECT_EQ(ends, 1) << c.target << " by " << c.step;
    EXPECT_FLOAT_EQ(progress.getValue(), c.end);
    EXPECT_FALSE(progress._isStartProgress);
  }
}

TEST_F(ControlsTest, SliderDragMapsTheWidthOntoTheRange) {
  auto& object = Ui("Slider", nullptr, {}, {200, 20});
  object.AddComponent<Image>();
  auto& knob = Ui("Knob", &object, {}, {20, 20});
  auto& slider = object.AddComponent<Pax::LSlider>();
  slider.block = knob;
  slider.minValue = 10;
  int changes = 0;
  slider.onValueChangeHandle = [&] { ++changes; };
  Frame();
  EXPECT_EQ(slider._width, 200);
  pointers_.Press(0, Screen({0, 0}));
  Frame();
  pointers_.Move(0, Screen({50, 0}));
  Frame();
  // The 200 wide slider runs from -100 to 100, so x = 50 is (50 + 100) / 200 = 0.75 of the way: 10
  // + 90 * 0.75 = 77.5.
  EXPECT_FLOAT_EQ(slider.getValue(), 10 + 90 * 0.75f);
  EXPECT_FLOAT_EQ(knob.LocalPosition().x, 50);
  pointers_.Move(0, Screen({400, 0}));
  Frame();
  EXPECT_EQ(slider.getValue(), 100);
  EXPECT_EQ(knob.LocalPosition().x, 100);
  pointers_.Move(0, Screen({-400, 0}));
  Frame();
  EXPECT_EQ(slider.getValue(), 10);  // the left edge is the minimum
  EXPECT_EQ(knob.LocalPosition().x, -100);
  // One change for each of the three moves; the press on the centre adds none.
  EXPECT_EQ(changes, 3);
}

TEST_F(ControlsTest, SwitchSnapsToTheNearerSideAndSetValueAgrees) {
  auto& track = Ui("Switch", nullptr, {}, {100, 40});
  track.AddComponent<Image>();
  auto& knob = Ui("Bar", &track, {-30, 0}, {40, 40});
  auto& sw = track.AddComponent<Pax::LSwitch>();
  sw.bar = knob;
  std::vector<bool> reported;
  sw.onValueHandler = [&](bool v) { reported.push_back(v); };
  Frame();
  // The 40 wide knob can rest (100 - 40) / 2 = 30 to either side of the centre of the 100 wide
  // track.
  EXPECT_EQ(sw._p1, (Vector2{-30, 0}));
  EXPECT_EQ(sw._p2, (Vector2{30, 0}));
  // Dragged 40 right: past the middle; released, it glides to the right: true.
  pointers_.Press(0, Screen({-30, 0}));
  Frame();
  pointers_.Move(0, Screen({10, 0}));
  Frame();
  EXPECT_EQ(knob.LocalPosition().x, 10);
  pointers_.Move(0, Screen({200, 0}));  // past the rest positions: the knob stays
  Frame();
  EXPECT_EQ(knob.LocalPosition().x, 10);
  pointers_.Release(0);
  Frame(10);
  EXPECT_EQ(knob.LocalPosition().x, 30);
  EXPECT_EQ(reported, (std::vector<bool>{true}));
  // At x = 0 it snaps left and reports false.
  knob.SetLocalPosition({0, 0, 0});
  // No move lies between press and release, so a plain tap also snaps the knob. The exact middle
  // counts as the left side.
  pointers_.Press(0, Screen({0, 0}));
  Frame();
  pointers_.Release(0);
  Frame(10);
  EXPECT_EQ(knob.LocalPosition().x, -30);
  EXPECT_EQ(reported.back(), false);
  // setValue uses the release mapping and calls nothing.
  sw.setValue(true);
  // No frame runs between the call and the check: setValue places the knob at once, without the
  // glide.
  EXPECT_EQ(knob.LocalPosition(), (Vector3{30, 0, 0}));
  sw.setValue(false);
  EXPECT_EQ(knob.LocalPosition(), (Vector3{-30, 0, 0}));
  EXPECT_EQ(reported.size(), 2u);
}

TEST_F(ControlsTest, ToggleHidesItsBackgroundOnlyWhenAsked) {
  auto& object = Ui("Toggle", nullptr);
  object.AddComponent<Image>();
  auto& bg = Target("Background", &object);
  auto& check = Target("Check", &object);
  // With raycastTarget off, both images let the press through to the toggle's own Image.
  bg.raycastTarget = check.raycastTarget = false;
  auto& toggle = object.AddComponent<UToggle>();
  toggle.background = bg;
  toggle.graphic = check;
  std::vector<bool> changes;
  auto sub = toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
  auto click = [&] {
    pointers_.Press(0, Screen({0, 0}));
    Frame();
    pointers_.Release(0);
    Frame();
  };
  click();
  EXPECT_FALSE(toggle.isOn());
  EXPECT_TRUE(bg.sceneObject().ActiveSelf());
  EXPECT_FALSE(check.sceneObject().ActiveSelf());
  click();
  EXPECT_TRUE(toggle.isOn());
  EXPECT_FALSE(bg.sceneObject().ActiveSelf());
  EXPECT_TRUE(check.sceneObject().ActiveSelf());
  toggle.hideBackground = false;
  // The click before hid the background, so it is shown by hand; with hideBackground off, the next
  // two clicks must leave it alone.
  bg.sceneObject().SetActive(true);
  click();
  click();
  EXPECT_TRUE(bg.sceneObject().ActiveSelf());
  EXPECT_TRUE(bg.Enabled());
  EXPECT_EQ(changes, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace UITests
