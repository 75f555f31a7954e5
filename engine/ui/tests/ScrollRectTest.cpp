// Scroll views: normalized position (0 at the bottom), clamped and elastic movement, inertia and
// value-changed, driven by injected drags.
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/tests/UITest.h"

namespace UITests {
namespace {

class ScrollRectTest : public UITest {
 protected:
  // A 200x200 view over a 200x600 content anchored to the view's top.
  void SetUp() override {
    view_ = &Ui("Scroll", nullptr, {}, {200, 200});
    view_->AddComponent<Image>();
    view_->AddComponent<RectMask2D>();
    contentObject_ = &Ui("Content", view_);
    RectTransform& c = RectOf(*contentObject_);
    c.SetAnchors({0, 1}, {1, 1});
    c.SetPivot({0.5f, 1});
    c.SetSizeDelta({0, 600});
    c.SetAnchoredPosition({0, 0});
    scroll_ = &view_->AddComponent<ScrollRect>();
    scroll_->content = c;
    scroll_->horizontal = false;
    sub_ = scroll_->onValueChanged.Subscribe([this](Vector2 p) { changes_.push_back(p.y); });
  }
  void Drag(float dy, int frames = 1) {
    pointers_.Press(0, Screen({0, 0}));
    Frame();
    for (int i = 1; i <= frames; ++i) {
      pointers_.Move(0, Screen({0, dy * static_cast<float>(i) / static_cast<float>(frames)}));
      Frame();
    }
  }
  float ContentY() const { return RectOf(*contentObject_).AnchoredPosition().y; }

  Engine::SceneObject* view_ = nullptr;
  Engine::SceneObject* contentObject_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  std::vector<float> changes_;
  Engine::Subscription sub_;
};

TEST_F(ScrollRectTest, NormalizedPositionIsZeroAtTheBottom) {
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);  // the content's top in view
  scroll_->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(ContentY(), 400);
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(ContentY(), 200);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0.5f);
  Frame();
  EXPECT_EQ(changes_.back(), 0.5f);
  // Content smaller than the view: 0 or 1 by which side sticks out, never a division by zero.
  RectOf(*contentObject_).SetSizeDelta({0, 200});
  EXPECT_TRUE(scroll_->verticalNormalizedPosition() == 0 || scroll_->verticalNormalizedPosition() == 1);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdgeElasticPullsBack) {
  scroll_->movementType = ScrollRect::MovementType::Clamped;
  Drag(1000, 4);
  EXPECT_FLOAT_EQ(ContentY(), 400);
  pointers_.Release(0);
  Frame(30);
  EXPECT_FLOAT_EQ(ContentY(), 400);
  EXPECT_FLOAT_EQ(changes_.back(), 0);
  scroll_->movementType = ScrollRect::MovementType::Elastic;
  scroll_->SetVerticalNormalizedPosition(1);
  Drag(-100, 2);  // past the top: rubber-banded, less than the finger moved
  EXPECT_LT(ContentY(), 0);
  EXPECT_GT(ContentY(), -100);
  pointers_.Release(0);
  Frame(60);
  EXPECT_NEAR(ContentY(), 0, 0.5);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAfterAFastRelease) {
  scroll_->movementType = ScrollRect::MovementType::Clamped;
  Drag(120, 3);
  float released = ContentY();
  pointers_.Release(0);
  Frame();
  EXPECT_GT(scroll_->velocity().y, 0);
  Frame(10);
  EXPECT_GT(ContentY(), released);
  scroll_->inertia = false;
  scroll_->SetVerticalNormalizedPosition(1);
  Drag(120, 3);
  pointers_.Release(0);
  Frame(10);
  EXPECT_FLOAT_EQ(ContentY(), 80);  // the drag starts where it began (40 in), not at the press
}

}  // namespace
}  // namespace UITests

#include "engine/ui/Slider.h"

namespace UITests {
namespace {

class SliderTest : public UITest {};

TEST_F(SliderTest, SliderAndScrollbarFollowThePointer) {
  auto& object = Ui("Slider", nullptr, {}, {200, 20});
  object.AddComponent<Image>();
  auto& area = Ui("Area", &object);
  RectOf(area).SetAnchors({0, 0}, {1, 1});
  RectOf(area).SetSizeDelta({0, 0});
  auto& handle = Ui("Handle", &area, {}, {10, 0});
  auto& fill = Ui("Fill", &object);
  Slider& slider = object.AddComponent<Slider>();
  slider.handleRect = RectOf(handle);
  slider.fillRect = RectOf(fill);
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  std::vector<float> values;
  auto sub = slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); });
  pointers_.Press(0, Screen({-50, 0}));  // a quarter along: 2.5 -> 3 as a whole number
  Frame();
  pointers_.Move(0, Screen({500, 0}));
  Frame();
  EXPECT_EQ(values, (std::vector<float>{3, 10}));
  EXPECT_EQ(RectOf(fill).AnchorMax().x, 1);
  EXPECT_EQ(RectOf(handle).AnchorMin().x, 1);
  slider.SetValueWithoutNotify(std::nanf(""));
  EXPECT_EQ(slider.value(), 0);
  slider.maxValue = 0;  // an empty range
  EXPECT_EQ(slider.normalizedValue(), 0);

  auto& barObject = Ui("Bar", nullptr, {0, 200}, {20, 300});
  barObject.AddComponent<Image>();
  auto& knob = Ui("Knob", &barObject);
  Scrollbar& bar = barObject.AddComponent<Scrollbar>();
  bar.direction = SlideDirection::BottomToTop;
  bar.handleRect = RectOf(knob);
  bar.SetSize(0.5f);
  bar.numberOfSteps = 3;
  pointers_.Release(0);
  Frame();
  pointers_.Press(0, Screen({0, 200 + 100}));  // 5/6 up the bar: the handle centre there
  Frame();
  EXPECT_EQ(bar.value(), 1);
  EXPECT_EQ(RectOf(knob).AnchorMin().y, 0.5f);
}

}  // namespace
}  // namespace UITests
