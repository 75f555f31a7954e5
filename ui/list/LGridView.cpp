#include "ui/list/LGridView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Pax {

using Engine::SceneObject;
using Engine::UI::RectOf;

// ---- LGridView ----

bool LGridView::Usable() const {
  bool ok = cols > 0 && cellsSize.x > 0 && cellsSize.y > 0 && std::isfinite(cellsSize.x) && std::isfinite(cellsSize.y);
  return ok;
}

bool LGridView::HasIndex(int idx) const {
  return idx >= 0 && static_cast<std::size_t>(idx) < indices_.size() && indices_[static_cast<std::size_t>(idx)] != 0;
}

void LGridView::updatePositions() {
  if (cellsCount <= 0) return;
  if (!Usable()) {
    _rows = 0;
    if (!warned_) {
      warned_ = true;
      Engine::Log::Warning("LGridView " + sceneObject().Name() + ": cols " + std::to_string(cols) +
                           " or the cell size is 0, no cell is shown");
    }
    return;
  }
  _rows = (cellsCount + cols - 1) / cols;
  float top = std::max(cellsSize.y * static_cast<float>(_rows), ViewSize().y);
  setContainerSize({cellsSize.x * static_cast<float>(cols), top});
  positions_.reserve(static_cast<std::size_t>(cellsCount));
  float x = 0, y = top;
  for (int i = 0; i < cellsCount; ++i) {
    if (i > 0 && i % cols == 0) {
      y -= cellsSize.y;
      x = 0;
    }
    positions_.push_back({x, y});
    x += cellsSize.x;
  }
}

Vector2 LGridView::cellPositionFromIndex(int idx) const {
  if (idx < 0) idx = 0;
  if (static_cast<std::size_t>(idx) >= positions_.size()) return {0, 0};
  return positions_[static_cast<std::size_t>(idx)];
}

int LGridView::cellBeginRowFromOffset(Vector2 offset) const {
  if (_rows <= 0 || !(cellsSize.y > 0)) return INVALID_INDEX;
  float v = (offset.y + ContainerSize().y - ViewSize().y) / cellsSize.y;
  if (!std::isfinite(v)) return 0;
  return std::clamp(static_cast<int>(std::clamp(std::trunc(v), -1.0f, static_cast<float>(_rows))), 0, _rows - 1);
}

int LGridView::cellEndRowFromOffset(Vector2 offset) const {
  if (_rows <= 0 || !(cellsSize.y > 0)) return INVALID_INDEX;
  float v = (offset.y + ContainerSize().y) / cellsSize.y;
  if (!std::isfinite(v)) return 0;
  return std::clamp(static_cast<int>(std::clamp(std::trunc(v), -1.0f, static_cast<float>(_rows))), 0, _rows - 1);
}

void LGridView::FreeCell(const CellPtr& cell) {
  if (HasIndex(cell->idx)) indices_[static_cast<std::size_t>(cell->idx)] = 0;
  cellsFreed_.push_back(cell);
  cell->reset();
  if (SceneObject* n = cell->node()) n->SetActive(false);
}

void LGridView::onScrolling() {
  LScrollView::onScrolling();
  Vector2 o = getContentOffset();
  int begin = cellBeginRowFromOffset(o), end = cellEndRowFromOffset(o);
  if (begin == INVALID_INDEX) return;
  while (!cellsUsed_.empty() && cellsUsed_.front()->row < begin) {
    CellPtr cell = cellsUsed_.front();
    cellsUsed_.erase(cellsUsed_.begin());
    FreeCell(cell);
  }
  while (!cellsUsed_.empty() && cellsUsed_.back()->row > end && cellsUsed_.back()->row < _rows) {
    CellPtr cell = cellsUsed_.back();
    cellsUsed_.pop_back();
    FreeCell(cell);
  }
  if (isAsyncOnce) {
    StopAllRoutines();
    if (IsActiveAndEnabled()) StartRoutine(_onScrollingAsync(begin, end));
    return;
  }
  for (int row = begin; row <= end && row < _rows; ++row) {
    for (int item = row * cols; item < (row + 1) * cols && item < cellsCount; ++item) {
      if (!HasIndex(item)) updateCellAtIndex(item, row);
    }
  }
}

Engine::Routine LGridView::_onScrollingAsync(int beginRow, int endRow) {
  for (int row = beginRow; row <= endRow && row < _rows; ++row) {
    for (int item = row * cols; item < (row + 1) * cols && item < cellsCount; ++item) {
      if (!HasIndex(item)) {
        updateCellAtIndex(item, row);
        co_await Engine::WaitEndOfFrame{};
      }
    }
  }
  isAsyncOnce = false;
}

