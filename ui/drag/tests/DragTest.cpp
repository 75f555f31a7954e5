// Drag and drop through the event system on the manual clock: pick-up, the icon, directional
// pick-up inside a scroll view, matching drops and swaps, and what a drag leaves behind.
#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/tests/UITest.h"
#include "ui/drag/KDrag.h"

namespace UITests {
namespace {

using Pax::KDrag;
using Pax::KDragDirectionType;

class DragTest : public UITest {
 protected:
  // The image makes the item a raycast target, without which a press would not reach it; the
  // canvas group holds the alpha that a drag dims.
  KDrag& Item(const std::string& name, Vector2 at, Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject& o = Ui(name, parent, at, {100, 100});
    o.AddComponent<Image>();
    o.AddComponent<CanvasGroup>();
    return o.AddComponent<KDrag>();
  }
  // The item holds these subscriptions, so they end with it and the captured reference to d does
  // not outlive it. In "end A:B" the item raising the event comes first and the other one second.
  void Listen(KDrag& d) {
    d.AddListener(d.onExchange.Subscribe([this](Engine::SceneObject* t, Engine::SceneObject* s) {
      journal_.push_back("exchange " + t->Name() + "<-" + s->Name());
    }));
    d.AddListener(d.onDragEnd.Subscribe(
        [this, &d](Engine::SceneObject* other) { journal_.push_back("end " + d.Name() + ":" + other->Name()); }));
  }
  // Press at one point, move to another over a few frames, release there.
  void DragFromTo(Vector2 from, Vector2 to, int frames = 4) {
    pointers_.Press(0, Screen(from));
    Frame();
    for (int i = 1; i <= frames; ++i) {
      // From (0, 0) to (80, 0) in 4 frames the pointer visits x = 20, 40, 60 and 80; t reaches 1
      // on the last step, so the release happens at the end point itself.
      float t = static_cast<float>(i) / static_cast<float>(frames);
      pointers_.Move(0, Screen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
      Frame();
    }
    pointers_.Release(0);
    Frame();
  }
  // Looked up afresh because an item creates this layer when it first needs it.
  Engine::SceneObject* DragParent() { return canvasObject_->FindChild("DragParent"); }
};

TEST_F(DragTest, PicksUpAtOnceShowsTheGrowingIconAndDimsTheItem) {
  KDrag& a = Item("A", {-200, 0});
  Engine::SceneObject* started = nullptr;
  auto sub = a.onDragStart.Subscribe([&](Engine::SceneObject* icon) { started = icon; });
  Frame();
  // Off the item's centre by (10, 10), so the position checks tell an icon placed at the finger
  // from one left on the item.
  pointers_.Press(0, Screen({-190, 10}));
  Frame();
  ASSERT_TRUE(a.isClickDrag);
  ASSERT_NE(started, nullptr);
  ASSERT_NE(DragParent(), nullptr);
  EXPECT_EQ(started->Parent(), DragParent());
  EXPECT_EQ(DragParent()->SiblingIndex(), canvasObject_->ChildCount() - 1);
  EXPECT_TRUE(started->ActiveSelf());
  EXPECT_FLOAT_EQ(RectOf(*started).Size().x, 100);
  EXPECT_NEAR(started->Position().x, Screen({-190, 10}).x, 1e-3);  // overlay: world points are pixels
  EXPECT_NEAR(started->Position().y, Screen({-190, 10}).y, 1e-3);
  EXPECT_FLOAT_EQ(a.sceneObject().GetComponent<CanvasGroup>()->alpha, 0.5f);
  EXPECT_FALSE(started->GetComponent<CanvasGroup>()->blocksRaycasts);
  // Out-back overshoots past 1.2 on the way and ends at 1.2 after 0.2 s.
  float peak = 0;
  // 14 frames of 1/60 s are about 0.23 s, enough for the 0.2 s tween to end. The last move goes to
  // x = -150 + 5 * 13 = -85, the point checked below.
  for (int i = 0; i < 14; ++i) {
    pointers_.Move(0, Screen({-150 + 5.0f * static_cast<float>(i), 40}));
    Frame();
    peak = std::max(peak, started->LocalScale().x);
  }
  EXPECT_GT(peak, 1.2f);
  EXPECT_FLOAT_EQ(started->LocalScale().x, 1.2f);
  EXPECT_NEAR(started->Position().x, Screen({-85, 40}).x, 1e-3);  // the icon follows the finger
  pointers_.Release(0);
  Frame();
  // isNewDrag is false here, so the icon is hidden and not destroyed, and started may still be
  // read.
  EXPECT_FALSE(started->ActiveSelf());
  EXPECT_FLOAT_EQ(a.sceneObject().GetComponent<CanvasGroup>()->alpha, 1);
  EXPECT_FALSE(a.isClickDrag);  // cleared at the end of a drag nobody took
  EXPECT_FALSE(a.isDrag);
}

TEST_F(DragTest, MatchingDropsSwapAndTellBothSidesInOrder) {
  struct Case {
    std::string sourceKey, targetKey;
    bool exchange, canBeDrop, accepted;
  };
  // A matching pair that swaps, two different keys, a target that takes no drops, and two empty
  // keys, which match, with the swap turned off.
  const Case cases[] = {
      {"slot", "slot", true, true, true},
      {"slot", "card", true, true, false},
      {"slot", "slot", true, false, false},
      {"", "", false, true, true},
  };
  for (const Case& c : cases) {
    journal_.clear();
    KDrag& a = Item("A", {-200, 0});
    KDrag& b = Item("B", {200, 0});
    a.matching = c.sourceKey;
    b.matching = c.targetKey;
    b.isExchangePos = c.exchange;
    b.isCanBeDrop = c.canBeDrop;
    Listen(a);
    Listen(b);
    Frame();
    DragFromTo({-200, 0}, {200, 0});
    if (c.accepted) {
      // OnDrop raises the exchange first, then the target's onDragEnd, then the source's.
      EXPECT_EQ(journal_, (std::vector<std::string>{"exchange B<-A", "end B:A", "end A:B"})) << c.targetKey;
    } else {
      EXPECT_TRUE(journal_.empty()) << c.targetKey;
    }
    bool swapped = c.accepted && c.exchange;
    EXPECT_FLOAT_EQ(a.sceneObject().LocalPosition().x, swapped ? 200 : -200);
    EXPECT_FLOAT_EQ(b.sceneObject().LocalPosition().x, swapped ? -200 : 200);
    // A is made before B and so starts with the lower index; it has the higher one only after a
    // swap.
    EXPECT_EQ(a.sceneObject().SiblingIndex() > b.sceneObject().SiblingIndex(), swapped);
    EXPECT_FALSE(a.isClickDrag);
    EXPECT_FALSE(b.isClickDrag);
    runtime_.DestroyNow(a.sceneObject());
    runtime_.DestroyNow(b.sceneObject());
  }
}

TEST_F(DragTest, ReusesTheIconUnlessToldToMakeItAnew) {
  for (bool fresh : {false, true}) {
    KDrag& a = Item(fresh ? "Fresh" : "Kept", {-200, 0});
    a.isNewDrag = fresh;
    // Handles, since Get gives null once an icon is destroyed, where a raw pointer would dangle.
    std::vector<Engine::Handle<Engine::SceneObject>> icons;
    bool firstGone = false;
    auto sub = a.onDragStart.Subscribe([&](Engine::SceneObject* icon) {
      if (!icons.empty()) firstGone = icons[0].Get() == nullptr;
      icons.emplace_back(*icon);
    });
    Frame();
    DragFromTo({-200, 0}, {0, 100});
    DragFromTo({-200, 0}, {0, 100});
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(firstGone, fresh);  // a fresh icon each time: the first was destroyed after its drag
    if (!fresh) {
      EXPECT_EQ(icons[0].Get(), icons[1].Get());
      EXPECT_EQ(DragParent()->ChildCount(), 1);  // hidden there for the next pick-up
    }
    runtime_.DestroyNow(a.sceneObject());
  }
}

TEST_F(DragTest, GroupGivesEveryChildAnItemWithItsKey) {
  Engine::SceneObject& bag = Ui("Bag", nullptr);
  Engine::SceneObject& first = Ui("First", &bag);
  // A different key beforehand shows that the group overwrites it and adds no second KDrag.
  first.AddComponent<KDrag>().matching = "old";
  Ui("Second", &bag);
  // Added last, because the group goes over the children that exist when it is created.
  bag.AddComponent<Pax::KDragGroup>("gem");
  for (int i = 0; i < bag.ChildCount(); ++i) {
    Engine::SceneObject& child = bag.Child(i);
    ASSERT_EQ(child.GetComponents<KDrag>().size(), 1u) << child.Name();
    EXPECT_EQ(child.GetComponent<KDrag>()->matching, "gem");
    EXPECT_NE(child.GetComponent<CanvasGroup>(), nullptr);
  }
}

// A vertical list of directional items: a 200x200 view over a 200x600 content.
class DragInListTest : public DragTest {
 protected:
  void SetUp() override {
    view_ = &Ui("Scroll", nullptr, {}, {200, 200});
    view_->AddComponent<Image>();
    view_->AddComponent<RectMask2D>();
    content_ = &Ui("Content", view_);
    RectTransform& c = RectOf(*content_);
    // The content hangs from the view's top edge with its pivot there: at position 0 its top
    // shows, and 600 - 200 = 400 units are left to scroll.
    c.SetAnchors({0, 1}, {1, 1});
    c.SetPivot({0.5f, 1});
    c.SetSizeDelta({0, 600});
    c.SetAnchoredPosition({0, 0});
    scroll_ = &view_->AddComponent<ScrollRect>();
    scroll_->content = c;
    scroll_->horizontal = false;
    // Without elastic overshoot or inertia the content stops with the finger, so its position can
    // be read right after the release.
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    scroll_->inertia = false;
    // The content's centre lies 300 below its top and so 200 below the view's centre; 200 up
    // brings the item back to it.
    item_ = &Item("Item", {0, 200}, content_);  // centred in the view
    item_->directionType = KDragDirectionType::Horizontal;
    Frame();
  }
  float ContentY() const { return RectOf(*content_).AnchoredPosition().y; }

