// The drag stick, the floating stick and its statics, the touch-began callback, the first-touch
// queries and the swipe steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/tests/UiModuleTest.h"
#include "input/touch/ARTouchMove.h"
#include "input/touch/ARUtils.h"
#include "input/touch/JoyStick.h"
#include "input/touch/JoystackImg.h"
#include "input/touch/KTouch.h"
#include "input/ui/KeyBoardInputModule.h"

namespace InputTests {
namespace {

using Game::ARTouchMove;
using Game::ARUtils;
using Game::JoyStick;
using Game::JoyStickArgs;
using Game::JoystackImg;
using Game::StepInt2;

// Adds an input module to the event object so that injected touches reach the sticks as pointer
// events. ARUtils::isTouchUI is static and outlives a test, so the destructor clears it; otherwise
// a test that ends during a UI touch would leak that state into the next one.
class TouchSticks : public UiModuleTest {
 protected:
  TouchSticks() { eventObject_->AddComponent<Game::KeyBoardInputModule>(); }
  ~TouchSticks() override { ARUtils::isTouchUI = false; }

  // A null parent puts the rectangle directly under the canvas.
  Engine::SceneObject& Rect(const std::string& name, Engine::SceneObject* parent, Vector2 size) {
    Engine::SceneObject& o = runtime_.CreateObject(name);
    RectTransform& rt = RectOf(o);
    rt.SetParent(parent ? parent : canvasObject_, false);
    rt.SetSizeDelta(size);
    return o;
  }
  // Hides the two-index At(column, row) that other fixtures use for grid buttons; this one only
  // builds event data for direct handler calls.
  PointerEventData At(Vector2 screen) {
    PointerEventData data(events_);
    data.position = screen;
    return data;
  }
};

TEST_F(TouchSticks, DragStickClampsReadsAndMovesItsPlayer) {
  Engine::SceneObject& background = Rect("Back", nullptr, {200, 200});
  Engine::SceneObject& knob = Rect("Pot", &background, {40, 40});
  Engine::SceneObject& player = runtime_.CreateObject("Player");
  background.SetActive(false);  // set up as a scene would, before it is enabled
  auto& stick = background.AddComponent<JoyStick>();
  stick.viewPivot = RectOf(background);
  stick.pot = RectOf(knob);
  stick.setPlayerAndSpeed(&player, 60);
  background.SetActive(true);
  EXPECT_EQ(JoyStick::Inst(), &stick);
  // Half the background's width of 200.
  EXPECT_FLOAT_EQ(stick.radius, 100);
  std::vector<std::string> calls;
  auto note = [&](const char* what) {
    return JoyStick::JoyStickHandler::Make([&calls, what](JoyStick&, const JoyStickArgs& a) {
      // Directions are logged as rounded hundredths, so straight up (0, 1) reads "0,100" and
      // compares exactly.
      calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(std::lround(a.dir.x * 100))) + "," +
                      std::to_string(static_cast<int>(std::lround(a.dir.y * 100))));
    });
  };
  // Kept in named variables because the same three delegates must be handed back to unregister
  // them.
  auto begin = note("begin"), move = note("move"), end = note("end");
  stick.RigisterJoyStickHandler(begin, move, end);
  PointerEventData data = At({});
  // The stick reads the knob's own position, not the event's, which stays at zero here. So the
  // test places the knob by hand: 300 to the right is pulled back to the radius of 100.
  RectOf(knob).SetAnchoredPosition({300, 0});
  stick.OnDrag(data);
  EXPECT_EQ(RectOf(knob).AnchoredPosition(), (Vector2{100, 0}));
  // The half unit sideways is dropped, leaving an offset of exactly (0, 30, 0).
  RectOf(knob).SetAnchoredPosition({0.5f, 30});
  stick.OnDrag(data);
  EXPECT_EQ(stick.offset, (Engine::Vector3{0, 30, 0}));
  stick.OnBeginDrag(data);
  // The offset is only 30 of 100, yet the player covers the full 60 units: the direction is
  // normalised, so the knob's distance does not scale the speed.
  Frame(60);  // one second at 60 units a second, upwards
  EXPECT_NEAR(player.Position().y, 60, 1e-3);
  stick.OnEndDrag(data);
  Frame(10);
  EXPECT_NEAR(player.Position().y, 60, 1e-3);
  stick.OnBeginDrag(data);  // the offset stayed: the old direction again
  // Unregistered before the second OnEndDrag, so that end goes unrecorded: "end" is counted once
  // and the last call is the second "begin".
  stick.UnRigisterJoyStickHandler(begin, move, end);
  stick.OnEndDrag(data);
  // An ASSERT, because front(), [1] and back() below would read out of range on a shorter list.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), "begin 0,100");
  EXPECT_EQ(calls[1], "move 0,100");
  EXPECT_EQ(calls.back(), "begin 0,100");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "end 0,100"), 1);
  runtime_.Destroy(background);
  Frame();
  EXPECT_EQ(JoyStick::Inst(), nullptr);
}

