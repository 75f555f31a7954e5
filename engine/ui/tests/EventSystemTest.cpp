// The event system: raycast order and filters, enter and exit across the hierarchy, press, click,
// drag and drop order, the drag threshold, click counts, selection and navigation.
#include <string>
#include <vector>

#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/tests/UITest.h"

namespace UITests {
namespace {

// Notes every pointer event it gets as "<object> <event>".
class Spy : public Engine::Component,
            public IPointerEnterHandler,
            public IPointerExitHandler,
            public IPointerDownHandler,
            public IPointerUpHandler,
            public IPointerClickHandler,
            public IInitializePotentialDragHandler,
            public IBeginDragHandler,
            public IDragHandler,
            public IEndDragHandler,
            public IDropHandler {
 public:
  explicit Spy(std::vector<std::string>& journal) : journal_(&journal) {}
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData& d) override {
    Note("click");
    lastClickCount = d.clickCount;
  }
  void OnInitializePotentialDrag(PointerEventData&) override { Note("potential"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
  int lastClickCount = 0;

 private:
  void Note(const char* what) { journal_->push_back(Name() + " " + what); }
  std::vector<std::string>* journal_;
};

class EventSystemTest : public UITest {
 protected:
  std::vector<std::string> HitsAt(Vector2 screen) {
    PointerEventData data(events_);
    data.position = screen;
    std::vector<RaycastResult> hits;
    events_->RaycastAll(data, hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->Name());
    return names;
  }
};

TEST_F(EventSystemTest, RaycastFrontFirstByCanvasOrderThenHierarchy) {
  auto& a = Target("A", nullptr);
  Target("A1", &a.sceneObject());
  Target("B", nullptr);
  auto& nested = Ui("Nested", nullptr);
  Canvas& inner = nested.AddComponent<Canvas>();
  Target("N", &nested);
  // The nested canvas draws with its root until it overrides sorting.
  EXPECT_EQ(HitsAt(Screen({0, 0})), (std::vector<std::string>{"N", "B", "A1", "A"}));
  inner.overrideSorting = true;
  inner.sortingOrder = -1;
  EXPECT_EQ(HitsAt(Screen({0, 0})), (std::vector<std::string>{"B", "A1", "A", "N"}));
  // A later sibling index is in front.
  a.sceneObject().SetAsLastSibling();
  EXPECT_EQ(HitsAt(Screen({0, 0})), (std::vector<std::string>{"A1", "A", "B", "N"}));
}

TEST_F(EventSystemTest, RaycastLeavesOutWhatIsHiddenOffOrClipped) {
  auto& group = Ui("Group", nullptr);
  CanvasGroup& cg = group.AddComponent<CanvasGroup>();
  Target("InGroup", &group);
  auto& masked = Ui("Mask", nullptr, {-100, 0}, {50, 50});
  masked.AddComponent<RectMask2D>();
  Target("Clipped", &masked, {0, 0}, {400, 400});
  auto& off = Target("Off", nullptr);
  off.raycastTarget = false;
  Target("Disabled", nullptr).SetEnabled(false);
  auto& inactive = Target("Inactive", nullptr);
  inactive.sceneObject().SetActive(false);
  EXPECT_EQ(HitsAt(Screen({0, 0})), (std::vector<std::string>{"InGroup"}));
  cg.blocksRaycasts = false;
  EXPECT_TRUE(HitsAt(Screen({0, 0})).empty());
  // A group that ignores its parents decides for its subtree.
  auto& inner = Ui("Inner", &group);
  inner.AddComponent<CanvasGroup>().ignoreParentGroups = true;
  Target("Deep", &inner);
  EXPECT_EQ(HitsAt(Screen({0, 0})), (std::vector<std::string>{"Deep"}));
  EXPECT_EQ(HitsAt(Screen({-120, 0})), (std::vector<std::string>{"Clipped"}));
  EXPECT_TRUE(HitsAt(Screen({-130, 0})).empty());  // inside the child, outside its mask
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerAcrossTheHierarchy) {
  auto& parent = Ui("P", nullptr, {}, {400, 400});
  parent.AddComponent<Spy>(journal_);
  auto& left = Target("L", &parent, {-100, 0});
  left.sceneObject().AddComponent<Spy>(journal_);
  auto& right = Target("R", &parent, {100, 0});
  right.sceneObject().AddComponent<Spy>(journal_);
  pointers_.Move(-1, Screen({-100, 0}));
  Frame();
  pointers_.Move(-1, Screen({100, 0}));
  Frame();
  EXPECT_TRUE(events_->IsPointerOverGameObject(-1));
  pointers_.Move(-1, Screen({500, 0}));
  Frame();
  EXPECT_FALSE(events_->IsPointerOverGameObject(-1));
  EXPECT_EQ(journal_, (std::vector<std::string>{"L enter", "P enter", "L exit", "R enter", "R exit", "P exit"}));
}

TEST_F(EventSystemTest, ClickDragAndDropOrder) {
  auto& source = Target("S", nullptr, {-150, 0});
  source.sceneObject().AddComponent<Spy>(journal_);
  auto& sink = Target("T", nullptr, {150, 0});
  sink.sceneObject().AddComponent<Spy>(journal_);
  // A press and release in place: a click, no drag.
  pointers_.Press(0, Screen({-150, 0}));
  Frame();
  pointers_.Move(0, Screen({-140, 0}));  // 10 pixels: not more than the threshold
  Frame();
  pointers_.Release(0);
  Frame();
  EXPECT_EQ(journal_, (std::vector<std::string>{"S enter", "S down", "S potential", "S up", "S click", "S exit"}));
  journal_.clear();
  // Dragged over to the other target: up, drop, end; no click.
  pointers_.Press(0, Screen({-150, 0}));
  Frame();
  pointers_.Move(0, Screen({-139, 0}));
  Frame();
  pointers_.Move(0, Screen({150, 0}));
  Frame();
  pointers_.Release(0);
  Frame();
  EXPECT_EQ(journal_, (std::vector<std::string>{"S enter", "S down", "S potential", "S begin", "S drag", "S exit",
                                                "T enter", "S drag", "S up", "T drop", "S end", "T exit"}));
}

TEST_F(EventSystemTest, ClicksWithinAThirdOfASecondCountUp) {
  auto& button = Target("B", nullptr);
  Spy& spy = button.sceneObject().AddComponent<Spy>(journal_);
  auto click = [&](int framesAfter) {
    pointers_.Press(-1, Screen({0, 0}), false);
    Frame();
    pointers_.Release(-1);
    Frame(framesAfter);
  };
  click(1);
  EXPECT_EQ(spy.lastClickCount, 1);
  click(1);
  EXPECT_EQ(spy.lastClickCount, 2);
  click(30);
  click(1);
  EXPECT_EQ(spy.lastClickCount, 1);  // half a second after the previous press
}

TEST_F(EventSystemTest, DispatchGoesUpToTheFirstHandler) {
  auto& parent = Ui("P", nullptr);
  parent.AddComponent<Spy>(journal_);
  auto& child = Ui("C", &parent);
  PointerEventData data(events_);
  EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(&child, data, &IPointerDownHandler::OnPointerDown), &parent);
  EXPECT_FALSE(ExecuteEvents::Execute(&child, data, &IPointerDownHandler::OnPointerDown));
  EXPECT_EQ(journal_, (std::vector<std::string>{"P down"}));
}

TEST_F(EventSystemTest, SelectionAndExplicitNavigation) {
  auto& a = Target("A", nullptr, {-150, 0});
  auto& b = Target("B", nullptr, {150, 0});
  Button& first = a.sceneObject().AddComponent<Button>();
  Button& second = b.sceneObject().AddComponent<Button>();
  first.navigation.selectOnRight = second;
  int clicks = 0;
  auto sub = second.onClick.Subscribe([&] { ++clicks; });
  events_->SetSelectedGameObject(&a.sceneObject());
  EXPECT_EQ(first.currentSelectionState(), SelectionState::Selected);
  AxisEventData move(events_);
  move.moveDir = MoveDirection::Right;
  ExecuteEvents::Execute(events_->currentSelectedGameObject(), move, &IMoveHandler::OnMove);
  EXPECT_EQ(events_->currentSelectedGameObject(), &b.sceneObject());
  EXPECT_EQ(first.currentSelectionState(), SelectionState::Normal);
  move.moveDir = MoveDirection::Left;  // no neighbour set: the selection stays
  ExecuteEvents::Execute(events_->currentSelectedGameObject(), move, &IMoveHandler::OnMove);
  EXPECT_EQ(events_->currentSelectedGameObject(), &b.sceneObject());
  BaseEventData submit(events_);
  ExecuteEvents::Execute(events_->currentSelectedGameObject(), submit, &ISubmitHandler::OnSubmit);
  EXPECT_EQ(clicks, 1);
  // A press on nothing clears the selection; a non-interactable neighbour is skipped.
  pointers_.Press(0, Screen({500, 300}));
  Frame();
  EXPECT_EQ(events_->currentSelectedGameObject(), nullptr);
  second.SetInteractable(false);
  EXPECT_EQ(first.FindSelectableOnRight(), nullptr);
}

}  // namespace
}  // namespace UITests

