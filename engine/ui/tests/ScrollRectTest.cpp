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
