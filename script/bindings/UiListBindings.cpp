// The widget library's scroll views as the scripts see them (namespace Pax): the scroll view base,
// the table, page, list, grid, grid page and expandable list views, the recycling list with its
// data source, the loop and K page views with their marks, and the scroll helpers. Components are
// weak handles (nil once destroyed); the callback fields take Lua functions as delegates, and the
// widgets' own index checks answer a warning for an index outside the list.
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "script/bindings/UiBindings.h"
#include "ui/list/EngineUIUtils.h"
#include "ui/list/KPageView.h"
#include "ui/list/KScrollViewLocate.h"
#include "ui/list/LExpandListView.h"
#include "ui/list/LGridView.h"
#include "ui/list/LListView.h"
#include "ui/list/LScrollView.h"
#include "ui/list/LTableView.h"
#include "ui/list/LoopPageView.h"
#include "ui/list/RecyclerRect.h"
#include "ui/list/ScrollIndexCallback.h"
#include "ui/list/UScrollRect.h"
#include "ui/controls/KScreenEdgeArrowDirection.h"

namespace Pax {
// A cell of a table or grid as the scripts read it: a copy, so that a script that keeps it past a
// reload reads a stale index and a destroyed node (nil), never freed memory.
struct LuaCellRef {
  // The default -1 marks a copy that was never filled from a cell, since 0 is the first valid
  // index.
  int idx = -1;
  // Table cells leave this at 0, because CellRef has no row to copy. Only the grid wrappers fill
  // it from the cell, so a row read from a table's cell carries no information.
  int row = 0;
  // A weak handle and not a pointer: the copy neither keeps the node alive nor dangles when the
  // node goes.
  Engine::Handle<Engine::SceneObject> node;
};
}  // namespace Pax

namespace Script {
// This marks the struct as a value that is boxed by copy, as the header does for PointerInfo. C++
// wants the specialization declared before its first use and inside the template's own namespace,
// which is why Pax is closed and Script opened before the bindings below.
template <>
inline constexpr bool kBoxedValue<Pax::LuaCellRef> = true;
}  // namespace Script

