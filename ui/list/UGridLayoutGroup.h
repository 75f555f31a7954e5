#pragma once
// The engine's grid with a page mode: with startAxisConstraintCount S above 0, a fixed row count
// R and a horizontal start axis, the cells are laid out in pages of S columns x R rows, filled row
// by row, the pages following to the right; with a fixed column count C and a vertical start
// axis, pages of C columns x S rows, filled column by column, follow downwards. S 0 is the
// engine's grid. Counts of 0 are taken as 1, so no count divides by zero.
#include "engine/ui/LayoutGroup.h"

namespace Pax {

class UGridLayoutGroup : public Engine::UI::GridLayoutGroup {
 public:
  int startAxisConstraintCount() const { return m_StartAxisConstraintCount; }
  void setStartAxisConstraintCount(int value);
  bool IsStartAxisCount() const;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
  // Lines across pages: full pages give S each, the last as many as it has cells, at most S.
  int PageLines(int n, int across) const;
  int m_StartAxisConstraintCount = 0;
};

}  // namespace Pax
