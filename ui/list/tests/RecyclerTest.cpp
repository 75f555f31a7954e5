// The recycling list: how many items live, which indexes they show, scrolling to an item, drags,
// refreshes, clearing, grids and normalized positions.
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/CanvasPicture.h"
#include "engine/ui/Slider.h"
#include "ui/list/EngineUIUtils.h"
#include "ui/list/ScrollIndexCallback.h"
#include "ui/list/tests/ListFixture.h"

namespace UITests {
namespace {

using Engine::LogLevel;
using Pax::RecyclerVerticalRect;

std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i < to; ++i) r.push_back(i);
  return r;
}

class RecyclerTest : public ListTest {};

TEST_F(RecyclerTest, RefillMakesTheItemsThatCoverTheViewAndTheThreshold) {
  auto& list = MakeList({200, 500}, {200, 100});
  list.totalCount = 100;
  int inits = 0;
  list.dataSource->InitCallback = [&] { ++inits; };
  list.RefillCells();
  // The first item raises the threshold to 150, so 650 units are filled: 7 items.
  EXPECT_EQ(Shown(), Range(0, 7));
  EXPECT_FLOAT_EQ(list.threshold, 150);
  EXPECT_EQ(list.itemTypeStart, 0);
  EXPECT_EQ(list.itemTypeEnd, 7);
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(content_->Child(3).GetComponent<Pax::ScrollIndexCallback>()->index, 3);
  // The template waits in the hidden cache.
  Engine::SceneObject* cache = view_->FindChild("Cache");
  ASSERT_NE(cache, nullptr);
  EXPECT_FALSE(cache->ActiveSelf());
}

// An item that is itself a list (a layout element without sizes) is measured by its rect.
TEST_F(RecyclerTest, AListAsAnItemIsMeasuredByItsRect) {
  auto& list = MakeList({200, 500}, {200, 100});
  content_->Child(0).AddComponent<Pax::RecyclerHorizontalRect>();
  list.totalCount = 100;
  list.RefillCells();
  EXPECT_EQ(Shown(), Range(0, 7));
  EXPECT_FLOAT_EQ(list.threshold, 150);
}

TEST_F(RecyclerTest, DraggingRecyclesItemsAndKeepsTheirCountBounded) {
  auto& list = MakeList({200, 500}, {200, 100});
  list.totalCount = 100;
  list.RefillCells();
  int made = list.prefabSource.Made();
  for (int i = 0; i < 10; ++i) {
    DragBy({0, 400});
    Frame(30);
    // The view (5 items) and, at most, twice the threshold (1.5 items) on each side.
    EXPECT_LE(content_->ChildCount(), 12);
    std::vector<int> shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), list.itemTypeStart);
    EXPECT_EQ(shown, Range(list.itemTypeStart, list.itemTypeEnd));
  }
  EXPECT_GT(list.itemTypeStart, 30);
  // Items come back from the pool: only a few copies beyond the first fill were ever made.
  EXPECT_LE(list.prefabSource.Made(), made + 4);
}

TEST_F(RecyclerTest, RubberBandAtBothEndsSpringsBack) {
  auto& list = MakeList({200, 500}, {200, 100});
  list.totalCount = 20;
  list.RefillCells();
  // Pulled down past the first item: the content follows less than the finger, then returns.
  DragBy({0, -200}, 4, false);
  EXPECT_LT(ContentY(), 0);
  EXPECT_GT(ContentY(), -190);
  pointers_.Release(0);
  Frame(60);
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  // Scrolled to the end and pulled past it: it settles with the last item at the bottom.
  list.SetVerticalNormalizedPosition(1);
  Frame();
  EXPECT_NEAR(list.verticalNormalizedPosition(), 1, 1e-3);
  EXPECT_EQ(Shown().back(), 19);
  DragBy({0, 300});
  Frame(90);
  EXPECT_NEAR(list.verticalNormalizedPosition(), 1, 1e-3);
  EXPECT_EQ(Shown().back(), 19);
}

