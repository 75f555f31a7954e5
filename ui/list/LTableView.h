#pragma once
// A scroll view of equally sized cells in one row (HORIZONTAL, the default) or one column
// (VERTICAL; BOTH counts as vertical): only the cells that meet the view live, the others wait
// hidden in a free pool (taken back last-in first-out) and new ones are copies of the template.
// The scripts fill a cell in onCellHandle(index, cell) whenever it takes an index. Cell 0 is at
// the left, or at the top.
//
// LPageView reports the cell under the view's centre as its page; LPickMark makes its cell the
// subject of a pick. A cell size of 0 along the scroll axis shows no cells (with a warning), and
// indexes from the scripts outside the cells are refused with a warning.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "ui/list/LScrollView.h"

namespace Pax {

class LTableViewCell {
 public:
  virtual ~LTableViewCell() = default;
  int idx = -1;
  Engine::SceneObject* node() const { return _node.Get(); }
  // Gives the object's rect pivot and anchors (0, 0).
  void setNode(Engine::SceneObject* object);
  void reset() { idx = LScrollView::INVALID_INDEX; }

 private:
  Engine::Handle<Engine::SceneObject> _node;
};

class LTableView : public LScrollView {
 public:
  using CellPtr = std::shared_ptr<LTableViewCell>;

  int cellsCount = 0;
  Vector2 cellsSize;
  bool autoRelocate = false;
  Engine::Handle<Engine::SceneObject> cell_tpl;
  std::vector<CellPtr> cellsUsed;
  std::vector<CellPtr> cellsFreed;
  std::vector<float> positions;
  std::function<void(int, Engine::SceneObject*)> onCellHandle;

  LTableView() { direction = ScrollDirection::HORIZONTAL; }
  // A copy (of a screen template) takes the settings, not the cells: they are the original's.
  LTableView(const LTableView& o)
      : LScrollView(o), cellsCount(o.cellsCount), cellsSize(o.cellsSize), autoRelocate(o.autoRelocate),
        cell_tpl(o.cell_tpl), onCellHandle(o.onCellHandle) {}

  void SetCellHandle(std::function<void(int, Engine::SceneObject*)> handle) { onCellHandle = std::move(handle); }
  virtual void reloadData();
  virtual void updateCellAtIndex(int idx);
  void removeAllFromUsed();
  void removeAllFromFreed();
  Vector2 cellPositionFromIndex(int idx) const;
  void scrollToIdx(int idx, float duration);
  LTableViewCell* cellAtIndex(int idx) const;
  bool HasIndex(int idx) const;  // a cell on show for idx, by the index set

  void onScrolling() override;
  void onDraggingScrollEnded() override;

 protected:
  virtual void updateCellByAdapter(int idx);
  void updatePositions();
  CellPtr dequeueCell();
  int cellBeginIndexFromOffset(Vector2 offset) const;
  int cellEndIndexFromOffset(Vector2 offset) const;
  void insertSortableCell(const CellPtr& cell, int idx);
  CellPtr _onDataSourceAdapterHandler(CellPtr cell, int idx);
  void FreeCell(const CellPtr& cell);
  void PlaceCell(const CellPtr& cell, int idx);
  bool Vertical() const { return direction != ScrollDirection::HORIZONTAL; }
  Engine::SceneObject* Template();
  void SetIndex(int idx, bool on);
  // Page under the view's centre, for the page views.
  int CentreIndex() const;

 private:
  std::vector<std::uint8_t> indices_;  // one flag a data item: a cell is on show for it
  bool warnedSize_ = false, warnedTemplate_ = false;
};

class LPageView : public LTableView {
 public:
  std::function<void(int)> onPageChangedHandler;
  int pageIndex() const { return pageIndex_; }
  void onScrolling() override;
  void updateCellAtIndex(int idx) override;

 private:
  int pageIndex_ = 0;
};

class LPickMark : public Engine::Component, public Engine::UI::IPointerDownHandler {
 public:
  Engine::Handle<LTableView> tableView;
  std::string param;
  void OnPointerDown(Engine::UI::PointerEventData&) override {
    if (LTableView* t = tableView.Get()) t->curPickObj = sceneObject();
  }
};

}  // namespace Pax