LGridView::CellPtr LGridView::dequeueCell() {
  if (cellsFreed_.empty()) return nullptr;
  CellPtr cell = cellsFreed_.front();
  cellsFreed_.erase(cellsFreed_.begin());
  return cell;
}

LGridView::CellPtr LGridView::_onDataSourceAdapterHandler(CellPtr cell, int idx) {
  if (!cell) {
    cell = std::make_shared<LGridViewCell>();
    SceneObject* tpl = cell_tpl.Get();
    if (!tpl) tpl = sceneObject().FindChild("container/cell_tpl");
    if (tpl) {
      cell->setNode(&runtime().Instantiate(*tpl));
    } else {
      Engine::Log::Warning("模板为空");
    }
  }
  if (onCellHandle) onCellHandle(idx, cell->node());
  return cell;
}

void LGridView::updateCellAtIndex(int idx, int row) {
  if (cellsCount <= 0) return;
  if (idx < 0 || idx >= cellsCount || static_cast<std::size_t>(idx) >= positions_.size()) {
    Engine::Log::Warning("LGridView " + sceneObject().Name() + ": updateCellAtIndex " + std::to_string(idx) +
                         " is outside the cells");
    return;
  }
  CellPtr cell = _onDataSourceAdapterHandler(dequeueCell(), idx);
  cell->idx = idx;
  cell->row = row;
  if (SceneObject* node = cell->node()) {
    Engine::UI::RectTransform& rt = RectOf(*node);
    rt.SetPivot({0, 1});
    rt.SetSizeDelta(cellsSize);
    node->SetActive(true);
    rt.SetParent(Container(), true);
    Vector2 p = positions_[static_cast<std::size_t>(idx)];
    node->SetLocalPosition({p.x, p.y, 0});
    node->SetLocalScale({1, 1, 1});
  }
  insertSortableCell(cell, idx);
  if (static_cast<std::size_t>(idx) >= indices_.size()) indices_.resize(static_cast<std::size_t>(idx) + 1, 0);
  indices_[static_cast<std::size_t>(idx)] = 1;
}

void LGridView::insertSortableCell(const CellPtr& cell, int idx) {
  auto at = std::find_if(cellsUsed_.begin(), cellsUsed_.end(), [idx](const CellPtr& c) { return c->idx > idx; });
  cellsUsed_.insert(at, cell);
}

LGridViewCell* LGridView::cellAtIndex(int idx) const {
  if (!HasIndex(idx)) return nullptr;
  for (const CellPtr& cell : cellsUsed_) {
    if (cell->idx == idx) return cell.get();
  }
  return nullptr;
}

void LGridView::removeAllFromUsed() {
  for (const CellPtr& cell : cellsUsed_) {
    if (SceneObject* n = cell->node()) runtime().Destroy(*n);
  }
  cellsUsed_.clear();
}

void LGridView::removeAllFromFreed() {
  for (const CellPtr& cell : cellsFreed_) {
    if (SceneObject* n = cell->node()) runtime().Destroy(*n);
  }
  cellsFreed_.clear();
}

void LGridView::reloadData() {
  for (const CellPtr& cell : cellsUsed_) {
    cellsFreed_.push_back(cell);
    cell->reset();
    if (SceneObject* n = cell->node()) n->SetActive(false);
  }
  cellsUsed_.clear();
  if (SceneObject* tpl = sceneObject().FindChild("container/cell_tpl")) tpl->SetActive(false);
  try {
    indices_.assign(static_cast<std::size_t>(std::max(0, cellsCount)), 0);
    positions_.clear();
    updatePositions();
    setContentOffsetToTop();
    onScrolling();
  } catch (const std::exception& e) {
    // A script's cell handler failed: the grid shows what it could place, and says why.
    Engine::Log::Warning("LGridView " + sceneObject().Name() + ": reloadData caught: " + e.what());
  } catch (...) {
    Engine::Log::Warning("LGridView " + sceneObject().Name() + ": reloadData caught an unknown error");
  }
  relocateContainer();
}

