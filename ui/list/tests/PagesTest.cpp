// Page views over the recycling list and over the engine's scroll view, their dots, and the
// scroll helpers (locate, arrows, auto-scroll).
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/list/KPageView.h"
#include "ui/list/KScrollViewLocate.h"
#include "ui/list/LoopPageView.h"
#include "ui/list/tests/ListFixture.h"

namespace UITests {
namespace {

using Engine::LogLevel;
using Engine::SceneObject;

// Runs LoopPageView over a recycling list whose view shows exactly one page. Both callbacks write
// to journal_, so a test can check which events came and in what order.
class LoopPageViewTest : public ListTest {
 protected:
  // 23 items, 2 a line, 3 lines a page: 6 items a page, 4 pages.
  void SetUp() override {
    list_ = &MakeList({200, 300}, {100, 100}, 2);
    pages_ = &view_->AddComponent<Pax::LoopPageView>();
    // Lines a page, not items: with the grid's 2 columns this makes 3 * 2 = 6 items.
    pages_->constraintCount = 3;
    pages_->OnInit = App::Callback<int>([this](int n) { journal_.push_back("init " + std::to_string(n)); });
    pages_->AddPageChangedEvent(App::Callback<int>([this](int p) { journal_.push_back("page " + std::to_string(p)); }));
  }
  Pax::RecyclerRect* list_ = nullptr;
  Pax::LoopPageView* pages_ = nullptr;
};

// Covers page count, page positions, the order of events, a timed glide and a refused page. Init
// reports here without a frame in between, unlike KPageView further down.
TEST_F(LoopPageViewTest, InitLaysOutPagesAndGlidesToTheCellsPage) {
  pages_->Init(23, 0);
  // 23 items at 6 a page fill 3 pages and leave 5 items for a fourth.
  EXPECT_EQ(pages_->pageCount, 4);
  ASSERT_EQ(pages_->posList().size(), 4u);
  // Positions are normalized over the gaps between pages: 4 pages have 3 gaps, so page 1 lies at
  // 1/3 and page 2 at 2/3.
  EXPECT_FLOAT_EQ(pages_->posList()[1], 1.0f / 3);
  EXPECT_EQ(journal_, (std::vector<std::string>{"init 4", "page 0"}));
  EXPECT_EQ(content_->Child(0).Name(), "0");
  journal_.clear();
  pages_->CellTo(13, true, 4000);  // item 13 is on page 2
  // The change is reported by the call itself, before the list has moved; the frames below only
  // follow the glide.
  EXPECT_EQ(journal_, (std::vector<std::string>{"page 2"}));
  Frame(8);  // 0.133 s: on the way
  EXPECT_TRUE(pages_->Settling());
  EXPECT_GT(pages_->NormalizedPosition(), 0.1f);
  Frame(8);  // past 0.25 s: there
  EXPECT_FALSE(pages_->Settling());
  EXPECT_NEAR(pages_->NormalizedPosition(), 2.0f / 3, 1e-3);
  EXPECT_EQ(pages_->CurrentPageIndex(), 2);
  // Emptied so that the warning found next can only come from the call that follows.
  logs_.clear();
  // Pages run from 0 to 3, so 4 is the first index past the end. A refused call leaves the current
  // page as it was.
  pages_->PageTo(4, false, 0);
  EXPECT_TRUE(Logged(LogLevel::Warning, "页码不存在"));
  EXPECT_EQ(pages_->CurrentPageIndex(), 2);
}

TEST_F(LoopPageViewTest, PageScaleShrinksOtherPagesItems) {
  pages_->isPageScale = true;
  pages_->Init(23, 0);
  Frame(20);
  for (int i = 0; i < content_->ChildCount(); ++i) {
    SceneObject& item = content_->Child(i);
    // Items 0 to 5 make up page 0, the current one, and keep full scale; live items from index 6
    // on belong to later pages. The item's name is its data index.
    float expected = std::stoi(item.Name()) < 6 ? 1.0f : 0.8f;
    EXPECT_NEAR(item.LocalScale().x, expected, 1e-4) << item.Name();
  }
}

// Guards the divisions by items per page and by the gaps between pages, either of which can be 0
// here.
TEST_F(LoopPageViewTest, ZeroItemsAndPerPageCountsStayFinite) {
  pages_->constraintCount = 0;  // taken as 1
  pages_->Init(0, 0);
  EXPECT_EQ(pages_->pageCount, 0);
  // With no pages even page 0 does not exist, so a cell index is refused with the same warning as
  // a bad page.
  pages_->CellTo(3, true);
  EXPECT_TRUE(Logged(LogLevel::Warning, "页码不存在"));
  pages_->Init(1, 0);
  // A single page has no gap to divide by; its position has to be 0 rather than the result of 0 /
  // 0.
  EXPECT_EQ(pages_->posList(), (std::vector<float>{0}));
}

// Pages on the engine's scroll view: a 300-wide view over a row of pages.
class KPageViewTest : public UITest {
 protected:
  // Builds the view, a content row of `children` pages and the page component under test. Each
  // call points view_, content_ and scroll_ at the new set, while journal_ goes on collecting from
  // earlier sets too.
  template <class View = Pax::KPageView>
  View& MakePages(int children, Vector2 pageSize, int cellsPerPage = 0) {
    view_ = &Ui("Pages", nullptr, {}, {300, 200});
    view_->AddComponent<Image>();
    content_ = &Ui("Content", view_);
    RectTransform& c = RectOf(*content_);
    // Anchored and pivoted at the left edge, so the content grows to the right as pages are added.
    c.SetAnchors({0, 0}, {0, 1});
    c.SetPivot({0, 0.5f});
    c.SetSizeDelta({0, 0});
    auto& line = content_->AddComponent<HorizontalLayoutGroup>();
    // The row leaves the pages at their own size; the fitter then makes the content as wide as
    // their sum.
    line.childControlWidth = line.childControlHeight = false;
    line.childForceExpandWidth = line.childForceExpandHeight = false;
    content_->AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < children; ++i) {
      SceneObject& page = Ui("Page", content_, {}, pageSize);
      for (int j = 0; j < cellsPerPage; ++j) Ui("Cell", &page, {}, {10, 10});
    }
    scroll_ = &view_->AddComponent<ScrollRect>();
    scroll_->content = c;
    scroll_->vertical = false;
    // Without inertia the scroll view adds no motion of its own after a release, so the positions
    // checked come from the page view.
    scroll_->inertia = false;
    View& view = view_->AddComponent<View>();
    view.OnInit = App::Callback<int>([this](int n) { journal_.push_back("init " + std::to_string(n)); });
    view.AddPageChangedEvent(App::Callback<int>([this](int p) { journal_.push_back("page " + std::to_string(p)); }));
    return view;
  }
  float Position() const { return scroll_->horizontalNormalizedPosition(); }