TEST_F(TouchSticks, FloatingStickPublishesAClampedAxisAndClearsItsStatics) {
  Engine::SceneObject& background = Rect("Joystack", nullptr, {200, 200});
  // Half of 240 is 120, so a touch 80 from the centre still lands on the knob.
  Engine::SceneObject& knob = Rect("Knob", &background, {240, 240});  // what a finger can hit
  knob.AddComponent<Image>();
  auto& stick = knob.AddComponent<JoystackImg>();
  std::vector<float> began;
  int ended = 0;
  auto b = stick.OnJoyStickTouchBegin.Subscribe([&](Vector2 axis) { began.push_back(axis.x); });
  auto e = stick.OnJoyStickTouchEnd.Subscribe([&] { ++ended; });
  Frame();
  EXPECT_EQ(JoystackImg::JoystickBG.Get(), &background);
  // A touch 80 right of the rest point: the stick re-centres there; a drag 80 further right.
  inject().TouchBegin(0, {640 + 80, 360});
  Frame();
  // The 80 pixels are measured from the old rest point, before the background moves under the
  // finger, and clamped to the radius of 55. The begin callback gets the axis divided by the
  // radius, 55 / 55 = 1.
  EXPECT_EQ(JoystackImg::touchAxis, (Vector2{55, 0}));
  EXPECT_EQ(began, (std::vector<float>{1}));
  EXPECT_NEAR(background.Position().x, 640 + 80, 1e-3);
  // Now measured from the new centre: 750 - 720 = 30, below 55, so it is not clamped.
  inject().TouchMove(0, {640 + 80 + 30, 360});
  Frame();
  EXPECT_NEAR(JoystackImg::touchAxis.x, 30, 1e-3);
  EXPECT_NEAR(stick.TouchedAxis().x, 30 / 55.0f, 1e-3);  // inside the radius: proportional
  EXPECT_NEAR(JoystackImg::touchAxis.x / JoystackImg::JoyStickRadius, 30 / 55.0f, 1e-3);
  inject().TouchEnd(0, {640 + 110, 360});
  Frame();
  EXPECT_EQ(JoystackImg::touchAxis, Vector2{});
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(background.Position().x, 640, 1e-3);
  // Only the knob is destroyed. The background still exists, but the static reference to it must
  // be cleared too.
  runtime_.Destroy(knob);
  Frame();
  EXPECT_EQ(JoystackImg::selfTransform.Get(), nullptr);
  EXPECT_EQ(JoystackImg::JoystickBG.Get(), nullptr);
}

TEST_F(TouchSticks, FloatingStickWithoutItsBackgroundDoesNotStart) {
  Engine::SceneObject& knob = Rect("Knob", nullptr, {60, 60});
  knob.AddComponent<Image>();
  knob.AddComponent<JoystackImg>();
  Frame();
  EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "Joystack"));
  // This point is the knob's centre, so the touch does hit it; the axis stays zero because the
  // stick never started.
  inject().TouchBegin(0, {640, 360});
  Frame();
  EXPECT_EQ(JoystackImg::touchAxis, Vector2{});
}

TEST_F(TouchSticks, FirstTouchQueriesAndTheTouchBeganCallback) {
  int began = 0;
  runtime_.CreateObject("Touch").AddComponent<Game::KTouch>().onTouchBegan = [&] { ++began; };
  Frame();
  EXPECT_EQ(ARUtils::GetTouchCount(), 0);
  // With no touch the phase reads 2; below, a touch that begins reads 0 and one that moves reads
  // 1.
  EXPECT_EQ(ARUtils::GetTouchPhase(), 2);
  EXPECT_EQ(ARUtils::GetTouchPosition(), Vector2{});
  // Finger id 3 shows that the queries take the first touch present, not finger 0.
  inject().TouchBegin(3, {10, 20});
  Frame();
  EXPECT_EQ(ARUtils::GetTouchPhase(), 0);
  EXPECT_EQ(ARUtils::GetTouchPosition(), (Vector2{10, 20}));
  inject().TouchMove(3, {15, 20});
  inject().TouchBegin(4, {50, 50});  // a second finger's start is not the first touch's
  Frame();
  EXPECT_EQ(ARUtils::GetTouchCount(), 2);
  EXPECT_EQ(ARUtils::GetTouchPhase(), 1);
  Frame();
  EXPECT_EQ(began, 1);
}

