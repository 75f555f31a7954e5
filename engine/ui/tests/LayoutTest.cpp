// Layout: preferred and flexible sizes, horizontal, vertical and grid groups, content size
// fitters, rebuilds asked for by changes and done at the end of the frame or when forced.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/tests/UITest.h"

namespace UITests {
namespace {

class LayoutTest : public UITest {
 protected:
  // Gives the children names such as "C4", by which the tests find them again.
  static std::string Name(int i) {
    std::string name = "C";
    name += std::to_string(i);
    return name;
  }
  // The left and top of a child's rect, in its parent's space from the parent's top-left corner.
  static Vector2 TopLeft(Engine::SceneObject& child) {
    RectTransform& rt = RectOf(child);
    Rect parent = RectOf(*child.Parent()).GetRect();
    Rect own = rt.GetRect();
    // Rects are relative to their own pivot with y up, so the top is y plus height. In a 300 x 100
    // parent with a centred pivot, a 40 x 20 child at (-120, 40) gives -120 - 20 + 150 = 10 and 50
    // - (40 - 10 + 20) = 0. A turned or scaled child is not allowed for.
    return {child.LocalPosition().x + own.x - parent.x, (parent.y + parent.height) - (child.LocalPosition().y + own.y + own.height)};
  }
};

TEST_F(LayoutTest, HorizontalGroupSharesTheSurplusByFlexibleSize) {
  auto& row = Ui("Row", nullptr, {}, {300, 100});
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  group.padding = {10, 10, 0, 0};
  group.spacing = 5;
  // With expansion off, the surplus goes to children that ask for it through a flexible size.
  group.childForceExpandWidth = group.childForceExpandHeight = false;
  Text& label = Target<Text>("Label", &row);
  label.fontSize = 20;
  label.SetText("abcd");
  auto& element = Ui("Element", &row).AddComponent<LayoutElement>();
  element.preferredWidthValue = 60;
  element.flexibleWidthValue = 1;
  Target("Image", &row);
  LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(row));
  // The minimum is the padding of 20 plus two gaps of 5, as no child has a minimum width. The
  // preferred width adds 40 for the label and 60 for the element; the image adds nothing.
  EXPECT_EQ(group.minWidth(), 30);
  EXPECT_EQ(group.preferredWidth(), 130);
  EXPECT_EQ(RectOf(label.sceneObject()).Size(), (Vector2{40, 20}));
  EXPECT_EQ(TopLeft(label.sceneObject()), (Vector2{10, 0}));
  // The row has 300 - 130 = 170 to spare, and the element, alone in being flexible, takes it all:
  // 60 + 170. It starts at 10 + 40 + 5 = 55, which puts the empty image at 55 + 230 + 5 = 290.
  EXPECT_EQ(RectOf(element.sceneObject()).Size().x, 230);
  EXPECT_EQ(TopLeft(element.sceneObject()), (Vector2{55, 0}));
  EXPECT_EQ(TopLeft(*row.FindChild("Image")), (Vector2{290, 0}));
  // Without flexible children the row is aligned as a whole.
  element.flexibleWidthValue = -1;
  group.childAlignment = TextAnchor::LowerRight;
  LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(row));
  // 110 is the content without padding: 40 + 60 + 0 and two gaps of 5. The label is 20 high in a
  // row of 100, so its top is at 80.
  EXPECT_EQ(TopLeft(label.sceneObject()), (Vector2{300 - 10 - 110, 80}));
}

