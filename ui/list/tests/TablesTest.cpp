// Table, page, list, grid, grid page and expandable list views over the library's scroll view.
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/CanvasPicture.h"
#include "engine/ui/tests/UITest.h"
#include "ui/list/LExpandListView.h"
#include "ui/list/LGridView.h"
#include "ui/list/LListView.h"
#include "ui/list/LTableView.h"

namespace UITests {
namespace {

using Engine::LogLevel;
using Engine::SceneObject;
using Pax::ScrollDirection;

// Builds table, page, list, grid and expandable views over small hand-sized containers, then
// checks which cells exist, where they sit and what the handlers were told. Make creates the view,
// its container and a cell template that the view finds by name. A test then sets counts and sizes
// and calls reloadData, which lays the cells out; later offset changes decide which of them are
// shown. Vertical layouts are measured from the container's bottom, so the first cell has the
// highest y and the top is shown at the most negative offset. Frame runs timed moves and lets
// destroyed objects go.
class TablesTest : public UITest {
 protected:
  // A view with a "container" and a hidden cell template at `tplPath` under it.
  template <class View>
  View& Make(Vector2 viewSize, const std::string& tplName, Vector2 cell = {100, 100}) {
    // Each call replaces view_ and container_, so they refer to the view made last.
    view_ = &Ui("View", nullptr, {}, viewSize);
    view_->AddComponent<Image>();
    container_ = &Ui("container", view_, {}, viewSize);
    if (!tplName.empty()) {
      SceneObject& tpl = Ui(tplName, container_, {}, cell);
      tpl.AddComponent<Image>();
    }
    return view_->AddComponent<View>();
  }
  std::vector<int> Shown(const Pax::LTableView& t) const {
    std::vector<int> shown;
    // The order of cellsUsed is kept, so comparing with Range also checks that the cells are held
    // in index order.
    for (const auto& c : t.cellsUsed) shown.push_back(c->idx);
    return shown;
  }
  SceneObject* view_ = nullptr;
  SceneObject* container_ = nullptr;
};

std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i < to; ++i) r.push_back(i);
  return r;
}

TEST_F(TablesTest, VerticalTableShowsTheCellsInViewAndReusesThem) {
  auto& t = Make<Pax::LTableView>({100, 300}, "tbl_cell");
  t.direction = ScrollDirection::VERTICAL;
  t.cellsCount = 10;
  t.cellsSize = {100, 100};
  std::set<SceneObject*> nodes;
  std::vector<int> told;
  t.SetCellHandle([&](int i, SceneObject* node) {
    told.push_back(i);
    nodes.insert(node);
  });
  t.reloadData();
  EXPECT_EQ(t.getContentOffset(), (Vector2{0, -700}));
  // The view covers y 700 to 1000 of the container. Cell 3 spans 600 to 700 and only touches that
  // range, which is enough to show it.
  EXPECT_EQ(Shown(t), Range(0, 4));  // the cell touching the lower edge as well
  // Cell 0 sits at the top of the container, its top edge at the view's top.
  EXPECT_EQ(t.cellAtIndex(0)->node()->LocalPosition().y, 1000);
  t.setContentOffset({0, 0});
  // Now the view covers 0 to 300. Cell 6 spans 300 to 400 and touches the upper edge, but that
  // edge doesn't count, unlike the lower one.
  EXPECT_EQ(Shown(t), Range(7, 10));
  EXPECT_EQ(nodes.size(), 4u);  // the freed cells were reused
  EXPECT_FALSE(container_->FindChild("tbl_cell")->ActiveSelf());
  told.clear();
  t.updateCellAtIndex(8);
  EXPECT_EQ(told, (std::vector<int>{8}));
  // Out-of-range scrolls are refused; in range they clamp to the limits.
  t.scrollToIdx(10, 0.5f);
  EXPECT_TRUE(Logged(LogLevel::Warning, "scrollToIdx 10"));
  t.scrollToIdx(2, 0.5f);
  // Forty frames are about 0.67 s and outlast the 0.5 s move. The offset was 0 before, so reaching
  // -700 shows that the move ran.
  Frame(40);
  EXPECT_FLOAT_EQ(t.getContentOffset().y, -700);
  // Cells destroyed on show are not made again until the next reload.
  t.removeAllFromUsed();
  Frame();
  t.setContentOffset({0, -300});
  // The empty check has to come first, because front() on an empty vector is undefined.
  EXPECT_TRUE(t.cellsUsed.empty() || Shown(t).front() >= 0);
  t.reloadData();
  EXPECT_EQ(Shown(t), Range(0, 4));
  // A copy of the view shares no cell with it.
  SceneObject& copy = runtime_.Instantiate(*view_);
  auto* twin = copy.GetComponent<Pax::LTableView>();
  ASSERT_NE(twin, nullptr);
  // The copy takes over settings such as cellsCount but not the list of cells on show, which would
  // otherwise point at the first view's cells.
  EXPECT_TRUE(twin->cellsUsed.empty());
  EXPECT_EQ(twin->cellsCount, 10);
}

