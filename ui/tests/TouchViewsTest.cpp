// Touch, drag and control views, driven by injected pointers.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/tests/UITest.h"
#include "ui/LControlView.h"
#include "ui/LTouchAnimateView.h"
#include "ui/LTouchView.h"

namespace UITests {
namespace {

using Engine::Vector3;
using Report = std::tuple<float, float, bool>;

// A drag handler standing for a scroll view behind a touch area.
class Scroller : public Engine::Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // Not owned; it must be set before the first drag, because the begin and end handlers write
  // through it.
  std::vector<std::string>* journal = nullptr;
  Vector2 moved;
  void OnBeginDrag(PointerEventData&) override { journal->push_back("scroll begin"); }
  void OnDrag(PointerEventData& d) override { moved = moved + d.delta; }
  void OnEndDrag(PointerEventData&) override { journal->push_back("scroll end"); }
};

class TouchViewsTest : public UITest {
 protected:
  // What a test needs of its control pad. The view's handler keeps a reference to the Pad, so it
  // must stay in place while the view can report.
  struct Pad {
    Engine::SceneObject* object;
    Engine::SceneObject* knob;
    Pax::LControlView* view;
    std::vector<Report> reports;
  };
  void MakePad(Pad& pad, bool withKnob) {
    pad.object = &Ui("Pad", nullptr, {}, {400, 400});
    pad.object->AddComponent<Image>();
    pad.knob = nullptr;
    if (withKnob) {
      pad.knob = &Ui("Knob", pad.object, {}, {60, 60});
      pad.knob->AddComponent<Image>();
    }
    pad.view = &pad.object->AddComponent<Pax::LControlView>();
    if (pad.knob) pad.view->joyStick = *pad.knob;
    pad.view->onControlHandler = [&pad](float x, float y, bool finish) { pad.reports.emplace_back(x, y, finish); };
  }
  // The frame after the press lets it be handled before the move arrives. The finger stays down,
  // so the caller has to release it to end the drag.
  void Drag(Vector2 from, Vector2 to) {
    pointers_.Press(0, Screen(from));
    Frame();
    pointers_.Move(0, Screen(to));
    Frame();
  }
};

TEST_F(TouchViewsTest, TouchViewPassesEventsOnAndReportsDeltas) {
  auto& back = Ui("Scroll", nullptr, {}, {400, 400});
  back.AddComponent<Image>();
  auto& scroller = back.AddComponent<Scroller>();
  scroller.journal = &journal_;
  auto& area = Ui("Touch", &back, {}, {400, 400});
  area.AddComponent<Image>();
  auto& touch = area.AddComponent<Pax::LTouchView>();
  std::vector<Vector2> deltas;
  touch.onMoveBeginHandler = [&](Vector2) { journal_.push_back("touch begin"); };
  touch.onMoveHandler = [&](Vector2 d) { deltas.push_back(d); };
  touch.onMoveEndHandler = [&](Vector2) { journal_.push_back("touch end"); };
  pointers_.Press(0, Screen({0, 0}));
  Frame();
  pointers_.Move(0, Screen({30, 0}));
  Frame();
  pointers_.Move(0, Screen({50, 5}));
  Frame();
  pointers_.Release(0);
  Frame();
  EXPECT_EQ(deltas, (std::vector<Vector2>{{30, 0}, {20, 5}}));  // the first from the press
  EXPECT_EQ(scroller.moved, (Vector2{50, 5}));
  // The order is nested: the touch view reports its own begin before passing the event on, and its
  // own end afterwards.
  EXPECT_EQ(journal_, (std::vector<std::string>{"touch begin", "scroll begin", "scroll end", "touch end"}));
  // The double negative asks for _hasCancel to be true once the drag is over.
  EXPECT_FALSE(touch._hasCancel == false);
}

TEST_F(TouchViewsTest, TouchViewOverARealScrollViewStillScrollsIt) {
  auto& view = Ui("Scroll", nullptr, {}, {200, 200});
  view.AddComponent<Image>();
  auto& content = Ui("Content", &view, {}, {200, 600});
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = RectOf(content);
  scroll.horizontal = false;
  // Unrestricted movement and no inertia keep the content from being clamped or drifting, so its
  // position is exactly the dragged distance.
  scroll.movementType = ScrollRect::MovementType::Unrestricted;
  scroll.inertia = false;
  auto& area = Ui("Touch", &view, {}, {200, 200});
  area.AddComponent<Image>();
  auto& touch = area.AddComponent<Pax::LTouchView>();
  Vector2 total;
  touch.onMoveHandler = [&](Vector2 d) { total = total + d; };
  pointers_.Press(0, Screen({0, 0}));
  Frame();
  pointers_.Move(0, Screen({0, 20}));
  Frame();
  pointers_.Move(0, Screen({0, 70}));
  Frame();
  // The touch view counts from the press, 20 + 50 = 70; the scroll view starts at the first move,
  // so 70 - 20 = 50 remain for the content.
  EXPECT_EQ(total, (Vector2{0, 70}));
  EXPECT_EQ(RectOf(content).AnchoredPosition(), (Vector2{0, 50}));  // from where the drag began
}

TEST_F(TouchViewsTest, ControlPadClampsToItsRadiusAndReportsTheDirection) {
  Pad pad;
  MakePad(pad, true);
  pad.view->relocateWithAnimation = false;
  std::vector<bool> changes;
  pad.view->onControlChangeHandler = [&](bool on) { changes.push_back(on); };
  // The finger goes 300 out but the knob stops at 150, and the reported direction is scaled to
  // length 1.
  Drag({0, 0}, {300, 0});
  EXPECT_EQ(pad.knob->LocalPosition(), (Vector3{150, 0, 0}));
  ASSERT_FALSE(pad.reports.empty());
  EXPECT_EQ(pad.reports.front(), (Report{0, 0, false}));  // pressed on the knob at the centre
  EXPECT_EQ(pad.reports.back(), (Report{1, 0, false}));
  pointers_.Release(0);
  Frame();
  EXPECT_EQ(pad.reports.back(), (Report{1, 0, true}));  // the last direction, then the jump home
  EXPECT_EQ(pad.knob->LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // A press beside the knob only announces the press.
  pad.reports.clear();
  // (120, 120) is on the pad but outside the knob, which reaches 30 from the centre.
  pointers_.Press(0, Screen({120, 120}));
  Frame();
  EXPECT_TRUE(pad.reports.empty());
}

TEST_F(TouchViewsTest, ControlPadGlidesHomeAndEndsAtTheCentre) {
  Pad pad;
  MakePad(pad, true);
  Drag({0, 0}, {0, 100});
  pointers_.Release(0);
  // 20 frames are 0.33 s, still within the glide, so the last report is not the final one; 20 more
  // reach 0.67 s.
  Frame(20);
  EXPECT_FALSE(std::get<2>(pad.reports.back()));
  Frame(20);  // past 0.5 s
  EXPECT_EQ(pad.reports.back(), (Report{0, 0, true}));
  EXPECT_EQ(pad.knob->LocalPosition(), (Vector3{0, 0, 0}));
  // A new press stops a running glide at once.
  Drag({0, 0}, {0, 100});
  pointers_.Release(0);
  Frame(5);
  // Five frames into the glide the knob is still on its way. The press lands beside it, so it is
  // not picked up, and the 30 frames that follow would have brought it home.
  Vector3 stopped = pad.knob->LocalPosition();
  pointers_.Press(0, Screen({150, 150}));
  Frame(30);
  EXPECT_EQ(pad.knob->LocalPosition(), stopped);
}

TEST_F(TouchViewsTest, ArrowTurnsTowardsTheKnobWithoutDividingZeroByZero) {
  Pad pad;
  MakePad(pad, true);
  auto& arrow = Ui("Arrow", pad.object);
  pad.view->rotateBg = arrow;
  // The knob must be back at the centre one frame after each release, because the next case
  // presses there.
  pad.view->relocateWithAnimation = false;
  struct Case {
    Vector2 to;
    float degrees;
  } cases[] = {{{0, 100}, 0}, {{0, -100}, 180}, {{100, 0}, -90}, {{-100, 0}, 90}, {{100, 100}, -45}};
  for (const auto& c : cases) {
    Drag({0, 0}, c.to);
    EXPECT_TRUE(arrow.ActiveSelf());
    // Turning by an angle t moves the up vector to (-sin t, cos t), so atan2(-x, y) gives t back,
    // counter-clockwise positive: for a drag to the right, up is (1, 0) and the result is -90.
    Vector3 up = arrow.Rotation() * Vector3{0, 1, 0};
    float turned = std::atan2(-up.x, up.y) * 57.29578f;
    // remainder folds full turns away, so -180 passes where 180 is expected: -180 - 180 = -360,
    // which folds to 0.
    EXPECT_NEAR(std::remainder(turned - c.degrees, 360.0f), 0, 1e-3) << c.to.x << "," << c.to.y;
    pointers_.Release(0);
    Frame();
    EXPECT_FALSE(arrow.ActiveSelf());
  }
  // Dragged back onto the centre: the arrow keeps its turn, nothing is NaN.
  Drag({0, 0}, {0, 0.0f});
  // First a real direction, then back to length 0, where normalising would divide 0 by 0.
  pointers_.Move(0, Screen({0, 100}));
  Frame();
  pointers_.Move(0, Screen({0, 0}));
  Frame();
  Engine::Quaternion r = arrow.Rotation();
  EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.z) || std::isnan(r.w));
}