  SceneObject* view_ = nullptr;
  SceneObject* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
};

// Walks through one page view's life: late layout, jump, glide, refused pages, then releases with
// and without sensitivity. The steps build on each other, since each starts from the position the
// last one left.
TEST_F(KPageViewTest, ThreeFullWidthPagesSettleOnTheNearest) {
  auto& pages = MakePages(2, {300, 200});
  pages.Init(3, 0);
  EXPECT_EQ(content_->ChildCount(), 3);  // the two children, then a copy of the template
  EXPECT_TRUE(journal_.empty());         // the layout waits 0.01 s
  Frame(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"init 3", "page 0"}));
  EXPECT_EQ(pages.posList(), (std::vector<float>{0, 0.5f, 1}));
  // Three pages have two gaps, so neighbours lie 1 / 2 apart.
  EXPECT_FLOAT_EQ(pages.interval(), 0.5f);
  EXPECT_EQ(pages.GetPage(2)->GetComponent<Pax::KPageView::KPageData>()->index, 2);
  journal_.clear();
  pages.PageTo(1, false);
  // Without the glide the position is written at once; no frame is run before the check.
  EXPECT_NEAR(Position(), 0.5f, 1e-4);
  pages.PageTo(2, true);
  // 8 frames are 0.133 s, still on the way; 16 frames are 0.267 s, by which time the page is
  // reached.
  Frame(8);
  EXPECT_LT(Position(), 0.999f);
  Frame(8);
  EXPECT_NEAR(Position(), 1, 1e-4);
  // One index past each end of the valid range 0 to 2.
  for (int bad : {3, -1}) {
    logs_.clear();
    pages.PageTo(bad, true);
    EXPECT_TRUE(Logged(LogLevel::Warning, "页码不存在")) << bad;
  }
  // The refused pages left no entry, and each accepted call left one.
  EXPECT_EQ(journal_, (std::vector<std::string>{"page 1", "page 2"}));
  // A release exactly between two pages settles on the left one, and reports it even unchanged.
  scroll_->SetHorizontalNormalizedPosition(0.25f);
  // The drag handlers are called directly with this event, so the test sets the scroll position
  // itself instead of moving a pointer.
  PointerEventData data(events_);
  pages.OnBeginDrag(data);
  pages.OnEndDrag(data);
  Frame(20);
  EXPECT_EQ(pages.CurrentPageIndex(), 0);
  EXPECT_NEAR(Position(), 0, 1e-4);
  pages.sensitivity = 1;  // a drag from 0 to 0.3 aims at 0.6: page 1
  pages.OnBeginDrag(data);
  scroll_->SetHorizontalNormalizedPosition(0.3f);
  pages.OnEndDrag(data);
  // 0.6 is 0.1 from page 1 at 0.5 and 0.4 from page 2 at 1. The index changes at the release,
  // before any frame of the glide.
  EXPECT_EQ(pages.CurrentPageIndex(), 1);
}

