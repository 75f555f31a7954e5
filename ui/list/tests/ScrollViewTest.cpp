// The widget library's own scroll view: rubber band, spring-back, inertia, picking, limits.
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/tests/UITest.h"
#include "ui/list/LScrollView.h"

namespace UITests {
namespace {

using Pax::LScrollView;
using Pax::ScrollDirection;

// Drives a scroll view through whole gestures and compares its content offset and handler calls
// with values worked out by hand. MakeView builds the view with the content it scrolls, Drag plays
// one gesture by calling the drag handlers directly, and Frame lets time pass for whatever a
// release sets going. The last test sends its gesture through the injected pointer instead.
// Offsets run from view size minus container size up to 0, so here 300 - 1000 = -700 shows the top
// and 0 the bottom.
class ScrollViewTest : public UITest {
 protected:
  // A 100 x 300 view over a 100 x 1000 container.
  LScrollView& MakeView(ScrollDirection direction, Vector2 view = {100, 300}, Vector2 box = {100, 1000}) {
    view_ = &Ui("View", nullptr, {}, view);
    view_->AddComponent<Image>();
    // The scroll view looks its content up by this child's name, so renaming it leaves the view
    // with nothing to move.
    Ui("container", view_, {}, box);
    auto& v = view_->AddComponent<LScrollView>();
    v.direction = direction;
    v.setContainerSize(box);
    return v;
  }
  PointerEventData At(Vector2 p) {
    PointerEventData data(events_);
    data.position = p;
    return data;
  }
  // Steps of the pointer from `from`, one a frame.
  void Drag(LScrollView& v, Vector2 from, const std::vector<Vector2>& steps, bool release = true) {
    PointerEventData begin = At(from);
    v.OnBeginDrag(begin);
    Vector2 p = from;
    for (Vector2 s : steps) {
      p = p + s;
      PointerEventData d = At(p);
      v.OnDrag(d);
      // The frame comes before the release, and none follows the release, so a check right after
      // Drag sees the offset before any spring-back or glide.
      Frame();
    }
    if (release) {
      PointerEventData end = At(p);
      v.OnEndDrag(end);
    }
  }
  Engine::SceneObject* view_ = nullptr;
};

TEST_F(ScrollViewTest, PastTheTopTheContentFollowsAFifthAndSpringsBack) {
  auto& v = MakeView(ScrollDirection::VERTICAL);
  v.setContentOffsetToTop();
  EXPECT_EQ(v.getContentOffset(), (Vector2{0, -700}));
  int completes = 0;
  v.onMoveCompleteHandler = [&] { ++completes; };
  // The drag starts exactly on the limit, so both steps lie wholly past it: -700 - 10 - 10 = -720.
  Drag(v, {500, 300}, {{0, -50}, {0, -50}});
  EXPECT_NEAR(v.getContentOffset().y, -720, 1e-3);  // two steps of 50, each damped to 10
  Frame(6);  // 0.1 s of 0.2: an accelerating move has done only a quarter of the way
  // Half the time squared is 0.25, so 5 of the 20 units are done.
  EXPECT_NEAR(v.getContentOffset().y, -715, 0.5f);
  EXPECT_EQ(completes, 0);
  // Fourteen frames in all outlast the 12 that 0.2 s takes.
  Frame(8);
  EXPECT_FLOAT_EQ(v.getContentOffset().y, -700);
  EXPECT_EQ(completes, 1);
}

TEST_F(ScrollViewTest, InertiaDecaysEachFrameThenReportsTheEndOnce) {
  auto& v = MakeView(ScrollDirection::VERTICAL);
  v.inertanceEnable = true;
  // Leaves room for the whole glide: from -460 it covers about 456.6 and stops near -3.4, so the
  // limit at 0 doesn't cut it short.
  v.setContentOffset({0, -500});
  int ended = 0;
  v.onDraggingScrollEndedHandler = [&] { ++ended; };
  Drag(v, {500, 300}, {{0, 20}, {0, 20}});
  float released = v.getContentOffset().y;
  EXPECT_FLOAT_EQ(released, -460);
  Frame();
  // The step shrinks before it is applied, so the first frame adds 19.2 and not 20.
  EXPECT_NEAR(v.getContentOffset().y, released + 20 * 0.96f, 1e-3);
  Frame(200);
  EXPECT_EQ(ended, 1);
  // The glide is the sum of 20 * 0.96^k while the step is at least 1.
  float glide = 0;
  // The order matters: test, shrink, add. The last step added is therefore the first one below 1,
  // the 74th at about 0.98, well within the 200 frames above.
  for (float step = 20; std::fabs(step) >= 1;) {
    step *= 0.96f;
    glide += step;
  }
  EXPECT_NEAR(v.getContentOffset().y, released + glide, 0.01f);
}

TEST_F(ScrollViewTest, BothDirectionsNeverDampAndReportNoFraction) {
  auto& v = MakeView(ScrollDirection::BOTH, {100, 300}, {500, 1000});
  std::vector<float> fractions;
  v.onScrollingHandler = [&](float f) { fractions.push_back(f); };
  Drag(v, {500, 300}, {{30, 30}});  // past the top-right limits of x and y
  EXPECT_EQ(v.getContentOffset(), (Vector2{30, 30}));
  // Without this check the loop below would pass even if the handler had not run.
  ASSERT_FALSE(fractions.empty());
  for (float f : fractions) EXPECT_EQ(f, 0);
}

TEST_F(ScrollViewTest, ContainerSizesAreWholeAndNeverBelowTheView) {
  struct Case {
    Vector2 ask, got;
  };
  auto& v = MakeView(ScrollDirection::HORIZONTAL, {100, 50}, {100, 50});
  // Sizes are rounded down, then raised to the view: 300.9 becomes 300 and 40 becomes 50. The
  // 300.9 case is repeated after the NaN one to show that a non-finite request doesn't spoil the
  // next size.
  for (const Case& c : {Case{{10.7f, 20.2f}, {100, 50}}, Case{{300.9f, 40}, {300, 50}},
                        Case{{NAN, INFINITY}, {100, 50}}, Case{{300.9f, 40}, {300, 50}}}) {
    v.setContainerSize(c.ask);
    EXPECT_EQ(v.ContainerSize(), c.got) << c.ask.x;
  }
  // A container smaller than the view across pins the content at 0 there.
  v.setContentOffset({-50, 20});
  EXPECT_EQ(v.getContentOffset(), (Vector2{-50, 0}));
}

TEST_F(ScrollViewTest, AMostlyVerticalStepTurnsTheDragIntoAPick) {
  auto& v = MakeView(ScrollDirection::HORIZONTAL, {300, 100}, {1000, 100});
  v.pickEnable = true;
  Engine::SceneObject& cell = Ui("Cell", view_->FindChild("container"));
  v.curPickObj = cell;
  std::vector<std::string> seen;
  v.onPickBeginHandler = [&](Engine::SceneObject* o) { seen.push_back("begin " + (o ? o->Name() : "none")); };
  v.onPickIngHandler = [&](Engine::Vector3 p) { seen.push_back("at " + std::to_string(static_cast<int>(p.y))); };
  v.onPickEndHandler = [&](Engine::SceneObject* o) { seen.push_back("end " + (o ? o->Name() : "none")); };
  // The first step goes 10 up and 2 across, so it begins the pick and reports no position of its
  // own. The second is mostly horizontal but still belongs to the pick, at y = 300 + 10 + 5 = 315.
  Drag(v, {500, 300}, {{2, 10}, {30, 5}});
  EXPECT_EQ(seen, (std::vector<std::string>{"begin Cell", "at 315", "end Cell"}));
  EXPECT_EQ(v.getContentOffset(), (Vector2{0, 0}));  // the content never moved
  EXPECT_EQ(v.curPickObj.Get(), nullptr);
}

TEST_F(ScrollViewTest, SecondBeginIsIgnoredAndAMissingContainerOnlyWarns) {
  auto& v = MakeView(ScrollDirection::HORIZONTAL, {300, 100}, {1000, 100});
  int begins = 0;
  v.onScrollBeginHandler = [&] { ++begins; };
  PointerEventData a = At({500, 300});
  v.OnBeginDrag(a);
  PointerEventData b = At({600, 300});
  v.OnBeginDrag(b);
  EXPECT_EQ(begins, 1);
  // The reference point must still come from x = 500, which lies 100 to the left of the second
  // press.
  EXPECT_EQ(v.lastMovePoint.x + 100, RectOf(*view_).InverseTransformPoint({600, 300, 0}).x);

  Engine::SceneObject& bare = Ui("Bare", nullptr);
  auto& empty = bare.AddComponent<LScrollView>();
  // The calls from here on all meet the missing container, yet together they may log just one
  // warning.
  empty.setContainerSize({10, 10});
  empty.setContentOffset({5, 5});
  Drag(empty, {0, 0}, {{5, 0}});
  empty.setContentOffsetInDuration({1, 1}, 0.1f);
  int warnings = 0;
  for (const auto& line : logs_) warnings += line.message.find("no child named container") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST_F(ScrollViewTest, InjectedDragAndFractions) {
  auto& v = MakeView(ScrollDirection::VERTICAL);
  float fraction = -1;
  v.onScrollingHandler = [&](float f) { fraction = f; };
  v.setContentOffsetToTop();
  EXPECT_FLOAT_EQ(fraction, 1);  // top shown
  Engine::Vector3 middle = RectOf(*view_).TransformPoint({50, 150, 0});
  Vector2 press{middle.x, middle.y};
  pointers_.Press(0, press);
  Frame();
  for (int i = 1; i <= 4; ++i) {
    pointers_.Move(0, press + Vector2{0, 60.0f * static_cast<float>(i)});
    Frame();
  }
  pointers_.Release(0);
  Frame();
  EXPECT_GT(v.getContentOffset().y, -700);
  // The fraction is the negated offset over the 700 units of travel, so -350 would give 0.5.
  // Comparing it with the current offset avoids fixing how far the injected drag went.
  EXPECT_NEAR(fraction, -v.getContentOffset().y / 700, 1e-5);
  v.setContentOffsetToBottom();
  EXPECT_FLOAT_EQ(fraction, 0);
}

}  // namespace
}  // namespace UITests