TEST_F(RecyclerTest, FlingGlidesOnAndSettles) {
  auto& list = MakeList({200, 500}, {200, 100});
  list.totalCount = 1000;
  list.RefillCells();
  DragBy({0, 300}, 3);
  float released = ContentY();
  Frame();
  EXPECT_GT(list.velocity().y, 0);
  Frame(300);
  EXPECT_EQ(list.velocity(), (Vector2{0, 0}));
  EXPECT_GT(list.itemTypeStart * 100.0f + ContentY(), released);
  EXPECT_LE(content_->ChildCount(), 10);
}

TEST_F(RecyclerTest, ScrollToCellGlidesAtItsSpeedAndCentresTheItem) {
  auto& list = MakeList({200, 500}, {200, 100});
  list.totalCount = 100;
  list.RefillCells();
  list.ScrollToCell(50, 1000, true);
  Frame();  // the first step comes the frame after the call
  float before = list.itemTypeStart * 100.0f + ContentY();
  Frame();
  float after = list.itemTypeStart * 100.0f + ContentY();
  EXPECT_NEAR(after - before, 1000.0f / 60, 0.01f);
  // While the player holds the list it waits, then goes on.
  pointers_.Press(0, Screen({0, 0}));
  Frame();
  pointers_.Move(0, Screen({0, 20}));
  Frame();
  ASSERT_TRUE(list.dragging());
  EXPECT_TRUE(list.ScrollRunning());
  pointers_.Release(0);
  Frame(400);
  EXPECT_FALSE(list.ScrollRunning());
  ASSERT_GE(50, list.itemTypeStart);
  ASSERT_LT(50, list.itemTypeEnd);
  Engine::SceneObject& item = content_->Child(50 - list.itemTypeStart);
  Vector2 middle = RectOf(item).GetRect().Center();
  Vector2 centre(RectOf(*view_).InverseTransformPoint(RectOf(item).TransformPoint({middle.x, middle.y, 0})));
  EXPECT_NEAR(centre.y, RectOf(*view_).GetRect().Center().y, 0.01f);
}

TEST_F(RecyclerTest, ScrollToCellRefusesBadIndexesAndSpeeds) {
  auto& list = MakeList({200, 500}, {200, 100});
  list.totalCount = 10;
  list.RefillCells();
  struct Case {
    int index;
    float speed;
    const char* log;
  };
  for (const Case& c : {Case{5, 0, "invalid speed 0"}, Case{-1, 100, "invalid index -1"},
                        Case{10, 100, "invalid index 10"}, Case{3, -5, "invalid speed -5"}}) {
    logs_.clear();
    list.ScrollToCell(c.index, c.speed, false);
    EXPECT_TRUE(Logged(LogLevel::Warning, c.log)) << c.log;
    EXPECT_FALSE(list.ScrollRunning()) << c.log;
  }
  // Towards the start with the content at its start: done at once.
  list.ScrollToCell(0, 100, true);
  Frame(2);
  EXPECT_FALSE(list.ScrollRunning());
  EXPECT_FLOAT_EQ(ContentY(), 0);
  // An unlimited list takes any index.
  list.totalCount = -1;
  logs_.clear();
  list.ScrollToCell(12345, 100, false);
  EXPECT_TRUE(list.ScrollRunning());
  EXPECT_TRUE(logs_.empty());
}

TEST_F(RecyclerTest, ScrollToCellInAMillionItems) {
  auto& list = MakeList({200, 500}, {200, 100});
  list.totalCount = 1000000;
  list.RefillCells(false, 499990);
  EXPECT_EQ(Shown().front(), 499990);
  list.ScrollToCell(500000, 1000, true);
  Frame(120);
  EXPECT_FALSE(list.ScrollRunning());
  ASSERT_LE(list.itemTypeStart, 500000);
  ASSERT_GT(list.itemTypeEnd, 500000);
  EXPECT_LE(content_->ChildCount(), 10);
  Engine::SceneObject& item = content_->Child(500000 - list.itemTypeStart);
  EXPECT_EQ(item.Name(), "500000");
  Vector2 centre(RectOf(*view_).InverseTransformPoint(RectOf(item).TransformPoint({})));
  EXPECT_NEAR(centre.y, 0, 0.01f);
  // The estimate of the position stays near the middle of the list.
  EXPECT_NEAR(list.verticalNormalizedPosition(), 0.5, 1e-3);
}