// The scrollable width is 200 - 300 = -100 here, so positions cannot simply be page offsets
// divided by it; each must stay finite and within 0 to 1.
TEST_F(KPageViewTest, PagesNarrowerThanTheViewGetFinitePositions) {
  auto& pages = MakePages(1, {50, 200});
  pages.Init(4, 0);  // 200 units of pages in a 300 view: nothing to scroll
  Frame(2);
  ASSERT_EQ(pages.posList().size(), 4u);
  for (float p : pages.posList()) EXPECT_TRUE(std::isfinite(p) && p >= 0 && p <= 1) << p;
  pages.Init(0, 0);
  EXPECT_TRUE(pages.GetPages().empty());
  // Page objects still under the content after an empty Init must be inactive, or they would go on
  // showing.
  for (int i = 0; i < content_->ChildCount(); ++i) EXPECT_FALSE(content_->Child(i).ActiveSelf());
}

TEST_F(KPageViewTest, GridPagesNameAndHideTheirCells) {
  auto& grid = MakePages<Pax::KGridPageView>(1, {300, 200}, 9);
  grid.Init(20, 0);
  std::vector<SceneObject*> pages = grid.GetPages();
  // 20 items in pages of 9 cells need 3 pages, with 27 cells in all; only the 20 used ones count
  // as grid items.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(grid.GetGridItems().size(), 20u);
  // Names count from 1 across the pages: page 2, cell 8 is 2 * 9 + 8 + 1 = 27. Unused cells are
  // named as well, then hidden.
  EXPECT_EQ(pages[2]->Child(8).Name(), "item27");
  EXPECT_TRUE(pages[2]->Child(1).ActiveSelf());   // item 20
  EXPECT_FALSE(pages[2]->Child(2).ActiveSelf());  // item 21
  grid.Init(0, 0);
  // Without items a grid page view keeps one page, where the plain page view reports none.
  ASSERT_EQ(grid.GetPages().size(), 1u);
  EXPECT_TRUE(grid.GetGridItems().empty());
}

// Checks both kinds of mark: one that makes its dots from a child, and one given a group and a
// template. Each must leave the handlers set by MakePages working.
TEST_F(KPageViewTest, MarksFollowThePagesAndKeepTheScriptsHandlers) {
  auto& pages = MakePages(1, {300, 200});
  SceneObject& dots = Ui("Dots", nullptr, {0, -150}, {200, 20});
  SceneObject& dot = Ui("Dot", &dots, {}, {20, 20});
  dot.AddComponent<Toggle>();
  auto& mark = dots.AddComponent<Pax::KPageViewMark>();
  mark.pageView = pages;
  Frame();  // the mark's first frame
  pages.Init(3, 1);
  Frame(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"init 3", "page 1"}));  // the scripts' handlers still run
  // One dot was made by hand; the mark brings the number up to the 3 pages and turns on the dot of
  // the start page, 1.
  ASSERT_EQ(mark.usedList().size(), 3u);
  EXPECT_FALSE(mark.usedList()[0]->isOn());
  EXPECT_TRUE(mark.usedList()[1]->isOn());

  auto& grid = MakePages<Pax::KGridPageView>(1, {300, 200}, 4);
  SceneObject& groupObject = Ui("Group", nullptr);
  auto& group = groupObject.AddComponent<ToggleGroup>();
  SceneObject& tpl = Ui("GridDot", nullptr);
  auto& tplToggle = tpl.AddComponent<Toggle>();
  tplToggle.SetIsOn(false);
  tplToggle.group = group;
  auto& gridMark = groupObject.AddComponent<Pax::KGridPageViewMark>();
  gridMark.pageView = grid;
  gridMark.toggleGroup = group;
  gridMark.toggleTemplate = *tpl.GetComponent<Toggle>();
  // Matches the pages to come: 8 items at 4 cells a page are 2.
  gridMark.count = 2;
  Frame();
  // Drops the first view's entries, as both views write to the same journal.
  journal_.clear();
  grid.Init(8, 0);
  Frame(2);
  grid.PageTo(1, false);
  EXPECT_EQ(journal_, (std::vector<std::string>{"init 2", "page 0", "page 1"}));
  ASSERT_EQ(gridMark.toggleList.size(), 2u);
  EXPECT_TRUE(gridMark.toggleList[1]->isOn());
  // Turning on the new page's toggle has to leave the old one off.
  EXPECT_FALSE(gridMark.toggleList[0]->isOn());
}