TEST_F(TouchViewsTest, ControlPadWithoutKnobReportsTheFinger) {
  Pad pad;
  MakePad(pad, false);
  Drag({0, 0}, {0, -40});
  // Without a knob the direction comes from the finger, (0, -40) scaled to (0, -1). Nothing glides
  // home, so the final report keeps it.
  EXPECT_EQ(pad.reports.back(), (Report{0, -1, false}));
  pointers_.Release(0);
  Frame();
  EXPECT_EQ(pad.reports.back(), (Report{0, -1, true}));
}

TEST_F(TouchViewsTest, TouchAnimateViewReportsThePressOnTheTipImageAndNothingOnDestroy) {
  auto& root = runtime_.CreateObject("UIRoot");
  RectOf(root).SetParent(canvasObject_, false);
  auto& layer = Ui("TipLayer", &root);
  layer.AddComponent<Canvas>();
  auto& holder = Ui("UITouchAnimate", &layer);
  auto& image = Ui("Image_Bg", &holder, {100, 0}, {50, 50});
  (void)image;
  auto& view = root.AddComponent<Pax::LTouchAnimateView>();
  std::vector<Vector2> touches;
  auto sub = view.onClickHandler.Subscribe([&](Vector2 p) { touches.push_back(p); });
  pointers_.Press(0, Screen({110, 20}));
  Frame(3);
  // The point is relative to the image at (100, 0): (110 - 100, 20 - 0) = (10, 20). Three frames
  // with the finger held give one report.
  EXPECT_EQ(touches, (std::vector<Vector2>{{10, 20}}));
  runtime_.DestroyNow(view);
  EXPECT_EQ(touches.size(), 1u);
}

}  // namespace
}  // namespace UITests