namespace UITests {
namespace {

// Without a source of its own, the standard module reads the engine's input state.
TEST_F(EventSystemTest, EngineInputDrivesTheStandardModule) {
  module_->SetPointerSource(nullptr);
  auto& target = Target("B", nullptr);
  target.sceneObject().AddComponent<Spy>(journal_);
  auto& inject = runtime_.input().Injector();
  inject.TouchBegin(3, Screen({0, 0}));
  Frame();
  inject.TouchEnd(3, Screen({0, 0}));
  Frame();
  inject.MouseMove(Screen({10, 10}));
  inject.MouseDown(0);
  Frame();
  inject.MouseUp(0);
  Frame();
  EXPECT_EQ(journal_, (std::vector<std::string>{"B enter", "B down", "B potential", "B up", "B click", "B exit",
                                                "B enter", "B down", "B potential", "B up", "B click"}));
}

}  // namespace
}  // namespace UITests

#include "engine/ui/UICamera.h"

namespace UITests {
namespace {

// A canvas in camera mode is hit through its camera; it stands behind an overlay of higher order.
TEST_F(EventSystemTest, CameraCanvasIsHitThroughItsCamera) {
  auto& camObject = runtime_.CreateObject("Camera");
  camObject.SetPosition({50, 20, -10});
  auto& camera = camObject.AddComponent<UICamera>();
  camera.orthographicSize = 3.6f;  // 100 pixels a unit
  auto& worldCanvas = runtime_.CreateObject("World");
  Canvas& c = worldCanvas.AddComponent<Canvas>();
  c.renderMode = RenderMode::ScreenSpaceCamera;
  c.worldCamera = camera;
  c.UpdateRootRect();
  EXPECT_EQ(c.EventCamera(), &camera);
  EXPECT_NEAR(worldCanvas.LocalScale().x, 0.01f, 1e-6);
  Target("W", &worldCanvas, {200, 0});  // 200 canvas pixels right of the screen's centre
  EXPECT_EQ(HitsAt(Screen({200, 0})), (std::vector<std::string>{"W"}));
  EXPECT_TRUE(HitsAt(Screen({0, 0})).empty());
  canvas_->sortingOrder = 1;
  Target("O", nullptr, {200, 0});
  EXPECT_EQ(HitsAt(Screen({200, 0})), (std::vector<std::string>{"O", "W"}));
}

}  // namespace
}  // namespace UITests

