/*
 * Shows a long row or column of equal cells with only as many cell objects as the view needs.
 * reloadData computes the positions and resets the bookkeeping; after that onScrolling does the
 * work at each offset change, freeing cells that left the visible index range and filling indexes
 * that entered it. cellsUsed stays sorted by index and indices_ mirrors it with one flag per
 * index, so the two must change together. A freed cell waits in cellsFreed until dequeueCell hands
 * it out again. The page view builds on this by tracking the index at the view's centre.
 */
#include "ui/list/LTableView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Pax {

using Engine::SceneObject;
using Engine::UI::RectOf;

void LTableViewCell::setNode(SceneObject* object) {
  _node = object;
  if (!object) return;
  Engine::UI::RectTransform& rt = RectOf(*object);
  rt.SetPivot({0, 0});
  rt.SetAnchors({0, 0}, {0, 0});
}

SceneObject* LTableView::Template() {
  // An explicitly set template takes precedence over the child in the container.
  if (SceneObject* t = cell_tpl.Get()) return t;
  return sceneObject().FindChild("container/tbl_cell");
}

bool LTableView::HasIndex(int idx) const {
  return idx >= 0 && static_cast<std::size_t>(idx) < indices_.size() && indices_[static_cast<std::size_t>(idx)] != 0;
}

void LTableView::SetIndex(int idx, bool on) {
  if (idx < 0) return;
  // The flags grow on demand, so an index beyond the last reload's count is still recorded.
  if (static_cast<std::size_t>(idx) >= indices_.size()) indices_.resize(static_cast<std::size_t>(idx) + 1, 0);
  indices_[static_cast<std::size_t>(idx)] = on ? 1 : 0;
}

void LTableView::FreeCell(const CellPtr& cell) {
  // The flag must be cleared before reset, which sets idx to -1 and would leave the old index
  // marked as shown.
  SetIndex(cell->idx, false);
  cellsFreed.push_back(cell);
  cell->reset();
  if (SceneObject* n = cell->node()) n->SetActive(false);
}

void LTableView::reloadData() {
  for (const CellPtr& cell : cellsUsed) {
    cellsFreed.push_back(cell);
    if (SceneObject* n = cell->node()) n->SetActive(false);
    cell->reset();
  }
  if (SceneObject* tpl = sceneObject().FindChild("container/tbl_cell")) tpl->SetActive(false);
  cellsUsed.clear();
  // Clears all flags at once, which is why the loop above does not go through FreeCell.
  indices_.assign(static_cast<std::size_t>(std::max(0, cellsCount)), 0);
  positions.clear();
  // Positions and container size must be ready before any offset changes, because scrolling places
  // cells from them. They are appended to, hence the clear just before.
  updatePositions();
  setContentOffsetToTop();
  // setContentOffsetToTop acts only on a vertical view; this call fills the cells in the other
  // directions. After a vertical reload it finds the flags already set and places nothing twice.
  onScrolling();
  relocateContainer();
}

void LTableView::updatePositions() {
  int n = std::max(0, cellsCount);
  float w = cellsSize.x, h = cellsSize.y;
  positions.reserve(static_cast<std::size_t>(n));
  if (!Vertical()) {
    setContainerSize({static_cast<float>(n) * w, h});
    for (int i = 0; i < n; ++i) positions.push_back(static_cast<float>(i) * w);
  } else {
    setContainerSize({w, static_cast<float>(n) * h});
    // Vertical positions are top edges measured from the container's bottom. Three cells of 100 in
    // a view of 400 get 400, 300 and 200, so a short list hangs from the top. Horizontal positions
    // are left edges: 0, w, 2w.
    float top = std::max(static_cast<float>(n) * h, ViewSize().y);
    for (int i = 0; i < n; ++i) positions.push_back(top - static_cast<float>(i) * h);
  }
}

