#pragma once
// Two cell-reusing grids.
//
// LGridView scrolls vertically over rows of `cols` equal cells; only the rows that meet the view
// have cells, recycled through a free queue (first freed, first reused). With isAsyncOnce the next
// fill places one cell a frame, then the flag clears. LGridPageView is a table view whose cells
// are pages of cols x rows grid cells, so a flat list of items is shown page by page; the scripts
// hear of the empty slots of the last page with index -1.
//
// cols 0, cols x rows 0 or a zero cell size show no cells (with a warning) rather than dividing by
// zero; an error from a script callback during a reload is logged and the reload goes on.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "ui/list/LTableView.h"

namespace Pax {

class LGridViewCell : public LTableViewCell {
 public:
  int row = 0;
};

class LGridView : public LScrollView {
 public:
  using CellPtr = std::shared_ptr<LGridViewCell>;

  Vector2 cellsSize;
  int cellsCount = 0;
  int cols = 0;
  bool autoRelocate = false;
  bool isAsyncOnce = false;
  Engine::Handle<Engine::SceneObject> cell_tpl;
  int _rows = 0;
  std::function<void(int, Engine::SceneObject*)> onCellHandle;

  LGridView() { direction = ScrollDirection::VERTICAL; }
  // A copy (of a screen template) takes the settings, not the cells: they are the original's.
  LGridView(const LGridView& o)
      : LScrollView(o), cellsSize(o.cellsSize), cellsCount(o.cellsCount), cols(o.cols), autoRelocate(o.autoRelocate),
        isAsyncOnce(o.isAsyncOnce), cell_tpl(o.cell_tpl), onCellHandle(o.onCellHandle) {}

  void SetCellHandle(std::function<void(int, Engine::SceneObject*)> handle) { onCellHandle = std::move(handle); }
  void reloadData();
  void removeAllFromUsed();
  void removeAllFromFreed();
  void insertSortableCell(const CellPtr& cell, int idx);
  void updateCellAtIndex(int idx, int row);
  std::vector<CellPtr> getCells() const { return cellsUsed_; }
  LGridViewCell* cellAtIndex(int idx) const;
  const std::vector<CellPtr>& freedCells() const { return cellsFreed_; }

  void onScrolling() override;
  void onDraggingScrollEnded() override;

 protected:
  Vector2 cellPositionFromIndex(int idx) const;
  CellPtr dequeueCell();
  int cellBeginRowFromOffset(Vector2 offset) const;
  int cellEndRowFromOffset(Vector2 offset) const;
  int cellFirstIndexFromRow(int row) const { return row * cols; }
  void updatePositions();
  CellPtr _onDataSourceAdapterHandler(CellPtr cell, int idx);
  Engine::Routine _onScrollingAsync(int beginRow, int endRow);

 private:
  bool Usable() const;
  bool HasIndex(int idx) const;
  void FreeCell(const CellPtr& cell);

  std::vector<CellPtr> cellsUsed_, cellsFreed_;
  std::vector<Vector2> positions_;
  std::vector<std::uint8_t> indices_;
  bool warned_ = false;
};

class LGridPageViewCell : public LTableViewCell {};

class LGridPageViewPage : public LTableViewCell {
 public:
  std::vector<std::shared_ptr<LGridPageViewCell>> gridCells;
};

class LGridPageView : public LTableView {
 public:
  int gridCellsCount = 0;
  int cols = 0, rows = 0;
  std::function<void(int)> onPageChangedHandler;
  Vector2 gridCellsSize;

  LGridPageView() { autoRelocateSpeed = AUTO_RELOCATE_SPPED; }

  void setPageChangedHandler(std::function<void(int)> handler) { onPageChangedHandler = std::move(handler); }
  void reloadData() override;
  void updateGridCellsPosition();
  void updatePageCount();
  int pageIndex() const { return pageIndex_; }
  int cellsMaxCountInPage() const { return _cellsMaxCountInPage; }

  void onScrolling() override;

 protected:
  void updateCellByAdapter(int idx) override;

 private:
  std::shared_ptr<LGridPageViewCell> _onGridDataSourceAdapterHandler(std::shared_ptr<LGridPageViewCell> cell, int idx);
  Engine::SceneObject* GridTemplate();

  int pageIndex_ = 0;
  int _cellsMaxCountInPage = 0;
  std::vector<Vector2> _gridCellsPosition;
};

}  // namespace Pax