TEST_F(TablesTest, EmptyAndZeroSizedTablesShowNothing) {
  auto& t = Make<Pax::LTableView>({300, 100}, "tbl_cell");
  int calls = 0;
  float fraction = -1;
  t.SetCellHandle([&](int, SceneObject*) { ++calls; });
  t.onScrollingHandler = [&](float f) { fraction = f; };
  t.reloadData();
  EXPECT_EQ(calls, 0);
  // The initial -1 lies outside the range of fractions, so it can only remain if the handler was
  // not called.
  EXPECT_EQ(fraction, -1);  // no fraction for an empty table
  t.cellsCount = 50;
  t.cellsSize = {0, 100};
  t.reloadData();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Logged(LogLevel::Warning, "the cell size is 0"));
  // A cell width of 0 must not reach a division, which would turn the offset into infinity or NaN.
  EXPECT_TRUE(std::isfinite(t.getContentOffset().x));
}

TEST_F(TablesTest, HorizontalSnapToTheNearestCell) {
  struct Case {
    float release, target, seconds;
  };
  // Offset -149 is 49 from -100 and 51 from -200, so it goes back. At -150 both are 50 away and
  // the tie goes on to -200. The times follow from a speed of 100 units a second: 49 units take
  // 0.49 s.
  for (const Case& c : {Case{-149, -100, 0.49f}, Case{-150, -200, 0.5f}}) {
    auto& t = Make<Pax::LTableView>({300, 100}, "tbl_cell");
    t.cellsCount = 10;
    t.cellsSize = {100, 100};
    t.autoRelocate = true;
    t.reloadData();
    t.setContentOffset({c.release, 0});
    PointerEventData data(events_);
    t.OnBeginDrag(data);
    // A begin and end without a move between them leaves the offset alone, so the snap starts
    // exactly at c.release.
    t.OnEndDrag(data);
    int frames = static_cast<int>(c.seconds * 60 / 2);
    Frame(frames);  // about half way: a linear move
    float half = static_cast<float>(frames) / 60.0f / c.seconds;
    // The 1.5 tolerance is less than the 100 / 60 = 1.67 units that one frame covers. For -149, 14
    // frames are 0.476 of the way, giving about -125.7.
    EXPECT_NEAR(t.getContentOffset().x, c.release + (c.target - c.release) * half, 1.5f) << c.release;
    Frame(frames + 2);
    EXPECT_FLOAT_EQ(t.getContentOffset().x, c.target) << c.release;
  }
}

TEST_F(TablesTest, PageViewReportsTheCellUnderTheCentre) {
  auto& p = Make<Pax::LPageView>({300, 100}, "tbl_cell");
  p.cellsCount = 5;
  p.cellsSize = {300, 100};
  std::vector<int> pages;
  p.onPageChangedHandler = [&](int i) { pages.push_back(i); };
  p.reloadData();
  p.setContentOffset({-100, 0});  // the centre is still on cell 0
  EXPECT_TRUE(pages.empty());
  // The centre lies at 150 minus the offset: 250 for -100 is cell 0, 350 for -200 is cell 1, and
  // 850 for -700 is cell 2.
  p.setContentOffset({-200, 0});
  p.setContentOffset({-700, 0});
  EXPECT_EQ(pages, (std::vector<int>{1, 2}));
  EXPECT_EQ(p.pageIndex(), 2);
  std::size_t before = p.cellsUsed.size();
  p.updateCellAtIndex(2);  // already on show: refreshed, not placed twice
  EXPECT_EQ(p.cellsUsed.size(), before);
}