Vector2 LTableView::cellPositionFromIndex(int idx) const {
  if (idx < 0 || static_cast<std::size_t>(idx) >= positions.size()) return {0, 0};
  float p = positions[static_cast<std::size_t>(idx)];
  return Vertical() ? Vector2{0, p} : Vector2{p, 0};
}

// Index of the cell at the view's leading edge, the top or the left. With a container of 1000, a
// view of 400 and cells of 100, a vertical offset of -350 gives (-350 + 600) / 100 = 2.5, so cell
// 2.
int LTableView::cellBeginIndexFromOffset(Vector2 offset) const {
  if (cellsCount <= 0) return INVALID_INDEX;
  float size = Vertical() ? cellsSize.y : cellsSize.x;
  if (!(size > 0)) return INVALID_INDEX;
  float v = Vertical() ? (offset.y + ContainerSize().y - ViewSize().y) / size : -offset.x / size;
  if (!std::isfinite(v)) return 0;
  // Clamped as a float before the cast, since converting a float outside the range of int is
  // undefined; the outer clamp then keeps the index among the cells.
  return std::clamp(static_cast<int>(std::clamp(std::trunc(v), -1.0f, static_cast<float>(cellsCount))), 0, cellsCount - 1);
}

// Same calculation for the trailing edge. In the example above, (-350 + 1000) / 100 = 6.5 gives
// cell 6, so cells 2 to 6 are on show.
int LTableView::cellEndIndexFromOffset(Vector2 offset) const {
  if (cellsCount <= 0) return INVALID_INDEX;
  float size = Vertical() ? cellsSize.y : cellsSize.x;
  if (!(size > 0)) return INVALID_INDEX;
  float v = Vertical() ? (offset.y + ContainerSize().y) / size : (ViewSize().x - offset.x) / size;
  if (!std::isfinite(v)) return 0;
  return std::clamp(static_cast<int>(std::clamp(std::trunc(v), -1.0f, static_cast<float>(cellsCount))), 0, cellsCount - 1);
}

void LTableView::onScrolling() {
  if (cellsCount <= 0) return;
  Vector2 o = getContentOffset();
  int begin = cellBeginIndexFromOffset(o), end = cellEndIndexFromOffset(o);
  if (begin == INVALID_INDEX) {
    if (!warnedSize_) {
      warnedSize_ = true;
      Engine::Log::Warning("LTableView " + sceneObject().Name() + ": the cell size is 0, no cell is shown");
    }
    LScrollView::onScrolling();
    return;
  }
  // Because cellsUsed is sorted, only its two ends need checking. Cells are freed before new ones
  // are placed, so those leaving on one side can serve the indexes entering on the other.
  while (!cellsUsed.empty() && cellsUsed.front()->idx < begin) {
    // A copy of the shared pointer, since FreeCell takes a reference and the erase would leave one
    // into the vector dangling.
    CellPtr cell = cellsUsed.front();
    cellsUsed.erase(cellsUsed.begin());
    FreeCell(cell);
  }
  while (!cellsUsed.empty() && cellsUsed.back()->idx > end && cellsUsed.back()->idx < cellsCount) {
    CellPtr cell = cellsUsed.back();
    cellsUsed.pop_back();
    FreeCell(cell);
  }
  for (int i = begin; i <= end && i < cellsCount; ++i) {
    if (!HasIndex(i)) updateCellByAdapter(i);
  }
  LScrollView::onScrolling();
}

LTableView::CellPtr LTableView::dequeueCell() {
  if (cellsFreed.empty()) return nullptr;
  CellPtr cell = cellsFreed.back();
  cellsFreed.pop_back();
  return cell;
}