TEST_F(RecyclerTest, RefreshAfterTheCountShrinksReturnsTheRest) {
  auto& list = MakeList({200, 1000}, {200, 100});
  list.totalCount = 20;
  list.RefillCells();
  ASSERT_GE(content_->ChildCount(), 10);
  std::vector<int> told;
  list.dataSource->AddGetCellCallback([&](Engine::SceneObject&, int idx) { told.push_back(idx); });
  list.totalCount = 3;
  list.RefreshCells();
  EXPECT_EQ(told, Range(0, 3));
  EXPECT_EQ(Shown(), Range(0, 3));
  EXPECT_EQ(list.itemTypeEnd, 3);
}

TEST_F(RecyclerTest, TickRefreshRevealsItemsOneByOne) {
  auto& list = MakeList({200, 300}, {200, 100});
  list.totalCount = 10;
  int inits = 0;
  list.dataSource->InitCallback = [&] { ++inits; };
  list.RefillCells(true);
  int n = content_->ChildCount();
  ASSERT_EQ(n, 5);
  auto revealed = [&] {
    int k = 0;
    for (int i = 0; i < n; ++i) k += content_->Child(i).LocalScale().x > 0 ? 1 : 0;
    return k;
  };
  EXPECT_EQ(revealed(), 0);
  Frame(2);  // 0.033 s: the first is back
  EXPECT_EQ(revealed(), 1);
  EXPECT_EQ(inits, 0);
  Frame(10);
  EXPECT_EQ(revealed(), n);
  EXPECT_EQ(inits, 1);
}

TEST_F(RecyclerTest, GridLinesAndAnUnalignedStart) {
  auto& list = MakeList({300, 300}, {100, 100}, 3);
  list.totalCount = 30;
  list.RefillCells(false, 4);
  EXPECT_TRUE(Logged(LogLevel::Warning, "Grid will become strange since we can't fill items in the first line"));
  std::vector<int> shown = Shown();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ((std::vector<int>(shown.begin(), shown.begin() + 3)), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(list.contentConstraintCount(), 3);
}

TEST_F(RecyclerTest, ZeroConstraintCountCountsAsOne) {
  auto& list = MakeList({300, 300}, {100, 100}, 3);
  content_->GetComponent<GridLayoutGroup>()->constraintCount = 0;
  content_->GetComponent<GridLayoutGroup>()->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  list.totalCount = 5;
  list.RefillCells();
  EXPECT_TRUE(Logged(LogLevel::Error, "the GridLayoutGroup's constraint is not supported"));
  EXPECT_EQ(list.contentConstraintCount(), 1);
  EXPECT_EQ(Shown(), Range(0, 5));
  EXPECT_TRUE(std::isfinite(list.verticalNormalizedPosition()));
}

TEST_F(RecyclerTest, ClearedListsKeepDataSourcesOfTheirOwn) {
  auto& a = MakeList({200, 300}, {200, 100});
  Engine::SceneObject* contentA = content_;
  auto& b = MakeList({200, 300}, {200, 100});
  a.totalCount = b.totalCount = 10;
  a.RefillCells();
  b.RefillCells();
  int made = a.prefabSource.Made();
  int before = 0;
  a.dataSource->AddGetCellCallback([&](Engine::SceneObject&, int) { ++before; });
  a.ClearCells();
  b.ClearCells();
  EXPECT_EQ(contentA->ChildCount(), 0);
  EXPECT_NE(a.dataSource, b.dataSource);
  std::vector<int> toldA, toldB;
  a.dataSource->AddGetCellCallback([&](Engine::SceneObject&, int i) { toldA.push_back(i); });
  b.dataSource->AddGetCellCallback([&](Engine::SceneObject&, int i) { toldB.push_back(i); });
  before = 0;
  a.totalCount = 3;
  a.RefillCells();
  EXPECT_EQ(before, 0);  // added before the clear: no longer called
  EXPECT_EQ(toldA, Range(0, 3));
  EXPECT_TRUE(toldB.empty());
  EXPECT_EQ(a.prefabSource.Made(), made);  // pooled items came back
}

TEST_F(RecyclerTest, ACopiedListHasAPoolAndASourceOfItsOwn) {
  auto& list = MakeList({200, 300}, {200, 100});
  list.totalCount = 10;
  list.RefillCells();
  Engine::SceneObject& copy = runtime_.Instantiate(*view_);
  auto* twin = copy.GetComponent<Pax::RecyclerVerticalRect>();
  ASSERT_NE(twin, nullptr);
  EXPECT_NE(twin->dataSource, list.dataSource);
  EXPECT_EQ(twin->content->sceneObject().ChildCount(), 0);  // the copied items wait in its own cache
  twin->totalCount = 3;
  twin->RefillCells();
  EXPECT_EQ(twin->content->sceneObject().ChildCount(), 3);
  EXPECT_EQ(Shown(), Range(0, 5));  // the original is untouched
  EXPECT_EQ(twin->prefabSource.Made(), 0);
}

TEST_F(RecyclerTest, NormalizedPositionsOfAnEmptyListAndRoundTrips) {
  auto& list = MakeList({200, 500}, {200, 100});
  list.RefillCells();
  EXPECT_EQ(content_->ChildCount(), 0);
  EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0.5f);
  list.SetVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(ContentY(), 0);
  list.totalCount = 100;
  list.RefillCells();
  EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0);
  for (float v : {0.25f, 0.8f, 0.5f, 0.0f}) {
    list.SetVerticalNormalizedPosition(v);
    EXPECT_NEAR(list.verticalNormalizedPosition(), v, 1e-3) << v;
    EXPECT_EQ(Shown(), Range(list.itemTypeStart, list.itemTypeEnd));
  }
}