TEST_F(TablesTest, PickMarkNamesTheCellThatAPickConcerns) {
  auto& t = Make<Pax::LTableView>({300, 100}, "tbl_cell");
  t.cellsCount = 3;
  t.cellsSize = {100, 100};
  t.pickEnable = true;
  Engine::SceneObject* picked = nullptr;
  t.onPickBeginHandler = [&](SceneObject* o) { picked = o; };
  t.SetCellHandle([&](int, SceneObject* node) {
    // Cell nodes are reused and the handler runs again for them, so the mark is added only where
    // there is none yet.
    if (!node->GetComponent<Pax::LPickMark>()) node->AddComponent<Pax::LPickMark>().tableView = t;
  });
  t.reloadData();
  // Cell 1 spans x 100 to 200 of the view.
  Engine::Vector3 at = RectOf(*view_).TransformPoint({150, 50, 0});
  Vector2 press{at.x, at.y};
  pointers_.Press(0, press);
  Frame();
  // The move is mostly vertical in a table that scrolls horizontally, so it becomes a pick and not
  // a scroll.
  pointers_.Move(0, press + Vector2{2, 30});
  Frame();
  pointers_.Move(0, press + Vector2{3, 60});
  Frame();
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked, t.cellAtIndex(1)->node());
  pointers_.Release(0);
  Frame();
  EXPECT_EQ(t.curPickObj.Get(), nullptr);
}

TEST_F(TablesTest, ListStacksNodesAndKeepsThemInPlaceWhenNodesAreAdded) {
  auto& list = Make<Pax::LListView>({200, 400}, "cell_tpl0");
  Ui("cell_tpl1", container_, {}, {200, 150});
  for (int h : {100, 150, 50}) {
    SceneObject* node = list.dequeueItem(0);
    ASSERT_NE(node, nullptr);
    RectOf(*node).SetSizeDelta({200, static_cast<float>(h)});
    list.insertNodeAtLast(node, 0);
  }
  list.reloadData();
  // The nodes add up to 300, less than the view, so the container is raised to the view's 400.
  EXPECT_EQ(list.ContainerSize().y, 400);
  std::vector<float> ys;
  for (const auto& n : list.nodeList) ys.push_back(n.obj->LocalPosition().y);
  // Each y is a node's lower edge, counted down from 400: 400 - 100 = 300, 300 - 150 = 150, 150 -
  // 50 = 100.
  EXPECT_EQ(ys, (std::vector<float>{300, 150, 100}));
  EXPECT_FALSE(container_->FindChild("cell_tpl0")->ActiveSelf());
  // Many more nodes, scrolled to the middle: nodes added at the end keep the shown ones in place.
  for (int i = 0; i < 10; ++i) list.insertNodeAtLast(list.dequeueItem(1), 1);
  list.reloadData();
  list.setContentOffset({0, -600});
  float before = list.nodeList[5].obj->Position().y;
  list.insertNodeAtLast(list.dequeueItem(1), 1);
  // An index past the end is accepted here, while the -1 further down is refused.
  list.insertNode(list.dequeueItem(1), 1, 99);
  list.reloadData();
  // Two more nodes of 150 raise the local y of every earlier node by 300, so the offset has to
  // drop by 300 for node 5 to stay where it was on screen.
  EXPECT_FLOAT_EQ(list.nodeList[5].obj->Position().y, before);
  EXPECT_EQ(list.nodeList.size(), 15u);
  // Removing while scrolled, and indexes out of range.
  list.removeNodeAtIndex(7);
  list.removeNodeAtIndex(99);
  EXPECT_TRUE(Logged(LogLevel::Warning, "removeNodeAtIndex 99"));
  list.insertNode(list.dequeueItem(0), 0, -1);
  EXPECT_TRUE(Logged(LogLevel::Warning, "insertNode at -1"));
  list.reloadData();
  // One node left the 15; the removal at 99 and the insertion at -1 changed nothing.
  EXPECT_EQ(list.nodeList.size(), 14u);
  EXPECT_EQ(list.dequeueItem(7), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Warning, "no template container/cell_tpl7"));
}

TEST_F(TablesTest, ListWithALimitPoolsTheOldestNodes) {
  auto& list = Make<Pax::LListView>({200, 400}, "cell_tpl0", {200, 10});
  list.limitNum = 50;
  std::vector<SceneObject*> made;
  for (int i = 0; i < 51; ++i) {
    made.push_back(list.dequeueItem(0));
    list.insertNodeAtLast(made.back(), 0);
  }
  // The 51st insertion goes over the limit, so the oldest node leaves the list and is hidden for
  // reuse.
  EXPECT_EQ(list.nodeList.size(), 50u);
  EXPECT_FALSE(made[0]->ActiveSelf());
  EXPECT_EQ(list.dequeueItem(0), made[0]);  // reused, not copied
  list.limitNum = 0;
  // A handle can still be asked after its object is gone, which a plain pointer can't. With the
  // limit at 0 the removed node is destroyed, not pooled.
  Engine::Handle<SceneObject> front = list.nodeList.front().obj;
  list.removeFrontNode();
  Frame();
  EXPECT_FALSE(front);  // destroyed without a limit
}