LTableView::CellPtr LTableView::_onDataSourceAdapterHandler(CellPtr cell, int idx) {
  if (!cell) {
    SceneObject* tpl = Template();
    if (!tpl) {
      if (!warnedTemplate_) {
        warnedTemplate_ = true;
        Engine::Log::Warning("LTableView " + sceneObject().Name() + ": no cell template (cell_tpl or container/tbl_cell)");
      }
      return nullptr;
    }
    cell = std::make_shared<LTableViewCell>();
    cell->setNode(&runtime().Instantiate(*tpl));
  }
  // The handler fills the cell before PlaceCell runs: a reused node is still hidden and HasIndex
  // is still false for this index.
  if (onCellHandle) onCellHandle(idx, cell->node());
  return cell;
}

void LTableView::PlaceCell(const CellPtr& cell, int idx) {
  cell->idx = idx;
  if (SceneObject* node = cell->node()) {
    Engine::UI::RectTransform& rt = RectOf(*node);
    // The stored vertical position is the cell's top edge, so the pivot moves to the top-left
    // corner, replacing the one from setNode.
    rt.SetPivot(Vertical() ? Vector2{0, 1} : Vector2{0, 0});
    rt.SetSizeDelta(cellsSize);
    node->SetActive(true);
    rt.SetParent(Container(), false);
    // Local scale and position are relative to the parent, so they are set after SetParent.
    node->SetLocalScale({1, 1, 1});
    Vector2 p = cellPositionFromIndex(idx);
    node->SetLocalPosition({p.x, p.y, 0});
  }
  insertSortableCell(cell, idx);
  SetIndex(idx, true);
}

void LTableView::updateCellByAdapter(int idx) {
  CellPtr cell = _onDataSourceAdapterHandler(dequeueCell(), idx);
  // Without a template there is no cell and the index flag stays clear, so the next scroll tries
  // this index again.
  if (cell) PlaceCell(cell, idx);
}

void LTableView::insertSortableCell(const CellPtr& cell, int idx) {
  // Inserts before the first cell with a larger index: 2 goes ahead of 3 and 4. The freeing loops
  // in onScrolling rely on this order.
  auto at = std::find_if(cellsUsed.begin(), cellsUsed.end(), [idx](const CellPtr& c) { return c->idx > idx; });
  cellsUsed.insert(at, cell);
}

void LTableView::removeAllFromUsed() {
  for (const CellPtr& cell : cellsUsed) {
    if (SceneObject* n = cell->node()) runtime().Destroy(*n);
  }
  cellsUsed.clear();
}

void LTableView::removeAllFromFreed() {
  for (const CellPtr& cell : cellsFreed) {
    if (SceneObject* n = cell->node()) runtime().Destroy(*n);
  }
  cellsFreed.clear();
}

void LTableView::scrollToIdx(int idx, float duration) {
  if (idx < 0 || idx >= cellsCount || static_cast<std::size_t>(idx) >= positions.size()) {
    Engine::Log::Warning("LTableView " + sceneObject().Name() + ": scrollToIdx " + std::to_string(idx) +
                         " is outside the " + std::to_string(positions.size()) + " cells");
    return;
  }
  Vector2 target;
  if (direction == ScrollDirection::HORIZONTAL) {
    target = {-positions[static_cast<std::size_t>(idx)], 0};
  } else if (direction == ScrollDirection::VERTICAL) {
    float h = cellsSize.y;
    // Aligns the cell's bottom edge with the view's bottom. With 10 cells of 100, index 5 gives
    // 600 - 1000 = -400; in a view of 400, index 2 gives -700, which the clamp turns into -600
    // while bounceable is set.
    target = {0, h * static_cast<float>(idx + 1) - h * static_cast<float>(cellsCount)};
  } else {
    target = cellPositionFromIndex(idx);
  }
  setContentOffsetInDuration(target, duration);
}

LTableViewCell* LTableView::cellAtIndex(int idx) const {
  // The flag answers for cells not on show without a search. The returned pointer is borrowed; the
  // table's shared pointers own the cell.
  if (!HasIndex(idx)) return nullptr;
  for (const CellPtr& cell : cellsUsed) {
    if (cell->idx == idx) return cell.get();
  }
  return nullptr;
}