void LGridView::onDraggingScrollEnded() {
  if (cellsCount <= 0) return;
  if (autoRelocate) {
    Vector2 o = getContentOffset();
    int r = cellBeginRowFromOffset(o);
    if (r != INVALID_INDEX) {
      float viewH = ViewSize().y;
      Vector2 P{0, cellPositionFromIndex(r * cols).y};
      Vector2 Q{0, P.y - cellsSize.y};
      Vector2 o2 = o - Vector2{0, viewH};
      float d1 = Vector2::Distance(o2, -P), d2 = Vector2::Distance(o2, -Q);
      Vector2 target = (d1 < d2 ? -P : -Q) + Vector2{0, viewH};
      setContentOffsetInDuration(target, (d1 < d2 ? d1 : d2) / AUTO_RELOCATE_SPPED);
    }
  }
  LScrollView::onDraggingScrollEnded();
}

// ---- LGridPageView ----

SceneObject* LGridPageView::GridTemplate() {
  if (SceneObject* t = cell_tpl.Get()) return t;
  return sceneObject().FindChild("container/cell_tpl");
}

void LGridPageView::updatePageCount() {
  _cellsMaxCountInPage = std::max(0, cols) * std::max(0, rows);
  if (_cellsMaxCountInPage <= 0) {
    cellsCount = 0;
    if (gridCellsCount > 0) {
      Engine::Log::Warning("LGridPageView " + sceneObject().Name() + ": a page of " + std::to_string(cols) + " x " +
                           std::to_string(rows) + " holds no cell");
    }
    return;
  }
  cellsCount = (std::max(0, gridCellsCount) + _cellsMaxCountInPage - 1) / _cellsMaxCountInPage;
}

void LGridPageView::updateGridCellsPosition() {
  if (_cellsMaxCountInPage <= 0) return;
  _gridCellsPosition.clear();
  float y = ViewSize().y - gridCellsSize.y, x = 0;
  for (int i = 0; i < _cellsMaxCountInPage; ++i) {
    if (i > 0 && i % cols == 0) {
      y -= gridCellsSize.y;
      x = 0;
    }
    _gridCellsPosition.push_back({x, y});
    x += gridCellsSize.x;
  }
}

void LGridPageView::reloadData() {
  updatePageCount();
  updateGridCellsPosition();
  LTableView::reloadData();
}

void LGridPageView::onScrolling() {
  if (gridCellsCount <= 0) return;
  LTableView::onScrolling();
  int page = CentreIndex();
  if (page != pageIndex_) {
    pageIndex_ = page;
    if (onPageChangedHandler) onPageChangedHandler(page);
  }
}

std::shared_ptr<LGridPageViewCell> LGridPageView::_onGridDataSourceAdapterHandler(
    std::shared_ptr<LGridPageViewCell> cell, int idx) {
  if (!cell) {
    cell = std::make_shared<LGridPageViewCell>();
    if (SceneObject* tpl = GridTemplate()) {
      cell->setNode(&runtime().Instantiate(*tpl));
    } else {
      Engine::Log::Warning("模板为空");
    }
  }
  if (SceneObject* n = cell->node()) n->SetActive(idx != -1);
  if (onCellHandle) onCellHandle(idx, cell->node());
  return cell;
}

void LGridPageView::updateCellByAdapter(int p) {
  int perPage = _cellsMaxCountInPage;
  if (perPage <= 0) return;
  auto page = std::dynamic_pointer_cast<LGridPageViewPage>(dequeueCell());
  if (page) {
    for (std::size_t i = 0; i < page->gridCells.size(); ++i) {
      auto& cell = page->gridCells[i];
      int item = p * perPage + static_cast<int>(i);
      cell->idx = item < gridCellsCount ? item : -1;
      _onGridDataSourceAdapterHandler(cell, cell->idx);
    }
  } else {
    page = std::make_shared<LGridPageViewPage>();
    SceneObject& node = runtime().CreateObject("page");
    page->setNode(&node);
    for (int i = 0; i < perPage; ++i) {
      int item = p * perPage + i;
      int idx = item < gridCellsCount ? item : -1;
      auto cell = _onGridDataSourceAdapterHandler(nullptr, idx);
      cell->idx = idx;
      if (SceneObject* c = cell->node()) {
        Engine::UI::RectTransform& rt = RectOf(*c);
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(gridCellsSize);
        rt.SetParent(&node, true);
        Vector2 at = _gridCellsPosition[static_cast<std::size_t>(i)];
        c->SetLocalPosition({at.x, at.y, 0});
        // A z scale of 1: a flat 0 would make points inside the page impossible to map back.
        c->SetLocalScale({1, 1, 1});
      }
      page->gridCells.push_back(cell);
    }
  }
  PlaceCell(page, p);
}

}  // namespace Pax