namespace Script {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using namespace Pax;

// Turns a cell that the table owns into a copy for the script. The row is fixed at 0, so grid
// cells have their own wrapper further down and must not be sent through here.
std::optional<LuaCellRef> CellRef(const LTableViewCell* cell) {
  // No cell at that index becomes an empty optional, so the script can tell it from a cell whose
  // node has been destroyed: there the copy exists and only its node is nil.
  if (!cell) return std::nullopt;
  return LuaCellRef{cell->idx, 0, Engine::Handle<SceneObject>(cell->node())};
}


// ---- small wrappers (defaults, counts, copies) ----
std::optional<LuaCellRef> TableCellAt(LTableView& t, int idx) { return CellRef(t.cellAtIndex(idx)); }
// This and the count below give scripts the sizes of the two cell pools without exposing the
// containers themselves.
int TableUsedCount(LTableView& t) { return static_cast<int>(t.cellsUsed.size()); }
int TableFreedCount(LTableView& t) { return static_cast<int>(t.cellsFreed.size()); }
int ListIndexOf(LListView& l, SceneObject* node) { return l.getIndexByObject(node); }
int ListNodeCount(LListView& l) { return static_cast<int>(l.nodeList.size()); }
// Counts the free nodes kept for one template. The lookup uses find and not the index operator, so
// asking about a template that was never used answers 0 and adds no empty entry to the dictionary.
int ListFreeCount(LListView& l, int tpl) {
  auto found = l.freeDic.find(tpl);
  return found == l.freeDic.end() ? 0 : static_cast<int>(found->second.size());
}
// The member returns a reference, so taking its address cannot give null, and scripts get the rect
// transform as an object.
Engine::UI::RectTransform* RecyclerViewport(RecyclerRect& r) { return &r.viewport(); }
void RecyclerSetNormalized(RecyclerRect& r, Vector2 v) { r.SetNormalizedPosition(v); }
// A pointer to a member function does not carry default arguments, so each accepted number of
// arguments gets its own small function. The shorter forms leave the missing values to RefillCells
// itself, and the three are joined again as one Lua method by Overloads in BindRecycler.
void Refill0(RecyclerRect& r) { r.RefillCells(); }
void Refill1(RecyclerRect& r, bool tick) { r.RefillCells(tick); }
void Refill2(RecyclerRect& r, bool tick, int offset) { r.RefillCells(tick, offset); }
// The same pattern as RefillCells: without an argument the offset is whatever RefillCellsFromEnd
// takes by default.
void RefillEnd0(RecyclerRect& r) { r.RefillCellsFromEnd(); }
void RefillEnd1(RecyclerRect& r, int offset) { r.RefillCellsFromEnd(offset); }
// The form without s leaves that value to PageTo's own choice. Nothing is filled in here, so a
// change of the default in the widget reaches the scripts without touching this wrapper.
void LoopPageTo2(LoopPageView& v, int i, bool p) { v.PageTo(i, p); }
void LoopPageTo3(LoopPageView& v, int i, bool p, float s) { v.PageTo(i, p, s); }
void LoopCellTo2(LoopPageView& v, int i, bool p) { v.CellTo(i, p); }
void LoopCellTo3(LoopPageView& v, int i, bool p, float s) { v.CellTo(i, p, s); }
// The widget fills a vector that the caller passes in, which Lua cannot offer. The wrapper starts
// with an empty one and returns it, so the script gets a fresh list on each call, and changing
// that list leaves the view as it was.
std::vector<SceneObject*> LoopPageItems(LoopPageView& v, int s, int e) {
  std::vector<SceneObject*> items;
  v.GetPageItems(s, e, items);
  return items;
}
int MarkCount(KPageViewMark& m) { return static_cast<int>(m.usedList().size()); }
// The helper's third argument is null in the wrappers that compute or locate a position, and
// scripts have no way to give another value.
Vector2 ComputeOnScrollRect(Engine::UI::ScrollRect& s, Vector3 p) {
  return EngineUIUtils::ComputeScrollViewWithWorldPoint(s, p, nullptr);
}
// RecyclerRect is a type of its own for the bindings and not a kind of Engine.UI.ScrollRect, so it
// needs a second wrapper. Both are bound under one name and told apart by the first argument.
Vector2 ComputeOnRecycler(RecyclerRect& s, Vector3 p) { return EngineUIUtils::ComputeScrollViewWithWorldPoint(s, p, nullptr); }
Engine::UI::Canvas* ObjectCanvas(SceneObject& object) { return EngineUIUtils::GetObjectCanvas(object); }
void LocateOnScrollRect(Engine::UI::ScrollRect& s, Vector3 p) { EngineUIUtils::LocateScrollViewWithWorldPoint(s, p, nullptr); }
// These templates let PageSettings serve two view classes with one text. They take V itself as the
// object, whereas a member pointer such as &V::smooting would have the type of whichever class
// declares the field, and that need not be V.
template <class V> float Smooting(V& v) { return v.smooting; }
template <class V> void SetSmooting(V& v, float x) { v.smooting = x; }
template <class V> float Sensitivity(V& v) { return v.sensitivity; }
template <class V> void SetSensitivity(V& v, float x) { v.sensitivity = x; }
template <class V> bool IsPageScale(V& v) { return v.isPageScale; }
template <class V> void SetIsPageScale(V& v, bool x) { v.isPageScale = x; }
template <class V> float PageScale(V& v) { return v.pageScale; }
template <class V> void SetPageScale(V& v, float x) { v.pageScale = x; }
// Returns by value, so a script receives a copy of the positions. Writing into that table does not
// move any page.
template <class V> std::vector<float> PosList(V& v) { return v.posList(); }

// ---- the scroll view base ----
void BindScrollView(lua_State* L) {
  // BOTH is a value of its own and not the other two combined: HORIZONTAL is 0, so joining the
  // bits of the first two would just give VERTICAL. Test for BOTH by comparison.
  BindEnum(L, "Pax.ScrollDirection", {{"HORIZONTAL", 0}, {"VERTICAL", 1}, {"BOTH", 2}});
  // This class is bound before the table, list, grid and expandable list views because they name
  // it as their base.
  LuaClass<LScrollView> view(L, "Pax.LScrollView");
  // The static properties are shared by the whole class, so a script that assigns
  // RELOCATE_DURATION changes it for other views too, whereas autoRelocateSpeed belongs to one
  // view. The handler properties are single fields: assigning a second function replaces the
  // first. The three drag methods take the script's PointerInfo copy, from which PointerCall
  // builds a new event for the call.
  view.StaticProperty("INVALID_INDEX", Getter<&LScrollView::INVALID_INDEX>, Setter<&LScrollView::INVALID_INDEX>)
      .StaticProperty("RELOCATE_DURATION", Getter<&LScrollView::RELOCATE_DURATION>, Setter<&LScrollView::RELOCATE_DURATION>)
      .StaticProperty("AUTO_RELOCATE_SPPED", Getter<&LScrollView::AUTO_RELOCATE_SPPED>,
                      Setter<&LScrollView::AUTO_RELOCATE_SPPED>)
      .StaticProperty("INERTANCE_SPEED", Getter<&LScrollView::INERTANCE_SPEED>, Setter<&LScrollView::INERTANCE_SPEED>)
      .StaticProperty("RESISTANCE_SPEED", Getter<&LScrollView::RESISTANCE_SPEED>, Setter<&LScrollView::RESISTANCE_SPEED>)
      .Property("autoRelocateSpeed", Getter<&LScrollView::autoRelocateSpeed>, Setter<&LScrollView::autoRelocateSpeed>)
      .Property("bounceable", Getter<&LScrollView::bounceable>, Setter<&LScrollView::bounceable>)
      .Property("container", Getter<&LScrollView::container>, Setter<&LScrollView::container>)
      .Property("direction", Getter<&LScrollView::direction>, Setter<&LScrollView::direction>)
      .Property("maxOffset", Getter<&LScrollView::maxOffset>)
      .Property("minOffset", Getter<&LScrollView::minOffset>)
      .Property("dragable", Getter<&LScrollView::dragable>, Setter<&LScrollView::dragable>)
      .Property("pickEnable", Getter<&LScrollView::pickEnable>, Setter<&LScrollView::pickEnable>)
      .Property("inertanceEnable", Getter<&LScrollView::inertanceEnable>, Setter<&LScrollView::inertanceEnable>)
      .Property("curPickObj", Getter<&LScrollView::curPickObj>, Setter<&LScrollView::curPickObj>)
      .Property("onMoveCompleteHandler", Getter<&LScrollView::onMoveCompleteHandler>, Setter<&LScrollView::onMoveCompleteHandler>)
      .Property("onScrollingHandler", Getter<&LScrollView::onScrollingHandler>, Setter<&LScrollView::onScrollingHandler>)
      .Property("onScrollBeginHandler", Getter<&LScrollView::onScrollBeginHandler>, Setter<&LScrollView::onScrollBeginHandler>)
      .Property("onDraggingScrollEndedHandler", Getter<&LScrollView::onDraggingScrollEndedHandler>,
                Setter<&LScrollView::onDraggingScrollEndedHandler>)
      .Property("onPickBeginHandler", Getter<&LScrollView::onPickBeginHandler>, Setter<&LScrollView::onPickBeginHandler>)
      .Property("onPickIngHandler", Getter<&LScrollView::onPickIngHandler>, Setter<&LScrollView::onPickIngHandler>)
      .Property("onPickEndHandler", Getter<&LScrollView::onPickEndHandler>, Setter<&LScrollView::onPickEndHandler>)
      .Method("setContainerSize", Function<&LScrollView::setContainerSize>)
      .Method("getContentOffset", Function<&LScrollView::getContentOffset>)
      .Method("setContentOffset", Function<&LScrollView::setContentOffset>)
      .Method("setContentOffsetWithoutCheck", Function<&LScrollView::setContentOffsetWithoutCheck>)
      .Method("setContentOffsetToTop", Function<&LScrollView::setContentOffsetToTop>)
      .Method("setContentOffsetToBottom", Function<&LScrollView::setContentOffsetToBottom>)
      .Method("setContentOffsetToRight", Function<&LScrollView::setContentOffsetToRight>)
      .Method("setContentOffsetToLeft", Function<&LScrollView::setContentOffsetToLeft>)
      .Method("setContentOffsetInDuration", Function<&LScrollView::setContentOffsetInDuration>)
      .Method("setContentOffsetInDurationWithoutCheck", Function<&LScrollView::setContentOffsetInDurationWithoutCheck>)
      .Method("UpdateInertance", Function<&LScrollView::UpdateInertance>)
      .Method("OnBeginDrag", PointerCall<&LScrollView::OnBeginDrag>)
      .Method("OnDrag", PointerCall<&LScrollView::OnDrag>)
      .Method("OnEndDrag", PointerCall<&LScrollView::OnEndDrag>)
      .Method("onScrolling", Function<&LScrollView::onScrolling>)
      .Method("onScrollBegin", Function<&LScrollView::onScrollBegin>)
      .Method("onDraggingScrollEnded", Function<&LScrollView::onDraggingScrollEnded>)
      .Method("ViewSize", Function<&LScrollView::ViewSize>)
      .Method("ContainerSize", Function<&LScrollView::ContainerSize>);
  // Makes the class addable with go:AddComponent, but only where it can be default constructed and
  // is not abstract. For other classes the call compiles to nothing, so it can be repeated after
  // every component class.
  WithComponentAccess(view);
}

// ---- table, page view, pick mark ----
void BindTables(lua_State* L) {
  // Bound ahead of the table because cellAtIndex returns this type. The properties have no
  // setters, since writing to a copy would not reach the cell it came from.
  LuaClass<LuaCellRef>(L, "Pax.CellRef")
      .Property("idx", Getter<&LuaCellRef::idx>)
      .Property("row", Getter<&LuaCellRef::row>)
      .Property("node", Getter<&LuaCellRef::node>);
  {
    LuaClass<LTableView, LScrollView> table(L, "Pax.LTableView");
    // Assigning cellsCount or cellsSize changes the field and nothing more. A script that wants
    // the cells to follow calls reloadData afterwards, for example after raising cellsCount from
    // 10 to 12. The methods usedCount and freedCount show how the cells are divided between the
    // two pools.
    table.Property("cellsCount", Getter<&LTableView::cellsCount>, Setter<&LTableView::cellsCount>)
        .Property("cellsSize", Getter<&LTableView::cellsSize>, Setter<&LTableView::cellsSize>)
        .Property("autoRelocate", Getter<&LTableView::autoRelocate>, Setter<&LTableView::autoRelocate>)
        .Property("cell_tpl", Getter<&LTableView::cell_tpl>, Setter<&LTableView::cell_tpl>)
        .Property("onCellHandle", Getter<&LTableView::onCellHandle>, Setter<&LTableView::onCellHandle>)
        .Method("SetCellHandle", Function<&LTableView::SetCellHandle>)
        .Method("reloadData", Function<&LTableView::reloadData>)
        .Method("updateCellAtIndex", Function<&LTableView::updateCellAtIndex>)
        .Method("removeAllFromUsed", Function<&LTableView::removeAllFromUsed>)
        .Method("removeAllFromFreed", Function<&LTableView::removeAllFromFreed>)
        .Method("cellPositionFromIndex", Function<&LTableView::cellPositionFromIndex>)
        .Method("scrollToIdx", Function<&LTableView::scrollToIdx>)
        .Method("cellAtIndex", Function<&TableCellAt>)
        .Method("usedCount", Function<&TableUsedCount>)
        .Method("freedCount", Function<&TableFreedCount>);
    WithComponentAccess(table);
  }
  {
    // Derived from the table, so it has to come after that class. It adds only the page index,
    // which scripts can read but not set, and one handler field.
    LuaClass<LPageView, LTableView> page(L, "Pax.LPageView");
    page.Property("pageIndex", Function<&LPageView::pageIndex>)
        .Property("onPageChangedHandler", Getter<&LPageView::onPageChangedHandler>, Setter<&LPageView::onPageChangedHandler>);
    WithComponentAccess(page);
  }
  {
    LuaClass<LPickMark> mark(L, "Pax.LPickMark");
    // The mark refers to its table through a field that the script sets. Nothing in this binding
    // links the two on its own.
    mark.Property("tableView", Getter<&LPickMark::tableView>, Setter<&LPickMark::tableView>)
        .Property("param", Getter<&LPickMark::param>, Setter<&LPickMark::param>);
    WithComponentAccess(mark);
  }
}

// ---- list view ----
void BindListView(lua_State* L) {
  LuaClass<LListView, LScrollView> list(L, "Pax.LListView");
  // Both anchor points are static: assigning one affects lists in general and not just the list at
  // hand. The method freeCount needs a template number because free nodes are kept apart by
  // template, while nodeCount takes no argument.
  list.StaticProperty("HorizontalNodeAnchorPoint", Getter<&LListView::HorizontalNodeAnchorPoint>,
                      Setter<&LListView::HorizontalNodeAnchorPoint>)
      .StaticProperty("VerticalNodeAnchorPoint", Getter<&LListView::VerticalNodeAnchorPoint>,
                      Setter<&LListView::VerticalNodeAnchorPoint>)
      .Property("limitNum", Getter<&LListView::limitNum>, Setter<&LListView::limitNum>)
      .Method("dequeueItem", Function<&LListView::dequeueItem>)
      .Method("insertNodeAtLast", Function<&LListView::insertNodeAtLast>)
      .Method("insertNodeAtFront", Function<&LListView::insertNodeAtFront>)
      .Method("insertNode", Function<&LListView::insertNode>)
      .Method("removeNodeAtIndex", Function<&LListView::removeNodeAtIndex>)
      .Method("removeFrontNode", Function<&LListView::removeFrontNode>)
      .Method("removeLastNode", Function<&LListView::removeLastNode>)
      .Method("removeNode", Function<&LListView::removeNode>)
      .Method("removeAllNodes", Function<&LListView::removeAllNodes>)
      .Method("getNodeAtIndex", Function<&LListView::getNodeAtIndex>)
      .Method("getIndexByObject", Function<&ListIndexOf>)
      .Method("reloadData", Function<&LListView::reloadData>)
      .Method("scrollToCell", Function<&LListView::scrollToCell>)
      .Method("nodeCount", Function<&ListNodeCount>)
      .Method("freeCount", Function<&ListFreeCount>);
  WithComponentAccess(list);
}

// ---- grid view and grid page view ----
std::vector<LuaCellRef> GridCells(LGridView& g) {
  std::vector<LuaCellRef> out;
  // Each cell is copied with its index, its row and a weak handle to its node, so the result stays
  // readable after the grid reloads, though its indices may then be out of date. The loop reads
  // through each pointer without a test and so relies on getCells holding no null entries.
  for (const auto& cell : g.getCells()) out.push_back({cell->idx, cell->row, Engine::Handle<SceneObject>(cell->node())});
  return out;
}
// The grid's counterpart of TableCellAt. It fills in the real row from the cell, which CellRef
// could not do, and gives nil to the script when the grid has no cell at that index.
std::optional<LuaCellRef> GridCellAt(LGridView& g, int idx) {
  const LGridViewCell* cell = g.cellAtIndex(idx);
  if (!cell) return std::nullopt;
  return LuaCellRef{cell->idx, cell->row, Engine::Handle<SceneObject>(cell->node())};
}

void BindGrids(lua_State* L) {
  {
    LuaClass<LGridView, LScrollView> grid(L, "Pax.LGridView");
    // The count, size and column fields are plain assignments, as in the table, and reloadData is
    // a separate call. Both getCells and cellAtIndex go through the wrappers above, so scripts see
    // copies and never the grid's own cell objects.
    grid.Property("cellsSize", Getter<&LGridView::cellsSize>, Setter<&LGridView::cellsSize>)
        .Property("cellsCount", Getter<&LGridView::cellsCount>, Setter<&LGridView::cellsCount>)
        .Property("cols", Getter<&LGridView::cols>, Setter<&LGridView::cols>)
        .Property("autoRelocate", Getter<&LGridView::autoRelocate>, Setter<&LGridView::autoRelocate>)
        .Property("isAsyncOnce", Getter<&LGridView::isAsyncOnce>, Setter<&LGridView::isAsyncOnce>)
        .Property("cell_tpl", Getter<&LGridView::cell_tpl>, Setter<&LGridView::cell_tpl>)
        .Property("onCellHandle", Getter<&LGridView::onCellHandle>, Setter<&LGridView::onCellHandle>)
        .Method("SetCellHandle", Function<&LGridView::SetCellHandle>)
        .Method("reloadData", Function<&LGridView::reloadData>)
        .Method("removeAllFromUsed", Function<&LGridView::removeAllFromUsed>)
        .Method("removeAllFromFreed", Function<&LGridView::removeAllFromFreed>)
        .Method("updateCellAtIndex", Function<&LGridView::updateCellAtIndex>)
        .Method("getCells", Function<&GridCells>)
        .Method("cellAtIndex", Function<&GridCellAt>);
    WithComponentAccess(grid);
  }
  {
    // The base is LTableView and not LGridView, so this class depends on BindTables and shares
    // nothing with the grid bound above.
    LuaClass<LGridPageView, LTableView> pages(L, "Pax.LGridPageView");
    // Two counts are in play: gridCellsCount is this class's own field, while cellsCount comes
    // from the table underneath. They are separate fields, and assigning one here does not update
    // the other. The results pageIndex and cellsMaxCountInPage come from functions and are
    // read-only.
    pages.Property("gridCellsCount", Getter<&LGridPageView::gridCellsCount>, Setter<&LGridPageView::gridCellsCount>)
        .Property("cols", Getter<&LGridPageView::cols>, Setter<&LGridPageView::cols>)
        .Property("rows", Getter<&LGridPageView::rows>, Setter<&LGridPageView::rows>)
        .Property("gridCellsSize", Getter<&LGridPageView::gridCellsSize>, Setter<&LGridPageView::gridCellsSize>)
        .Property("onPageChangedHandler", Getter<&LGridPageView::onPageChangedHandler>,
                  Setter<&LGridPageView::onPageChangedHandler>)
        .Property("pageIndex", Function<&LGridPageView::pageIndex>)
        .Property("cellsMaxCountInPage", Function<&LGridPageView::cellsMaxCountInPage>)
        .Method("setPageChangedHandler", Function<&LGridPageView::setPageChangedHandler>)
        .Method("updateGridCellsPosition", Function<&LGridPageView::updateGridCellsPosition>)
        .Method("updatePageCount", Function<&LGridPageView::updatePageCount>);
    WithComponentAccess(pages);
  }
}

// ---- expandable list ----
void BindExpandList(lua_State* L) {
  {
    LuaClass<LExpandNode> node(L, "Pax.LExpandNode");
    // The Lua name idx stands for the field _idx and has no setter, so a script can read a node's
    // place but cannot move the node by assigning it.
    node.Property("tpl", Getter<&LExpandNode::tpl>, Setter<&LExpandNode::tpl>)
        .Property("idx", Getter<&LExpandNode::_idx>)
        .Method("prepare", Function<&LExpandNode::prepare>)
        .Method("insertItemNodeAtLast", Function<&LExpandNode::insertItemNodeAtLast>)
        .Method("insertItemNodeAtFront", Function<&LExpandNode::insertItemNodeAtFront>)
        .Method("removeItemNode", Function<&LExpandNode::removeItemNode>)
        .Method("removeItemNodeAtIndex", Function<&LExpandNode::removeItemNodeAtIndex>)
        .Method("getItemNodeAtIndex", Function<&LExpandNode::getItemNodeAtIndex>)
        .Method("removeAllItemNodes", Function<&LExpandNode::removeAllItemNodes>)
        .Method("setExpanded", Function<&LExpandNode::setExpanded>)
        .Method("isExpanded", Function<&LExpandNode::isExpanded>)
        .Method("getExpandableNodeItemList", Function<&LExpandNode::getExpandableNodeItemList>);
    WithComponentAccess(node);
  }
  LuaClass<LExpandListView, LScrollView> list(L, "Pax.LExpandListView");
  // The four counts and templates are plain fields: assigning nodeNum builds nothing by itself,
  // and both prepare and reloadData are calls the script makes. Removal is offered by node, by
  // index and at either end, and expanding exists both here, through expand and collapse, and on
  // the node, through setExpanded.
  list.Property("nodeNum", Getter<&LExpandListView::nodeNum>, Setter<&LExpandListView::nodeNum>)
      .Property("nodeItemNum", Getter<&LExpandListView::nodeItemNum>, Setter<&LExpandListView::nodeItemNum>)
      .Property("cell_tpl", Getter<&LExpandListView::cell_tpl>, Setter<&LExpandListView::cell_tpl>)
      .Property("cell_sub_tpl", Getter<&LExpandListView::cell_sub_tpl>, Setter<&LExpandListView::cell_sub_tpl>)
      .Method("prepare", Function<&LExpandListView::prepare>)
      .Method("reloadData", Function<&LExpandListView::reloadData>)
      .Method("expand", Function<&LExpandListView::expand>)
      .Method("collapse", Function<&LExpandListView::collapse>)
      .Method("insertExpandableNodeAtLast", Function<&LExpandListView::insertExpandableNodeAtLast>)
      .Method("insertExpandableNodeAtFront", Function<&LExpandListView::insertExpandableNodeAtFront>)
      .Method("removeExpandNode", Function<&LExpandListView::removeExpandNode>)
      .Method("removeExpandNodeAtIndex", Function<&LExpandListView::removeExpandNodeAtIndex>)
      .Method("removeLastExpandNode", Function<&LExpandListView::removeLastExpandNode>)
      .Method("removeFrontExpandNode", Function<&LExpandListView::removeFrontExpandNode>)
      .Method("removeAllExpandNodes", Function<&LExpandListView::removeAllExpandNodes>)
      .Method("getExpandableNodes", Function<&LExpandListView::getExpandableNodes>)
      .Method("getExpandableNodeCount", Function<&LExpandListView::getExpandableNodeCount>)
      .Method("getExpandableNodeAtIndex", Function<&LExpandListView::getExpandableNodeAtIndex>)
      .Method("updateNodesPosition", Function<&LExpandListView::updateNodesPosition>);
  WithComponentAccess(list);
}

// ---- the recycling list and its data source ----
RecyclerDataSource::ItemCall ToItemCall(lua_State* L, int index) {
  // Checked when the callback is added, so a wrong argument fails at the script's own call and not
  // later, when the list happens to fetch a cell.
  if (!lua_isfunction(L, index)) throw LuaException("a function expected as the callback");
  LuaFunction<void(SceneObject*, int)> f(L, index);
  // The lambda keeps its own copy of the Lua function, so the callback stays callable for as long
  // as the data source stores it. The item arrives as a reference and is passed on as a pointer,
  // because the Lua side of the signature takes scene objects that way.
  return [f](SceneObject& item, int value) { f(&item, value); };
}
// The three Add functions are written against the raw Lua stack, with the data source at 1 and the
// function at 2, because ToItemCall needs the state and the index. They are registered through
// Guarded, which the exceptions thrown in ToItemCall pass through.
int AddGetCell(lua_State* L) {
  GetObjectRef<RecyclerDataSource>(L, 1).AddGetCellCallback(ToItemCall(L, 2));
  return 0;
}
int AddNewCell(lua_State* L) {
  GetObjectRef<RecyclerDataSource>(L, 1).AddNewCellCallback(ToItemCall(L, 2));
  return 0;
}
// As with the other two, the callback is added and no matching remove is bound, so a script cannot
// take it back through this class.
int AddReturnCell(lua_State* L) {
  GetObjectRef<RecyclerDataSource>(L, 1).AddReturnCellCallback(ToItemCall(L, 2));
  return 0;
}
int DataSourceOf(lua_State* L) {
  // The script's box shares ownership, so the data source stays alive while the script holds it,
  // even if the list has moved on to another. Callbacks added to a kept reference then go to the
  // old source, so read the property again after the list's source was replaced. A list without a
  // source gives nil.
  PushShared(L, GetObjectRef<RecyclerRect>(L, 1).dataSource);
  return 1;
}
// Returns a copy of the vector. Changing the table that a script reads from prefabs has no effect
// until the script assigns the whole table back.
std::vector<Engine::Handle<SceneObject>> Prefabs(RecyclerRect& r) { return r.prefabSource.prefabs; }
// Replaces the full set and does not append. The vector was already built for this call, so it is
// moved into place without a second copy.
void SetPrefabs(RecyclerRect& r, std::vector<Engine::Handle<SceneObject>> prefabs) { r.prefabSource.prefabs = std::move(prefabs); }
// SetObjectsToFill(table of texts): items get "ScrollCellContent" with their text; an empty table
// gives the list a fresh index source again.
void SetObjectsToFill(RecyclerRect& r, std::vector<std::string> objects) { r.SetObjectsToFill(std::move(objects)); }

void BindRecycler(lua_State* L) {
  // Elastic is 1 and Clamped is 2. As with the other enums, the numbers stand here by hand and
  // must match the C++ ones.
  BindEnum(L, "Pax.RecyclerRect.MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
  // This is no component and gets no component access. Scripts obtain a source from a list's
  // dataSource property, and this section binds no way to create one. InitCallback is a single
  // field that assignment replaces, while the three Add methods hand over a callback on each call.
  LuaClass<RecyclerDataSource>(L, "Pax.RecyclerDataSource")
      .Property("InitCallback", Getter<&RecyclerDataSource::InitCallback>, Setter<&RecyclerDataSource::InitCallback>)
      .Method("AddGetCellCallback", Guarded<AddGetCell>)
      .Method("AddNewCellCallback", Guarded<AddNewCell>)
      .Method("AddReturnCellCallback", Guarded<AddReturnCell>);
  {
    LuaClass<ScrollIndexCallback> item(L, "Pax.ScrollIndexCallback");
    // Read-only, so an item can tell a script its index but a script cannot renumber the item.
    item.Property("index", Getter<&ScrollIndexCallback::index>);
    WithComponentAccess(item);
  }
  {
    LuaClass<RecyclerRect> list(L, "Pax.RecyclerRect");
    // The settings are plain fields, while positions and velocity go through functions. The list's
    // dataSource is read-only and shared. The event onValueChanged is bound without a keeper, so a
    // listener's subscription is held by the listener in the book: it ends with Remove, or when
    // the environment goes. Adding one function twice registers it twice, and each Remove takes
    // away the latest.
    list.Property("totalCount", Getter<&RecyclerRect::totalCount>, Setter<&RecyclerRect::totalCount>)
        .Property("dataSource", Guarded<DataSourceOf>)
        .Property("prefabs", Function<&Prefabs>, Function<&SetPrefabs>)
        .Property("threshold", Getter<&RecyclerRect::threshold>, Setter<&RecyclerRect::threshold>)
        .Property("reverseDirection", Getter<&RecyclerRect::reverseDirection>, Setter<&RecyclerRect::reverseDirection>)
        .Property("rubberScale", Getter<&RecyclerRect::rubberScale>, Setter<&RecyclerRect::rubberScale>)
        .Property("itemTypeStart", Getter<&RecyclerRect::itemTypeStart>)
        .Property("itemTypeEnd", Getter<&RecyclerRect::itemTypeEnd>)
        .Property("content", Getter<&RecyclerRect::content>, Setter<&RecyclerRect::content>)
        .Property("viewport", Function<&RecyclerViewport>)
        .Property("horizontal", Getter<&RecyclerRect::horizontal>, Setter<&RecyclerRect::horizontal>)
        .Property("vertical", Getter<&RecyclerRect::vertical>, Setter<&RecyclerRect::vertical>)
        .Property("movementType", Getter<&RecyclerRect::movementType>, Setter<&RecyclerRect::movementType>)
        .Property("elasticity", Getter<&RecyclerRect::elasticity>, Setter<&RecyclerRect::elasticity>)
        .Property("inertia", Getter<&RecyclerRect::inertia>, Setter<&RecyclerRect::inertia>)
        .Property("decelerationRate", Getter<&RecyclerRect::decelerationRate>, Setter<&RecyclerRect::decelerationRate>)
        .Property("scrollSensitivity", Getter<&RecyclerRect::scrollSensitivity>, Setter<&RecyclerRect::scrollSensitivity>)
        .Property("normalizedPosition", Function<&RecyclerRect::normalizedPosition>,
                  Function<&RecyclerSetNormalized>)
        .Property("horizontalNormalizedPosition", Function<&RecyclerRect::horizontalNormalizedPosition>,
                  Function<&RecyclerRect::SetHorizontalNormalizedPosition>)
        .Property("verticalNormalizedPosition", Function<&RecyclerRect::verticalNormalizedPosition>,
                  Function<&RecyclerRect::SetVerticalNormalizedPosition>)
        .Property("velocity", Function<&RecyclerRect::velocity>, Function<&RecyclerRect::SetVelocity>)
        .Property("dragging", Function<&RecyclerRect::dragging>)
        .Property("onValueChanged", ComponentEventProperty<&RecyclerRect::onValueChanged>)
        .Method("RefillCells", Overloads<&Refill0, &Refill1, &Refill2>)
        .Method("RefillCellsFromEnd", Overloads<&RefillEnd0, &RefillEnd1>)
        .Method("RefreshCells", Function<&RecyclerRect::RefreshCells>)
        .Method("ClearCells", Function<&RecyclerRect::ClearCells>)
        .Method("ScrollToCell", Function<&RecyclerRect::ScrollToCell>)
        .Method("StopMovement", Function<&RecyclerRect::StopMovement>)
        .Method("SetObjectsToFill", Function<&SetObjectsToFill>)
        .Method("IsActive", Function<&RecyclerRect::IsActive>)
        .Method("ScrollRunning", Function<&RecyclerRect::ScrollRunning>)
        .Method("StartLine", Function<&RecyclerRect::StartLine>)
        .Method("CurrentLines", Function<&RecyclerRect::CurrentLines>)
        .Method("TotalLines", Function<&RecyclerRect::TotalLines>)
        .Method("contentConstraintCount", Function<&RecyclerRect::contentConstraintCount>);
    WithComponentAccess(list);
  }
  {
    // The vertical and horizontal classes add no members of their own. They are bound so that
    // scripts have a type handle for each to find or add the component, and the rest comes from
    // RecyclerRect, which must be bound first.
    LuaClass<RecyclerVerticalRect, RecyclerRect> v(L, "Pax.RecyclerVerticalRect");
    WithComponentAccess(v);
  }
  {
    LuaClass<RecyclerHorizontalRect, RecyclerRect> h(L, "Pax.RecyclerHorizontalRect");
    WithComponentAccess(h);
  }
}

// ---- page views ----
int AddLoopPageChanged(lua_State* L) {
  // The callback carries the Lua function's address as its identity, which is what the removal
  // below depends on.
  GetObjectRef<LoopPageView>(L, 1).AddPageChangedEvent(ToAppCallback<int>(L, 2));
  return 0;
}
int RemoveLoopPageChanged(lua_State* L) {
  // This builds a second callback from the function it is given, and that compares equal to the
  // added one when both come from the same Lua function. A script therefore has to keep the
  // function it added and pass that very value. Another function with the same text is another
  // identity and matches nothing.
  GetObjectRef<LoopPageView>(L, 1).RemovePageChangedEvent(ToAppCallback<int>(L, 2));
  return 0;
}
int SetLoopOnInit(lua_State* L) {
  auto& view = GetObjectRef<LoopPageView>(L, 1);
  // An explicit nil clears the callback. A missing argument is not nil to lua_isnil, so
  // SetOnInit() with nothing in the brackets goes on to ToAppCallback and throws, as does any
  // value that is not a function. There is one slot, so a new function replaces the old one.
  view.OnInit = lua_isnil(L, 2) ? App::Callback<int>() : ToAppCallback<int>(L, 2);
  return 0;
}
int AddKPageChanged(lua_State* L) {
  // The same pairing as for the loop view, against KPageView's own event. A function added to one
  // of the two view classes cannot be removed through the other.
  GetObjectRef<KPageView>(L, 1).AddPageChangedEvent(ToAppCallback<int>(L, 2));
  return 0;
}
int RemoveKPageChanged(lua_State* L) {
  GetObjectRef<KPageView>(L, 1).RemovePageChangedEvent(ToAppCallback<int>(L, 2));
  return 0;
}
int SetKOnInit(lua_State* L) {
  auto& view = GetObjectRef<KPageView>(L, 1);
  // Follows the same rule as the loop view's setter: nil empties the slot, a function fills it,
  // and anything else throws before the assignment, so the earlier callback stays in place.
  view.OnInit = lua_isnil(L, 2) ? App::Callback<int>() : ToAppCallback<int>(L, 2);
  return 0;
}

// Binds what LoopPageView and KPageView have in common onto a class object that the caller has
// already opened. It is resolved by name at compile time, so V must offer every member named here,
// and renaming one in a single view breaks the build and not the scripts.
template <class V>
void PageSettings(LuaClass<V>& view) {
  // Scripts may set pageCount directly, but CurrentPageIndex has no setter: the page is changed
  // through the views' PageTo. The drag methods accept a PointerInfo copy, so a script can play a
  // drag by calling begin, drag and end in turn.
  view.Property("smooting", Function<&Smooting<V>>, Function<&SetSmooting<V>>)
      .Property("sensitivity", Function<&Sensitivity<V>>, Function<&SetSensitivity<V>>)
      .Property("isPageScale", Function<&IsPageScale<V>>, Function<&SetIsPageScale<V>>)
      .Property("pageScale", Function<&PageScale<V>>, Function<&SetPageScale<V>>)
      .Property("pageCount", Getter<&V::pageCount>, Setter<&V::pageCount>)
      .Property("CurrentPageIndex", Function<&V::CurrentPageIndex>)
      .Method("Init", Function<&V::Init>)
      .Method("posList", Function<&PosList<V>>)
      .Method("Settling", Function<&V::Settling>)
      .Method("OnBeginDrag", PointerCall<&V::OnBeginDrag>)
      .Method("OnDrag", PointerCall<&V::OnDrag>)
      .Method("OnEndDrag", PointerCall<&V::OnEndDrag>);
}

void BindPageViews(lua_State* L) {
  {
    LuaClass<LoopPageView> loop(L, "Pax.LoopPageView");
    PageSettings(loop);
    // PageTo and CellTo take an optional last argument, covered by the two wrappers for each. The
    // callbacks go through Guarded functions and not through properties, since they need the Lua
    // function's identity.
    loop.Property("scrollRect", Getter<&LoopPageView::scrollRect>, Setter<&LoopPageView::scrollRect>)
        .Property("constraintCount", Getter<&LoopPageView::constraintCount>, Setter<&LoopPageView::constraintCount>)
        .Property("NormalizedPosition", Function<&LoopPageView::NormalizedPosition>,
                  Function<&LoopPageView::SetNormalizedPosition>)
        .Method("PageTo", Overloads<&LoopPageTo2, &LoopPageTo3>)
        .Method("CellTo", Overloads<&LoopCellTo2, &LoopCellTo3>)
        .Method("GetPageItems", Function<&LoopPageItems>)
        .Method("contentConstraintCount", Function<&LoopPageView::contentConstraintCount>)
        .Method("AddPageChangedEvent", Guarded<AddLoopPageChanged>)
        .Method("RemovePageChangedEvent", Guarded<RemoveLoopPageChanged>)
        .Method("SetOnInit", Guarded<SetLoopOnInit>);
    WithComponentAccess(loop);
  }
  {
    LuaClass<KPageView> page(L, "Pax.KPageView");
    PageSettings(page);
    // PageTo is bound straight from the member here, without the shorter form that the loop view
    // has. The callback methods carry the same names as on the loop view, so scripts handle both
    // kinds of view alike.
    page.Property("rect", Getter<&KPageView::rect>, Setter<&KPageView::rect>)
        .Property("interval", Function<&KPageView::interval>)
        .Method("PageTo", Function<&KPageView::PageTo>)
        .Method("GetPages", Function<&KPageView::GetPages>)
        .Method("GetPage", Function<&KPageView::GetPage>)
        .Method("AddPageChangedEvent", Guarded<AddKPageChanged>)
        .Method("RemovePageChangedEvent", Guarded<RemoveKPageChanged>)
        .Method("SetOnInit", Guarded<SetKOnInit>);
    WithComponentAccess(page);
  }
  {
    // PageSettings is not called for this class: the shared settings, the paging methods and the
    // callbacks come from KPageView, which has to be bound above it.
    LuaClass<KGridPageView, KPageView> grid(L, "Pax.KGridPageView");
    grid.Property("itemCount", Getter<&KGridPageView::itemCount>, Setter<&KGridPageView::itemCount>)
        .Method("GetGridItems", Function<&KGridPageView::GetGridItems>);
    WithComponentAccess(grid);
  }
  {
    // The C++ type is nested in KPageView, but scripts find it directly under Pax, as
    // Pax.KPageData.
    LuaClass<KPageView::KPageData> data(L, "Pax.KPageData");
    data.Property("index", Getter<&KPageView::KPageData::index>, Setter<&KPageView::KPageData::index>);
    WithComponentAccess(data);
  }
  {
    LuaClass<KPageViewMark> mark(L, "Pax.KPageViewMark");
    // The method markCount reports the size of the used marks only. It can differ from totalCount,
    // which is a field that the script sets.
    mark.Property("pageView", Getter<&KPageViewMark::pageView>, Setter<&KPageViewMark::pageView>)
        .Property("totalCount", Getter<&KPageViewMark::totalCount>, Setter<&KPageViewMark::totalCount>)
        .Method("Init", Function<&KPageViewMark::Init>)
        .Method("markCount", Function<&MarkCount>);
    WithComponentAccess(mark);
  }
  {
    // No base is named here, so for scripts this class is unrelated to KPageViewMark and offers
    // neither Init nor markCount. Its own pageView and count are all that is bound.
    LuaClass<KGridPageViewMark> mark(L, "Pax.KGridPageViewMark");
    mark.Property("pageView", Getter<&KGridPageViewMark::pageView>, Setter<&KGridPageViewMark::pageView>)
        .Property("count", Getter<&KGridPageViewMark::count>, Setter<&KGridPageViewMark::count>);
    WithComponentAccess(mark);
  }
}

// ---- the older lazy grid pages ----
int SetGridPageChanged(lua_State* L) {
  auto& view = GetObjectRef<KGridPageView_>(L, 1);
  // A single slot again: a function replaces the earlier one, nil empties it, and leaving the
  // argument out throws.
  view.OnPageChanged = lua_isnil(L, 2) ? App::Callback<int>() : ToAppCallback<int>(L, 2);
  return 0;
}
int SetCreateItemCall(lua_State* L) {
  auto& view = GetObjectRef<KGridPageView_>(L, 1);
  // The function is called with a scene object and a number, in that order. It obeys the same nil
  // rule, and because the slot is assigned whole, there is no need to remove the old function
  // first.
  view.CreateItemCall = lua_isnil(L, 2) ? App::Callback<SceneObject*, int>() : ToAppCallback<SceneObject*, int>(L, 2);
  return 0;
}
// Bound as a property, so a script writes view.createPage without brackets and gets a number. Each
// read calls the member function anew.
int LazyPageCount(KGridPageView_& v) { return v.createPage(); }
// A copy of the positions, like PosList above, so editing it in Lua does not affect the view.
std::vector<float> LazyPosList(KGridPageView_& v) { return v.posList(); }

void BindLazyGridPages(lua_State* L) {
  using T = KGridPageView_;
  LuaClass<T> view(L, "Pax.KGridPageView_");
  // This class does not use PageSettings: it has no such settings as sensitivity or page scaling
  // bound, and its smooting is reached as a field. Rows, columns, page limit and the two default
  // objects are plain fields. Assigning them lays nothing out, and InitPage and the layout methods
  // are separate calls.
  view.Property("rect", Getter<&T::rect>, Setter<&T::rect>)
      .Property("delay", Getter<&T::delay>, Setter<&T::delay>)
      .Property("maxPageNum", Getter<&T::maxPageNum>, Setter<&T::maxPageNum>)
      .Property("defPage", Getter<&T::defPage>, Setter<&T::defPage>)
      .Property("defGrid", Getter<&T::defGrid>, Setter<&T::defGrid>)
      .Property("row", Getter<&T::row>, Setter<&T::row>)
      .Property("column", Getter<&T::column>, Setter<&T::column>)
      .Property("layoutGridItem", Getter<&T::layoutGridItem>, Setter<&T::layoutGridItem>)
      .Property("smooting", Getter<&T::smooting>, Setter<&T::smooting>)
      .Property("CurrentPageIndex", Function<&T::CurrentPageIndex>)
      .Property("createPage", Function<&LazyPageCount>)
      .Method("posList", Function<&LazyPosList>)
      .Method("InitPage", Function<&T::InitPage>)
      .Method("LayoutGrid", Function<&T::LayoutGrid>)
      .Method("LayoutNorPage", Function<&T::LayoutNorPage>)
      .Method("SetOnPageChanged", Guarded<SetGridPageChanged>)
      .Method("SetCreateItemCall", Guarded<SetCreateItemCall>);
  WithComponentAccess(view);
}

// ---- scroll locate and the helpers ----
void BindScrollHelpers(lua_State* L) {
  {
    // The values start at 1, so a loadType of 0 matches neither name, and scripts should not take
    // zero for Top.
    BindEnum(L, "Pax.UScrollRect.LoadType", {{"Top", 1}, {"Bottom", 2}});
    // The base is the engine's scroll view, which BindUi binds before it calls this group. Moving
    // that binding after BindUiList would leave this class without a bound base.
    LuaClass<UScrollRect, Engine::UI::ScrollRect> scroll(L, "Pax.UScrollRect");
    // The class binds its own begin and end of a drag but no OnDrag. Whether a drag is under way
    // is read through isDrag, which cannot be set.
    scroll.Property("loadType", Getter<&UScrollRect::loadType>, Setter<&UScrollRect::loadType>)
        .Property("loadingRefresh", Getter<&UScrollRect::loadingRefresh>, Setter<&UScrollRect::loadingRefresh>)
        .Property("loadingFail", Getter<&UScrollRect::loadingFail>, Setter<&UScrollRect::loadingFail>)
        .Property("loadingMaxTip", Getter<&UScrollRect::loadingMaxTip>, Setter<&UScrollRect::loadingMaxTip>)
        .Property("isDrag", Function<&UScrollRect::IsDrag>)
        .Method("OnBeginDrag", PointerCall<&UScrollRect::OnBeginDrag>)
        .Method("OnEndDrag", PointerCall<&UScrollRect::OnEndDrag>);
    WithComponentAccess(scroll);
  }
  {
    using T = KScrollViewArrowAutoShow;
    LuaClass<T> arrows(L, "Pax.KScrollViewArrowAutoShow");
    // The four arrows are separate fields next to the scroll rect, so a script assigns just the
    // sides it has. React is bound as a method, so a script can also call it itself.
    arrows.Property("scrollRect", Getter<&T::scrollRect>, Setter<&T::scrollRect>)
        .Property("ArrowLeft", Getter<&T::ArrowLeft>, Setter<&T::ArrowLeft>)
        .Property("ArrowRight", Getter<&T::ArrowRight>, Setter<&T::ArrowRight>)
        .Property("ArrowTop", Getter<&T::ArrowTop>, Setter<&T::ArrowTop>)
        .Property("ArrowBottom", Getter<&T::ArrowBottom>, Setter<&T::ArrowBottom>)
        .Method("React", Function<&T::React>);
    WithComponentAccess(arrows);
  }
  {
    using T = KScreenEdgeArrowDirection;
    LuaClass<T> edge(L, "Pax.KScreenEdgeArrowDirection");
    edge.Property("directionTarget", Getter<&T::directionTarget>, Setter<&T::directionTarget>)
        .Property("directionTargetArrow", Getter<&T::directionTargetArrow>, Setter<&T::directionTargetArrow>);
    WithComponentAccess(edge);
  }
  {
    LuaClass<KScrollViewLocate> locate(L, "Pax.KScrollViewLocate");
    // The scrollRect and lpscrollRect properties are two independent fields, and setting one does
    // not clear the other. Scrolling and jumping are separate methods for each axis, while
    // IndexScrollTo is a single method.
    locate.Property("smothing", Getter<&KScrollViewLocate::smothing>, Setter<&KScrollViewLocate::smothing>)
        .Property("scrollRect", Getter<&KScrollViewLocate::scrollRect>, Setter<&KScrollViewLocate::scrollRect>)
        .Property("lpscrollRect", Getter<&KScrollViewLocate::lpscrollRect>, Setter<&KScrollViewLocate::lpscrollRect>)
        .Method("HorizontalScrollTo", Function<&KScrollViewLocate::HorizontalScrollTo>)
        .Method("VerticalScrollTo", Function<&KScrollViewLocate::VerticalScrollTo>)
        .Method("HorizontalJumpTo", Function<&KScrollViewLocate::HorizontalJumpTo>)
        .Method("VerticalJumpTo", Function<&KScrollViewLocate::VerticalJumpTo>)
        .Method("IndexScrollTo", Function<&KScrollViewLocate::IndexScrollTo>);
    WithComponentAccess(locate);
  }
  {
    LuaClass<KScrollViewAutoScroll> autoScroll(L, "Pax.KScrollViewAutoScroll");
    // The class offers a query and no setter, so scripts can ask whether scrolling is enabled but
    // cannot change it here.
    autoScroll.Method("GetIsEnableScroll", Function<&KScrollViewAutoScroll::GetIsEnableScroll>);
    WithComponentAccess(autoScroll);
  }
  using Utils = EngineUIUtils;
  // Static functions only, with no component access. ComputeScrollViewWithWorldPoint accepts
  // either kind of list, but LocateScrollViewWithWorldPoint is bound for the engine's scroll view
  // alone. GetParentCanvas and GetObjectCanvas are two names for the same function, so a change to
  // its wrapper alters both.
  LuaClass<Utils>(L, "Pax.EngineUIUtils")
      .Static("ComputeScrollViewWithWorldPoint",
              Overloads<&ComputeOnScrollRect, &ComputeOnRecycler>)
      .Static("LocateScrollViewWithWorldPoint",
              Function<&LocateOnScrollRect>)
      .Static("GetObjectCanvas", Function<&ObjectCanvas>)
      .Static("GetParentCanvas", Function<&ObjectCanvas>)
      .Static("IsTouchUI", Function<&Utils::IsTouchUI>);
}

}  // namespace

void BindUiList(lua_State* L) {
  // The base comes first: the table, list, grid and expandable list groups that follow all derive
  // classes from LScrollView.
  BindScrollView(L);
  BindTables(L);
  BindListView(L);
  // Has to stay after BindTables, which binds both LTableView, the base of the grid page view, and
  // the CellRef type that the grid's methods return.
  BindGrids(L);
  BindExpandList(L);
  BindRecycler(L);
  // The classes in this group build on each other and on none of the groups above, so what matters
  // is the order inside it.
  BindPageViews(L);
  BindLazyGridPages(L);
  BindScrollHelpers(L);
}

}  // namespace Script