TEST_F(RecyclerTest, HorizontalListScrollsToItsRightEnd) {
  auto& list = MakeList<Pax::RecyclerHorizontalRect>({500, 200}, {100, 200}, 0, true);
  list.totalCount = 50;
  list.RefillCells();
  EXPECT_EQ(Shown(), Range(0, 7));
  EXPECT_FLOAT_EQ(list.horizontalNormalizedPosition(), 0);
  list.ScrollToCell(49, 4000, false);
  Frame(120);
  EXPECT_EQ(Shown().back(), 49);
  EXPECT_NEAR(list.horizontalNormalizedPosition(), 1, 1e-3);
}

TEST_F(RecyclerTest, PictureOfAScrolledListShowsTheItemsInOrder) {
  auto& list = MakeList({200, 400}, {200, 100});
  list.totalCount = 40;
  list.dataSource->AddGetCellCallback([](Engine::SceneObject& item, int idx) {
    float shade = static_cast<float>(idx % 10) / 10.0f;
    item.Child(0).GetComponent<Image>()->color = {shade, 1 - shade, 0.5f, 1};
  });
  list.RefillCells();
  list.ScrollToCell(17, 2000, false);
  Frame(60);
  ASSERT_FALSE(list.ScrollRunning());
  Picture picture = DrawCanvas(*canvasObject_, 1280, 720);
  // The view spans y 160 to 560 on the screen: items 17 to 20 from the top, 100 pixels each.
  for (int k = 0; k < 4; ++k) {
    float shade = static_cast<float>((17 + k) % 10) / 10.0f;
    Color seen = picture.At(640, 560 - 50 - 100 * k);
    EXPECT_NEAR(seen.r, shade, 0.01f) << "row " << k;
    EXPECT_NEAR(seen.g, 1 - shade, 0.01f) << "row " << k;
  }
}