// Pages are made ahead: two at first, then another whenever a drag ends on the last one made, up
// to the limit given to InitPage. The view is built by hand because its pages come from defPage.
TEST_F(KPageViewTest, LazyGridPagesAreMadeAsTheLastIsReached) {
  view_ = &Ui("Lazy", nullptr, {}, {300, 200});
  content_ = &Ui("Content", view_);
  RectTransform& c = RectOf(*content_);
  c.SetAnchors({0, 0}, {0, 1});
  c.SetPivot({0, 0.5f});
  auto& line = content_->AddComponent<HorizontalLayoutGroup>();
  line.childControlWidth = line.childControlHeight = false;
  line.childForceExpandWidth = line.childForceExpandHeight = false;
  content_->AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  SceneObject& defPage = Ui("Page", content_, {}, {300, 200});
  // An inactive template takes no room in the row, so the content's width comes from the made
  // pages alone.
  defPage.SetActive(false);
  SceneObject& defGrid = Ui("Cell", nullptr, {}, {10, 10});
  scroll_ = &view_->AddComponent<ScrollRect>();
  scroll_->content = c;
  auto& lazy = view_->AddComponent<Pax::KGridPageView_>();
  lazy.defPage = defPage;
  lazy.InitPage(nullptr, 3);
  std::vector<int> made;
  lazy.CreateItemCall = App::Callback<SceneObject*, int>([&](SceneObject*, int i) { made.push_back(i); });
  lazy.OnPageChanged = App::Callback<int>([&](int p) { journal_.push_back("page " + std::to_string(p)); });
  Frame();
  lazy.LayoutGrid(defGrid, 1, 2);
  EXPECT_EQ(lazy.createPage(), 2);
  // Two pages of 1 * 2 cells each, with the item index running on from page to page.
  EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 3}));
  // The content needs its new width before the drags, since the page is worked out from the scroll
  // position.
  CanvasUpdateRegistry::ForceUpdateCanvases();
  PointerEventData data(events_);
  for (int i = 0; i < 2; ++i) {  // the same page twice: reported once
    lazy.OnBeginDrag(data);
    lazy.OnEndDrag(data);
  }
  // Ending on page 0 makes nothing, because page 1 is already there.
  EXPECT_EQ(lazy.createPage(), 2);
  scroll_->SetHorizontalNormalizedPosition(1);
  lazy.OnBeginDrag(data);
  lazy.OnEndDrag(data);
  EXPECT_EQ(lazy.createPage(), 3);  // page 1 was the last: page 2 is made
  EXPECT_EQ(made.size(), 6u);
  EXPECT_EQ(journal_, (std::vector<std::string>{"page 0", "page 1"}));
  // The layout takes in the third page during this frame; position 1 then means page 2, no longer
  // page 1.
  Frame();
  scroll_->SetHorizontalNormalizedPosition(1);
  lazy.OnBeginDrag(data);
  lazy.OnEndDrag(data);  // page 2 of at most 3: nothing more is made
  EXPECT_EQ(lazy.CurrentPageIndex(), 2);
  EXPECT_EQ(lazy.createPage(), 3);
}

// Adds nothing to ListTest; the base is needed for MakeList in the recycler test.
class ScrollHelpersTest : public ListTest {};