TEST_F(LayoutTest, VerticalGroupWithAFitterGrowsWithItsLabels) {
  auto& column = Ui("Column", nullptr, {}, {200, 10});
  auto& group = column.AddComponent<VerticalLayoutGroup>();
  group.spacing = 4;
  group.childForceExpandHeight = false;
  // The fitter sets the column's height from what the group prefers, so the starting height of 10
  // does not last.
  column.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (const char* name : {"A", "B", "C"}) Target<Text>(name, &column).SetText("x");
  Frame();  // the rebuild asked for by the new texts runs at the end of the frame
  EXPECT_EQ(RectOf(column).Size(), (Vector2{200, 3 * 14 + 2 * 4}));
  // Two labels and two gaps lie above it: 2 * (14 + 4).
  EXPECT_EQ(TopLeft(*column.FindChild("C")), (Vector2{0, 36}));
  EXPECT_EQ(RectOf(*column.FindChild("C")).Size(), (Vector2{200, 14}));  // expanded across
  column.FindChild("B")->GetComponent<Text>()->SetText("two\nlines");
  // Runs the rebuild that the new text asked for without waiting for the end of a frame. B now
  // counts as two lines, so the column holds four lines and still two gaps.
  CanvasUpdateRegistry::ForceUpdateCanvases();
  EXPECT_EQ(RectOf(column).Size().y, 4 * 14 + 2 * 4);
  // An inactive or ignoring child is left out.
  column.FindChild("A")->SetActive(false);
  Ui("Ignored", &column).AddComponent<LayoutElement>().ignoreLayout = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(column));
  // B's two lines, C's one and the single gap between them: 28 + 14 + 4.
  EXPECT_EQ(RectOf(column).Size().y, 3 * 14 + 4);
}

// Forces the layout of another object from inside a rebuild.
class ForcesAnother : public Engine::Component, public ILayoutController {
 public:
  explicit ForcesAnother(Engine::SceneObject& other) : other_(&other) {}
  // Called while the outer rebuild is under way, so a complete second rebuild runs nested inside
  // it.
  void SetLayoutHorizontal() override { LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(*other_)); }
  void SetLayoutVertical() override {}

 private:
  // Not owned: the other object must still exist whenever this one is laid out.
  Engine::SceneObject* other_;
};

TEST_F(LayoutTest, ARebuildForcedInsideARebuildLeavesTheOuterOneWhole) {
  // The return type is spelled out because a plain auto would drop the reference.
  auto column = [&](const char* name, int labels) -> Engine::SceneObject& {
    auto& c = Ui(name, nullptr, {}, {200, 10});
    c.AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
    c.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < labels; ++i) Target<Text>(Name(i), &c).SetText("x");
    return c;
  };
  auto& outer = column("Outer", 3);
  auto& inner = column("Inner", 2);
  outer.AddComponent<ForcesAnother>(inner);
  // No frame runs in this test, so Inner can get its height from the nested call alone.
  LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(outer));
  EXPECT_EQ(RectOf(outer).Size().y, 3 * 14);
  EXPECT_EQ(RectOf(inner).Size().y, 2 * 14);
  // Two labels of 14 above it: the outer pass still placed its own children to the last one.
  EXPECT_EQ(TopLeft(*outer.FindChild("C2")), (Vector2{0, 28}));
}

// Notes each stage it is called for with the height of a watched rect at that moment.
class Stages : public Engine::Component, public ICanvasElement {
 public:
  // Journal and watched object belong to the test and are kept by pointer, so they must outlive
  // the component's use of them.
  Stages(std::vector<std::string>& journal, Engine::SceneObject& watched) : journal_(&journal), watched_(&watched) {}
  void Rebuild(CanvasUpdate stage) override {
    // Indexed by the value of the stage, so the order must match CanvasUpdate.
    static const char* names[] = {"prelayout", "layout", "postlayout"};
    journal_->push_back(std::string(names[static_cast<int>(stage)]) + " " +
                        std::to_string(static_cast<int>(RectOf(*watched_).Size().y)));
    // Registers again from inside the running pass, to show that this neither loops nor adds
    // entries to the same pass.
    if (stage == CanvasUpdate::PostLayout) CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
  }
  void LayoutComplete() override { journal_->push_back("complete"); }

 private:
  std::vector<std::string>* journal_;
  Engine::SceneObject* watched_;
};