  Engine::SceneObject* view_ = nullptr;
  Engine::SceneObject* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  KDrag* item_ = nullptr;
};

TEST_F(DragInListTest, VerticalSwipeScrollsHorizontalSwipePicksUp) {
  int starts = 0;
  auto sub = item_->onDragStart.Subscribe([&](Engine::SceneObject*) { ++starts; });
  DragFromTo({0, 0}, {80, 0});
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(ContentY(), 0, 1e-3);  // the list stayed put
  // The press and four moves take 5 frames, about 0.083 s, which is under the 0.1 s hold that
  // would pick the item up.
  DragFromTo({0, 0}, {0, 80});
  EXPECT_EQ(starts, 1);
  EXPECT_GT(ContentY(), 40);  // scrolled (from where the drag began)
  EXPECT_FALSE(item_->isClickDrag);
}

TEST_F(DragInListTest, HoldingStillPicksUpAndZeroDurationPicksUpAtThePress) {
  int starts = 0;
  auto sub = item_->onDragStart.Subscribe([&](Engine::SceneObject*) { ++starts; });
  pointers_.Press(0, Screen({0, 0}));
  Frame(3);  // 0.05 s
  EXPECT_EQ(starts, 0);
  Frame(5);  // past 0.1 s
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(item_->isClickDrag);
  pointers_.Move(0, Screen({0, 60}));  // now a vertical move drags the icon, not the list
  Frame(2);
  EXPECT_NEAR(ContentY(), 0, 1e-3);
  pointers_.Release(0);
  Frame();
  // PickupWait then skips its wait and picks up inside the press, so a single frame is enough.
  item_->triggerDragDuration = 0;
  pointers_.Press(0, Screen({0, 0}));
  Frame();
  EXPECT_EQ(starts, 2);
  pointers_.Release(0);
  Frame();
}

TEST_F(DragInListTest, AnItemThatCannotBeDraggedLetsTheListScroll) {
  item_->isCanDrag = false;
  // A draggable item of this type would be picked up at the press, so isCanDrag alone holds it
  // back here.
  item_->directionType = KDragDirectionType::All;
  int starts = 0;
  auto sub = item_->onDragStart.Subscribe([&](Engine::SceneObject*) { ++starts; });
  DragFromTo({0, 0}, {0, 80});
  EXPECT_EQ(starts, 0);
  EXPECT_GT(ContentY(), 40);
}

}  // namespace
}  // namespace UITests