namespace UITests {
namespace {

// The colour tint follows the pointer: highlighted over, pressed while held, disabled when a
// group above takes interaction away.
TEST_F(EventSystemTest, TransitionsFollowThePointerAndTheGroups) {
  auto& group = Ui("Group", nullptr);
  CanvasGroup& cg = group.AddComponent<CanvasGroup>();
  Image& image = Target("B", &group);
  Button& button = image.sceneObject().AddComponent<Button>();
  button.targetGraphic = image;
  int clicks = 0;
  auto sub = button.onClick.Subscribe([&] { ++clicks; });
  pointers_.Move(-1, Screen({0, 0}));
  Frame();
  EXPECT_EQ(button.currentSelectionState(), SelectionState::Highlighted);
  EXPECT_EQ(image.color, button.colors.highlightedColor);
  pointers_.Press(-1, Screen({0, 0}), false);
  Frame();
  EXPECT_EQ(image.color, button.colors.pressedColor);
  pointers_.Release(-1);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.currentSelectionState(), SelectionState::Selected);
  cg.interactable = false;
  EXPECT_EQ(button.currentSelectionState(), SelectionState::Disabled);
  pointers_.Press(-1, Screen({0, 0}), false);
  Frame();
  pointers_.Release(-1);
  Frame();
  EXPECT_EQ(clicks, 1);  // no click through a group that is not interactable
}

}  // namespace
}  // namespace UITests