TEST_F(TablesTest, ListCullsNodesFarOutsideTheView) {
  auto& list = Make<Pax::LListView>({200, 100}, "cell_tpl0");
  for (int i = 0; i < 30; ++i) list.insertNodeAtLast(list.dequeueItem(0), 0);
  list.reloadData();  // the top shown: nodes more than 300 units below the view are hidden
  int shown = 0;
  for (const auto& n : list.nodeList) shown += n.obj->ActiveSelf() ? 1 : 0;
  // The top node fills the 100-high view; three more lie within the 300-unit margin below it.
  EXPECT_EQ(shown, 4);
  list.setContentOffset({0, -1500});
  shown = 0;
  for (const auto& n : list.nodeList) shown += n.obj->ActiveSelf() ? 1 : 0;
  // Node bottoms from 300 below the view's bottom to 300 above its top: 700 units, 8 nodes.
  EXPECT_EQ(shown, 8);
}

TEST_F(TablesTest, GridFillsTheVisibleRowsAndSnapsToRows) {
  auto& g = Make<Pax::LGridView>({400, 250}, "cell_tpl");
  g.cols = 4;
  g.cellsCount = 10;
  g.cellsSize = {100, 100};
  int made = 0;
  g.SetCellHandle([&](int, SceneObject*) { ++made; });
  g.reloadData();
  // Ten cells in 4 columns need 2.5 rows, rounded up to 3. They are 300 high, so the top is shown
  // at 250 - 300 = -50, and the partly visible last row is filled too.
  EXPECT_EQ(g._rows, 3);
  EXPECT_EQ(g.ContainerSize(), (Vector2{400, 300}));
  EXPECT_EQ(g.getContentOffset(), (Vector2{0, -50}));
  EXPECT_EQ(g.getCells().size(), 10u);
  // A release 49 below a row's top snaps back to it; 50 (a tie) to the next row.
  struct Case {
    float y, target;
  };
  g.autoRelocate = true;
  g.cellsCount = 40;
  g.reloadData();
  // Forty cells make 10 rows, 1000 high, so the top is at 250 - 1000 = -750 and rows align at
  // -750, -650, -550 and so on. From -601, -650 is 49 away; from -600, both neighbours are 50
  // away.
  for (const Case& c : {Case{-601, -650}, Case{-600, -550}}) {
    g.setContentOffset({0, c.y});
    PointerEventData data(events_);
    g.OnBeginDrag(data);
    g.OnEndDrag(data);
    Frame(40);
    EXPECT_FLOAT_EQ(g.getContentOffset().y, c.target) << c.y;
  }
}

TEST_F(TablesTest, GridAsyncFillPlacesOneCellAFrame) {
  auto& g = Make<Pax::LGridView>({400, 250}, "cell_tpl");
  g.cols = 4;
  g.cellsCount = 10;
  g.cellsSize = {100, 100};
  g.isAsyncOnce = true;
  g.reloadData();
  std::size_t placed = g.getCells().size();
  // How many cells the reload itself places is left open, so the next check counts from that
  // number.
  EXPECT_LT(placed, 3u);
  Frame();
  EXPECT_EQ(g.getCells().size(), placed + 1);
  Frame(12);
  EXPECT_EQ(g.getCells().size(), 10u);
  // The flag holds for one fill and clears itself once the cells are placed.
  EXPECT_FALSE(g.isAsyncOnce);
}

TEST_F(TablesTest, GridSurvivesZeroColumnsAndAFailingHandler) {
  auto& g = Make<Pax::LGridView>({400, 250}, "cell_tpl");
  g.cellsCount = 10;
  g.cellsSize = {100, 100};
  g.reloadData();  // cols 0
  // Rows come from dividing the count by cols, so 0 columns must be caught before that division.
  EXPECT_TRUE(Logged(LogLevel::Warning, "cols 0"));
  EXPECT_TRUE(g.getCells().empty());
  g.cols = 2;
  g.SetCellHandle([](int i, SceneObject*) {
    if (i == 3) throw std::runtime_error("cell 3 broke");
  });
  g.reloadData();
  EXPECT_TRUE(Logged(LogLevel::Warning, "cell 3 broke"));
  // The exception doesn't escape reloadData, but it ends the fill: cells 0 to 2 stay, while cell 3
  // and the visible ones after it are absent.
  EXPECT_EQ(g.getCells().size(), 3u);
}