TEST_F(RecyclerTest, ComputeScrollViewWithWorldPoint) {
  auto& list = MakeList({200, 500}, {200, 100});
  list.totalCount = 10;
  list.RefillCells();
  // A point at the view's centre with the content at rest: the top-left position.
  Vector2 centre = Pax::EngineUIUtils::ComputeScrollViewWithWorldPoint(list, RectOf(*view_).TransformPoint({}), nullptr);
  EXPECT_FLOAT_EQ(centre.x, 0);
  // Content that fits the view on an axis answers 0 (x) or 1 (y) there, never a division by 0.
  RectOf(*content_).SetSizeDelta({0, 500});
  Vector2 fits = Pax::EngineUIUtils::ComputeScrollViewWithWorldPoint(RectOf(*content_), RectOf(*view_),
                                                                     {640, 100, 0}, nullptr);
  EXPECT_FLOAT_EQ(fits.x, 0);
  EXPECT_FLOAT_EQ(fits.y, 1);
  EXPECT_EQ(Pax::EngineUIUtils::GetObjectCanvas(content_->Child(0)), canvas_);
}

// A vertical bar that expands the viewport: hidden while the items fit, the viewport then fills
// the list; shown once they do not, the viewport gives up the bar's width and spacing on the right
// and keeps its top-left corner. Disabled, the list leaves the viewport alone.
TEST_F(RecyclerTest, AnExpandingBarDrivesTheViewport) {
  auto& listObject = Ui("List", nullptr, {}, {300, 400});
  auto& viewport = Ui("Viewport", &listObject, {10, 10}, {100, 100});
  RectOf(viewport).SetPivot({0.3f, 0.6f});
  content_ = &Ui("Content", &viewport);
  RectTransform& c = RectOf(*content_);
  c.SetAnchors({0, 1}, {1, 1});
  c.SetPivot({0.5f, 1});
  c.SetSizeDelta({0, 0});
  c.SetAnchoredPosition({0, 0});
  auto& line = content_->AddComponent<VerticalLayoutGroup>();
  line.childControlWidth = line.childControlHeight = false;
  line.childForceExpandWidth = line.childForceExpandHeight = false;
  content_->AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Ui("Item", content_, {}, {100, 100});
  auto& barObject = Ui("Bar", &listObject, {140, 0}, {20, 400});
  auto& bar = barObject.AddComponent<Scrollbar>();
  auto& list = listObject.AddComponent<RecyclerVerticalRect>();
  list.content = c;
  list.m_Viewport = RectOf(viewport);
  list.verticalScrollbarVisibility = Pax::RecyclerRect::ScrollbarVisibility::AutoHideAndExpandViewport;
  list.verticalScrollbarSpacing = 5;
  list.SetVerticalScrollbar(&bar);
  // The viewport's left, bottom, width and height from the screen's centre, within 0.001.
  auto viewIs = [&](Rect want) {
    auto corners = RectOf(viewport).WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    Rect got{corners[0].x - 640, corners[0].y - 360, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    return std::fabs(got.x - want.x) < 1e-3f && std::fabs(got.y - want.y) < 1e-3f &&
           std::fabs(got.width - want.width) < 1e-3f && std::fabs(got.height - want.height) < 1e-3f;
  };
  list.totalCount = 3;
  list.RefillCells();
  Frame();
  EXPECT_TRUE(list.drivesViewport());
  EXPECT_TRUE(viewIs({-150, -200, 300, 400}));
  EXPECT_FALSE(barObject.ActiveSelf());
  list.totalCount = 50;
  list.RefillCells();
  Frame();
  EXPECT_TRUE(viewIs({-150, -200, 275, 400}));
  EXPECT_TRUE(barObject.ActiveSelf());
  EXPECT_TRUE(list.hasRebuiltLayout());
  RectOf(listObject).SetSizeDelta({400, 400});  // the list's own size: the viewport follows
  Frame(2);
  EXPECT_TRUE(viewIs({-200, -200, 375, 400}));
  RectOf(listObject).SetSizeDelta({300, 400});
  list.totalCount = 2;
  list.RefillCells();
  Frame(2);
  EXPECT_TRUE(viewIs({-150, -200, 300, 400}));
  EXPECT_FALSE(barObject.ActiveSelf());
  list.SetEnabled(false);
  EXPECT_FALSE(list.drivesViewport());
  EXPECT_FALSE(list.hasRebuiltLayout());
  RectOf(viewport).SetSizeDelta({-50, -50});
  Frame(2);
  EXPECT_EQ(RectOf(viewport).SizeDelta(), (Vector2{-50, -50}));
}

}  // namespace
}  // namespace UITests