// The content is 1000 wide in a 200 view, so there are 800 units to scroll. Targets are clamped to
// 0 to 1, and a drag has to end the glide so that it does not pull against the player.
TEST_F(ScrollHelpersTest, LocateGlidesClampsAndStopsOnADrag) {
  SceneObject& v = Ui("View", nullptr, {}, {200, 200});
  v.AddComponent<Image>();
  SceneObject& content = Ui("Content", &v, {}, {1000, 200});
  RectOf(content).SetPivot({0, 0.5f});
  RectOf(content).SetAnchors({0, 0.5f}, {0, 0.5f});
  auto& scroll = v.AddComponent<ScrollRect>();
  scroll.content = RectOf(content);
  scroll.vertical = false;
  auto& locate = v.AddComponent<Pax::KScrollViewLocate>();
  locate.HorizontalScrollTo(1.7f);
  EXPECT_FLOAT_EQ(locate.horizontal, 1);
  locate.HorizontalScrollTo(-0.2f);
  EXPECT_FLOAT_EQ(locate.horizontal, 0);
  locate.HorizontalScrollTo(1);
  Frame();
  // A fifteenth of the way in a 1/60 s frame with smothing 4.
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1.0f / 15, 1e-3);
  Frame(200);
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1, 1e-3);
  PointerEventData data(events_);
  locate.OnDrag(data);
  EXPECT_FALSE(locate.isHorizontal);
  locate.HorizontalJumpTo(0.5f);
  Frame(10);
  // Ten frames later the position is still 0.5: the earlier glide towards 1 has not resumed.
  EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-3);  // stays where it was left
}

TEST_F(ScrollHelpersTest, LocateScrollsARecyclerToAnItemAndWarnsOnMixedVerticals) {
  auto& list = MakeList({200, 500}, {200, 100});
  list.totalCount = 100;
  list.RefillCells();
  auto& locate = view_->AddComponent<Pax::KScrollViewLocate>();
  locate.IndexScrollTo(30);
  Frame(300);
  // The live items run from itemTypeStart up to, but not including, itemTypeEnd, so the two checks
  // together say that item 30 exists.
  EXPECT_LE(list.itemTypeStart, 30);
  EXPECT_GT(list.itemTypeEnd, 30);
  EXPECT_FALSE(list.ScrollRunning());
  // An engine scroll view on the same object as well: a vertical write goes to both.
  auto& scroll = view_->AddComponent<ScrollRect>();
  scroll.content = RectOf(*content_);
  auto& second = view_->AddComponent<Pax::KScrollViewLocate>();
  // Vertical 0 is the top for the recycler but the bottom for the engine's scroll view, so one
  // value sends them to opposite ends. Two writes must give just one warning.
  second.VerticalJumpTo(0.5f);
  second.VerticalJumpTo(0.6f);
  int warnings = 0;
  for (const auto& line : logs_) warnings += line.message.find("opposite ends") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST_F(ScrollHelpersTest, ArrowsAndAutoScrollFollowTheContent) {
  SceneObject& v = Ui("View", nullptr, {}, {200, 200});
  v.AddComponent<Image>();
  SceneObject& content = Ui("Content", &v, {}, {200, 200});
  RectOf(content).SetPivot({0, 0.5f});
  RectOf(content).SetAnchors({0, 0.5f}, {0, 0.5f});
  auto& scroll = v.AddComponent<ScrollRect>();
  scroll.content = RectOf(content);
  scroll.vertical = false;
  SceneObject& left = Ui("Left", nullptr);
  SceneObject& right = Ui("Right", nullptr);
  // Starts in the opposite state to the one expected at position 0, so the first React has to
  // change both arrows.
  right.SetActive(false);
  auto& arrows = v.AddComponent<Pax::KScrollViewArrowAutoShow>();
  arrows.ArrowLeft = left;
  arrows.ArrowRight = right;
  // Called with a normalized position directly: at 0 nothing lies to the left, at 1 nothing to the
  // right, and that side's arrow hides.
  arrows.React({0, 0.5f});
  EXPECT_FALSE(left.ActiveSelf());
  EXPECT_TRUE(right.ActiveSelf());
  arrows.React({1, 0.5f});
  EXPECT_TRUE(left.ActiveSelf());
  EXPECT_FALSE(right.ActiveSelf());

  auto& autoScroll = v.AddComponent<Pax::KScrollViewHorizontalAutoScroll>();
  Frame(2);  // 0.033 s: checked
  EXPECT_FALSE(autoScroll.GetIsEnableScroll());  // exactly as wide as the view
  // One unit wider than the view is enough to turn scrolling on; equal widths leave it off.
  RectOf(content).SetSizeDelta({201, 200});
  Frame();  // the change is seen; the check follows 0.02 s later
  EXPECT_FALSE(autoScroll.GetIsEnableScroll());
  Frame(2);
  EXPECT_TRUE(autoScroll.GetIsEnableScroll());
  EXPECT_FLOAT_EQ(autoScroll.width(), 201);
}

}  // namespace
}  // namespace UITests