// Refills a cell in place only if it is on show. Any other index is left alone, as the handler
// runs for it when it scrolls into view.
void LTableView::updateCellAtIndex(int idx) {
  for (const CellPtr& cell : cellsUsed) {
    if (cell->idx == idx) {
      if (onCellHandle) onCellHandle(idx, cell->node());
      return;
    }
  }
}

void LTableView::onDraggingScrollEnded() {
  if (cellsCount <= 0) return;
  if (autoRelocate) {
    Vector2 o = getContentOffset();
    int b = cellBeginIndexFromOffset(o);
    if (b != INVALID_INDEX) {
      // P is the near edge of the first visible cell and Q that of the next; the content snaps to
      // the closer one, and a tie goes to Q. Horizontally, offset -230 with cells of 100 gives P
      // 200 and Q 300, so the target is -200 at a distance of 30.
      Vector2 P = cellPositionFromIndex(b);
      Vector2 target;
      float distance;
      if (!Vertical()) {
        Vector2 Q{P.x + cellsSize.x, 0};
        float d1 = Vector2::Distance(o, -P), d2 = Vector2::Distance(o, -Q);
        target = d1 < d2 ? -P : -Q;
        distance = d1 < d2 ? d1 : d2;
      } else {
        float viewH = ViewSize().y;
        Vector2 Q{0, P.y - cellsSize.y};
        // Cell positions are top edges, so the offset is shifted by the view height to compare at
        // the view's top, and the target is shifted back. With a view of 400, a container of 1000
        // and cells of 100, offset -330 compares -730 with -800 and -700, and the target becomes
        // -300.
        Vector2 o2 = o - Vector2{0, viewH};
        float d1 = Vector2::Distance(o2, -P), d2 = Vector2::Distance(o2, -Q);
        target = (d1 < d2 ? -P : -Q) + Vector2{0, viewH};
        distance = d1 < d2 ? d1 : d2;
      }
      // At the default speed of 100 a distance of 30 takes 0.3 s; a speed of 0 or less jumps at
      // once.
      float duration = autoRelocateSpeed > 0 ? distance / autoRelocateSpeed : 0;
      setContentOffsetInDuration(target, duration);
    }
  }
  LScrollView::onDraggingScrollEnded();
}

int LTableView::CentreIndex() const {
  Vector2 o = getContentOffset();
  Vector2 view = ViewSize();
  // Shifting the offset by half a view makes the leading-edge lookup return the cell at the
  // centre: offset -230 in a view of 400 with cells of 100 becomes -430, cell 4.
  if (direction == ScrollDirection::HORIZONTAL) return cellBeginIndexFromOffset(o - Vector2{view.x * 0.5f, 0});
  if (direction == ScrollDirection::VERTICAL) return cellBeginIndexFromOffset(o + Vector2{0, view.y * 0.5f});
  return cellBeginIndexFromOffset({0, 0});
}

void LPageView::onScrolling() {
  if (cellsCount <= 0) return;
  LTableView::onScrolling();
  int page = CentreIndex();
  if (page != pageIndex_) {
    // Stored before the handler runs, so pageIndex() called from it already gives the new page.
    // The value starts at 0, so opening on page 0 reports no change.
    pageIndex_ = page;
    if (onPageChangedHandler) onPageChangedHandler(page);
  }
}

void LPageView::updateCellAtIndex(int idx) {
  if (idx < 0 || idx >= cellsCount) {
    Engine::Log::Warning("LPageView " + sceneObject().Name() + ": updateCellAtIndex " + std::to_string(idx) +
                         " is outside the cells");
    return;
  }
  // A page already on show is refreshed rather than placed twice.
  if (HasIndex(idx)) {
    LTableView::updateCellAtIndex(idx);
    return;
  }
  // Places the page at once even if it lies outside the view; the next onScrolling frees it again
  // if it is still out of range.
  updateCellByAdapter(idx);
}

}  // namespace Pax