TEST_F(TouchSticks, ATouchThatBeganOnASelectedElementStaysAUiTouchUntilItEnds) {
  Grid(1, 1);
  Frame();
  std::vector<bool> seen;
  inject().TouchBegin(0, ScreenOf(0, 0));
  Frame();
  seen.push_back(ARUtils::IsTouchUI());
  inject().TouchMove(0, {5, 5});  // off the element: still a UI touch
  Frame();
  // Position alone cannot explain this answer: (5, 5) is off the button, and a new touch there
  // reads false below. The answer carries over from where the touch began.
  seen.push_back(ARUtils::IsTouchUI());
  inject().TouchEnd(0, {5, 5});
  Frame();
  seen.push_back(ARUtils::IsTouchUI());
  inject().TouchBegin(1, {5, 5});  // on nothing
  Frame();
  seen.push_back(ARUtils::IsTouchUI());
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));
}

class Swipes : public TouchSticks {
 protected:
  // The frame lets the component set up its zone before a test body runs.
  Swipes() : move_(runtime_.CreateObject("AR").AddComponent<ARTouchMove>()) {
    sub_ = move_.onMoveCallback.Subscribe([this](StepInt2 s) { steps_.push_back(s); });
    Frame();
  }
  // A swipe from `from` through `path` (each point one frame), lifted at the last point.
  void Swipe(Vector2 from, std::vector<Vector2> path) {
    inject().TouchBegin(0, from);
    Frame();
    for (Vector2 p : path) {
      inject().TouchMove(0, p);
      Frame();
    }
    inject().TouchEnd(0, path.empty() ? from : path.back());
    Frame();
  }
  ARTouchMove& move_;
  std::vector<StepInt2> steps_;
  // Declared after steps_, so it is destroyed first and the vector its callback writes to outlives
  // it.
  Engine::Subscription sub_;
};

TEST_F(Swipes, LockToAnAxisThenStepAlongIt) {
  // The zone of a 1280 x 720 screen: (384, 216) to (896, 504).
  EXPECT_EQ(move_.min, (Vector2{384, 216}));
  // The zone runs from 30% to 70% of each side: 1280 * 0.7 = 896 and 720 * 0.7 = 504.
  EXPECT_EQ(move_.max, (Vector2{896, 504}));
  const Vector2 c{640, 360};
  auto polar = [&](float degrees, float length) {
    float r = degrees * 3.14159265f / 180;
    return c + Vector2{std::cos(r) * length, std::sin(r) * length};
  };
  struct Case {
    const char* what;
    Vector2 from;
    std::vector<Vector2> path;
    std::vector<StepInt2> steps;
  };
  // The frame that locks the axis sends no step. In the second case (52, 30) locks horizontal,
  // then x = -15 from the start sends -1, and -15 to -3 is +12, which sends +1. In the last case
  // (30, 30) is about 42 pixels long, short of the 50 needed to lock.
  const std::vector<Case> cases = {
      // The first step is measured from where the swipe began.
      {"60 degrees locks vertical; up sends +1 per 10+ pixels", c,
       {polar(60, 60), polar(60, 60) + Vector2{0, 11}, polar(60, 60) + Vector2{0, 22}, polar(60, 60) + Vector2{0, 25}},
       {{0, 1}, {0, 1}}},
      {"30 degrees locks horizontal; the sign follows the locked axis", c,
       {polar(30, 60), c + Vector2{-15, 40}, c + Vector2{-3, 40}}, {{-1, 0}, {1, 0}}},
      {"outside the zone", {100, 100}, {{200, 100}, {300, 100}}, {}},
      {"within 50 pixels: not locked", c, {c + Vector2{30, 30}}, {}},
  };
  for (const Case& k : cases) {
    steps_.clear();
    Swipe(k.from, k.path);
    EXPECT_EQ(steps_, k.steps) << k.what;
  }
}

TEST_F(Swipes, TwoFingersAndUiTouchesSendNothing) {
  // Finger 1 stays down for the whole swipe. Alone, the same path would lock vertical at 100
  // pixels and send a step at 120.
  inject().TouchBegin(1, {10, 10});
  Swipe({640, 360}, {{640, 460}, {640, 480}});
  EXPECT_TRUE(steps_.empty());
  // Lifted first, so that in the second half only the button under the touch can account for the
  // silence.
  inject().TouchEnd(1, {10, 10});
  Frame();
  Grid(1, 1);  // a selected button at the centre
  Frame();
  Swipe({640, 360}, {{640, 460}, {640, 480}});
  EXPECT_TRUE(steps_.empty());
}

TEST_F(Swipes, TheZoneFollowsAResize) {
  runtime_.screen().SetResolution(1000, 1000, false);
  Frame();
  EXPECT_EQ(move_.min, (Vector2{300, 300}));
  // The start x of 320 lies inside the new minimum of 300 but outside the old 384. The 80 pixels
  // up lock the axis, and the next point, 100 from the start, sends the single step.
  Swipe({320, 320}, {{320, 400}, {320, 420}});  // inside the new zone, outside the old one
  EXPECT_EQ(steps_, (std::vector<StepInt2>{{0, 1}}));
}

}  // namespace
}  // namespace InputTests