TEST_F(LayoutTest, CanvasElementsGetTheStagesAroundTheLayoutPass) {
  auto& column = Ui("Column", nullptr, {}, {200, 10});
  column.AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
  column.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Uses up the rebuilds asked for by the setup. The fitter shrinks the empty column from 10 to 0,
  // which is the height that prelayout notes later.
  Frame();
  std::vector<std::string> journal;
  Stages& element = column.AddComponent<Stages>(journal, column);
  Stages& gone = column.AddComponent<Stages>(journal, column);
  // Registered twice on purpose: the journal must still show a single round.
  for (int i = 0; i < 2; ++i) CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(element);
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(gone);
  // Destroyed while still registered. Both components write to the same journal, so a call to this
  // one would show as extra entries.
  runtime_.DestroyNow(gone);
  Target<Text>("A", &column).SetText("x");
  Target<Text>("B", &column).SetText("y");
  Frame();
  // Once each, with the layout done before the postlayout stage; registered again from inside a
  // pass, it waits for the next one.
  EXPECT_EQ(journal, (std::vector<std::string>{"prelayout 0", "layout 28", "postlayout 28", "complete"}));
  journal.clear();
  // Takes back the registration made during postlayout; otherwise the next frame would fill the
  // journal again.
  CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(element);
  Frame();
  EXPECT_TRUE(journal.empty());
  // An Image is refused as a canvas element, and the refusal is an exception, not a silent skip.
  EXPECT_THROW(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(column.AddComponent<Image>()),
               std::invalid_argument);
}

TEST_F(LayoutTest, GridCellsByCornerAxisAndConstraint) {
  auto& grid = Ui("Grid", nullptr, {}, {180, 300});
  auto& g = grid.AddComponent<GridLayoutGroup>();
  g.cellSize = {50, 50};
  g.spacing = {10, 10};
  for (int i = 0; i < 5; ++i) Ui(Name(i), &grid);
  // The fifth cell is watched because it is the first to show how lines are filled and wrapped in
  // all the cases.
  Engine::SceneObject& last = *grid.FindChild("C4");
  struct Case {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    // A column or row step is 50 + 10 = 60. Three columns fit in 180, so by rows C4 is second in
    // the second row: (60, 60). From the lower right that second row is the upper one: (60, 0).
    // Five rows fit in 300, so by columns C4 ends the first: (0, 240). The fixed cases leave the
    // count at its default and expect two per line: (0, 120) and (120, 0).
    Vector2 topLeft;
  } cases[] = {
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, GridLayoutGroup::Constraint::Flexible, {60, 60}},
      {GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Horizontal, GridLayoutGroup::Constraint::Flexible, {60, 0}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, GridLayoutGroup::Constraint::Flexible, {0, 240}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, GridLayoutGroup::Constraint::FixedColumnCount, {0, 120}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, GridLayoutGroup::Constraint::FixedRowCount, {120, 0}},
  };
  for (const auto& c : cases) {
    g.startCorner = c.corner;
    g.startAxis = c.axis;
    g.constraint = c.constraint;
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(grid));
    EXPECT_EQ(TopLeft(last), c.topLeft) << static_cast<int>(c.corner) << " " << static_cast<int>(c.axis) << " "
                                        << static_cast<int>(c.constraint);
    EXPECT_EQ(RectOf(last).Size(), (Vector2{50, 50}));
  }
  g.constraint = GridLayoutGroup::Constraint::Flexible;
  LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(grid));
  // Three cells fit across, so five need two rows: 2 * 50 + 10.
  EXPECT_EQ(g.preferredHeight(), 110);
}

TEST_F(LayoutTest, BadSizesGiveNoNaNAndNoHang) {
  auto& grid = Ui("Grid", nullptr, {}, {180, 300});
  auto& g = grid.AddComponent<GridLayoutGroup>();
  // With no spacing to make up for it, the step between cells is NaN one way and negative the
  // other, which is bad input for working out how many fit. The zero constraint count below does
  // the same for the fixed modes.
  g.cellSize = {std::nanf(""), -50};
  g.spacing = {0, 0};
  g.constraintCount = 0;
  for (int i = 0; i < 3; ++i) Ui(Name(i), &grid);
  auto& row = Ui("Row", nullptr, {}, {std::nanf(""), -10});
  auto& h = row.AddComponent<HorizontalLayoutGroup>();
  h.spacing = INFINITY;
  auto& e = Ui("E", &row).AddComponent<LayoutElement>();
  e.preferredWidthValue = std::nanf("");
  e.flexibleWidthValue = -5;
  // Each constraint finds its number of columns and rows in its own way, so the bad values are
  // tried on all three.
  for (auto constraint : {GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Constraint::FixedColumnCount,
                          GridLayoutGroup::Constraint::FixedRowCount}) {
    g.constraint = constraint;
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(grid));
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(row));
    // C2 is the last cell, so its place depends on the counts and steps before it.
    for (Engine::SceneObject* o : {grid.FindChild("C2"), row.FindChild("E")}) {
      Rect r = RectOf(*o).GetRect();
      // Position is checked as well as the rect, since a bad number could end up in either.
      for (float v : {r.x, r.y, r.width, r.height, o->LocalPosition().x, o->LocalPosition().y})
        EXPECT_TRUE(std::isfinite(v)) << o->Name();
    }
  }
}

}  // namespace
}  // namespace UITests