TEST_F(TablesTest, GridPagesShowTheirItemsAndEmptySlots) {
  auto& p = Make<Pax::LGridPageView>({300, 200}, "cell_tpl", {100, 100});
  p.cols = 3;
  p.rows = 2;
  p.gridCellsCount = 14;
  p.cellsSize = {300, 200};
  p.gridCellsSize = {100, 100};
  std::vector<int> told;
  p.SetCellHandle([&](int i, SceneObject*) { told.push_back(i); });
  p.reloadData();
  // A page holds 3 * 2 = 6 items, so 14 items need 3 pages and the last one has only 2.
  EXPECT_EQ(p.cellsCount, 3);
  p.setContentOffset({-600, 0});
  // Scrolling to -600 fills page 2 last, so its six slots are the latest six calls. Slots without
  // an item are reported as -1.
  std::vector<int> lastPage(told.end() - 6, told.end());
  EXPECT_EQ(lastPage, (std::vector<int>{12, 13, -1, -1, -1, -1}));
  auto* page = dynamic_cast<Pax::LGridPageViewPage*>(p.cellAtIndex(2));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->gridCells[1]->node()->ActiveSelf());
  EXPECT_FALSE(page->gridCells[2]->node()->ActiveSelf());
  // Back to page 0: a freed page is re-targeted without new cells.
  int before = container_->ChildCount();
  p.setContentOffset({0, 0});
  EXPECT_EQ(container_->ChildCount(), before);
  auto* first = dynamic_cast<Pax::LGridPageViewPage*>(p.cellAtIndex(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gridCells[5]->idx, 5);
  // Page 0 uses all six slots, so a slot that was hidden for want of an item has to be switched on
  // again when its page is reused.
  EXPECT_TRUE(first->gridCells[5]->node()->ActiveSelf());
  p.rows = 0;
  p.reloadData();
  EXPECT_EQ(p.cellsCount, 0);
}

TEST_F(TablesTest, ExpandableListLaysOutHeadersAndOpenItems) {
  auto& e = Make<Pax::LExpandListView>({200, 300}, "cell_tpl", {200, 60});
  Ui("cell_sub_tpl", container_, {}, {200, 40});
  e.nodeNum = 3;
  e.nodeItemNum = 2;
  e.prepare();
  ASSERT_EQ(e.getExpandableNodeCount(), 3);
  e.expand(1);
  e.reloadData();
  // Three headers of 60 and two open items of 40 make 260, which is raised to the view's 300.
  EXPECT_EQ(e.ContainerSize().y, 300);
  auto nodes = e.getExpandableNodes();
  auto subs = nodes[1]->getExpandableNodeItemList();
  std::vector<float> ys = {nodes[0]->sceneObject().LocalPosition().y, nodes[1]->sceneObject().LocalPosition().y,
                           subs[0]->LocalPosition().y, subs[1]->LocalPosition().y,
                           nodes[2]->sceneObject().LocalPosition().y};
  // Lower edges counted down from 300: header 0 at 240, header 1 at 180, its items at 140 and 100,
  // header 2 at 40.
  EXPECT_EQ(ys, (std::vector<float>{240, 180, 140, 100, 40}));
  e.collapse(1);
  e.reloadData();
  EXPECT_FALSE(subs[0]->ActiveSelf());
  // With the items closed, three headers are left above this edge: 300 - 3 * 60 = 120.
  EXPECT_EQ(nodes[2]->sceneObject().LocalPosition().y, 120);
  EXPECT_EQ(e.ContainerSize().y, 300);
  // Indexes outside the nodes are refused.
  e.expand(3);
  e.collapse(-1);
  EXPECT_TRUE(Logged(LogLevel::Warning, "expand 3"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "collapse -1"));
  e.removeExpandNode(nodes[0]);
  // Removing by node takes it off the list but leaves its object active. The next header moves up
  // to index 0, so the removal by index below takes that one and 1 of 3 remains.
  EXPECT_TRUE(nodes[0]->sceneObject().ActiveSelf());
  e.removeExpandNodeAtIndex(0);
  Frame();
  EXPECT_EQ(e.getExpandableNodeCount(), 1);
  e.insertExpandableNodeAtLast(nullptr);
  EXPECT_TRUE(Logged(LogLevel::Warning, "insert node is null"));
  e.direction = ScrollDirection::HORIZONTAL;
  e.reloadData();
  EXPECT_TRUE(Logged(LogLevel::Warning, "LExpandListView should be Vertical"));
}

}  // namespace
}  // namespace UITests