#include "engine/ui/CanvasPicture.h"

namespace UITests {
namespace {

// A forced canvas update follows a new resolution; the picture shows what the mask clips.
TEST_F(LayoutTest, ForcedUpdateFollowsTheScreenAndThePictureShowsTheMask) {
  runtime_.screen().SetResolution(200, 100, false);
  // Brings the canvas to the new size at once; its centre moves to (100, 50).
  CanvasUpdateRegistry::ForceUpdateCanvases();
  EXPECT_EQ(RectOf(*canvasObject_).Size(), (Vector2{200, 100}));
  EXPECT_EQ(canvasObject_->Position(), (Engine::Vector3{100, 50, 0}));
  auto& mask = Ui("Mask", nullptr, {-50, 0}, {40, 40});
  mask.AddComponent<RectMask2D>();
  // The mask covers pixels 30..70 each way, while the unclipped red would cover x -50..150. Pixel
  // 80 is thus inside the red rect but outside the mask, and can show the background only if
  // clipping works.
  Image& red = Target("Red", &mask, {}, {200, 200});
  red.color = {1, 0, 0, 1};
  Picture p = DrawCanvas(*canvasObject_, 200, 100);
  EXPECT_EQ(p.At(50, 50), (Color{1, 0, 0, 1}));  // inside the mask
  EXPECT_EQ(p.At(80, 50), (Color{32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1}));  // outside: the background
}

}  // namespace
}  // namespace UITests

namespace UITests {
namespace {

// A label's glyphs land inside its rect; an outline adds its colour around them.
TEST_F(LayoutTest, PictureOfALabelAndItsOutline) {
  runtime_.screen().SetResolution(200, 100, false);
  CanvasUpdateRegistry::ForceUpdateCanvases();
  Text& label = Target<Text>("Label", nullptr, {}, {100, 20});
  label.fontSize = 20;  // fixed font: boxes 8 wide, 14 high, one every 10
  label.alignment = TextAnchor::MiddleCenter;
  label.color = {0, 1, 0, 1};
  label.SetText("ab");
  Picture plain = DrawCanvas(*canvasObject_, 200, 100);
  // Counts exact matches, so a pixel of a blended colour would not be included.
  auto count = [](const Picture& p, Color c) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) n += p.At(x, y) == c ? 1 : 0;
    return n;
  };
  // Two boxes of 8 x 14 pixels, 224 in all; more or fewer would mean that glyphs were clipped,
  // scaled or blended.
  EXPECT_EQ(count(plain, {0, 1, 0, 1}), 2 * 8 * 14);
  EXPECT_EQ(plain.At(91, 48), (Color{0, 1, 0, 1}));  // the first box starts at 100 - 10
  auto& outline = label.sceneObject().AddComponent<Outline>();
  outline.effectColor = {1, 0, 0, 1};
  Picture outlined = DrawCanvas(*canvasObject_, 200, 100);
  // The same count as before: the outline must not cover any of the glyphs' own pixels.
  EXPECT_EQ(count(outlined, {0, 1, 0, 1}), 2 * 8 * 14);
  EXPECT_GT(count(outlined, {1, 0, 0, 1}), 0);
}

}  // namespace
}  // namespace UITests
