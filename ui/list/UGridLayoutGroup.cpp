/*
 * Sizes a grid and places its cells in pages, S (m_StartAxisConstraintCount) cells long on the
 * start axis and Count() lines deep on the other. The two input passes count columns and rows over
 * the whole run of pages and report one size per axis as both minimum and preferred.
 * SetCellsAlongAxis(1) then places the children on both axes, measuring from the first page. Where
 * IsStartAxisCount() is false, the vertical input and the placement go to the engine's grid.
 */
#include "ui/list/UGridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Pax {

using Engine::UI::RectTransform;

namespace {

// ceil(a / b - 0.001) in floats, as a whole count.
int CeilLess(int a, int b) {
  // The 0.001 keeps a whole quotient from rounding up through float error; it also drops a
  // remainder below a thousandth of b. 0 cells give 0.
  return static_cast<int>(std::ceil(static_cast<float>(a) / static_cast<float>(std::max(1, b)) - 0.001f));
}

int CeilDiv(int a, int b) { return (a + std::max(1, b) - 1) / std::max(1, b); }

}  // namespace

void UGridLayoutGroup::setStartAxisConstraintCount(int value) {
  // Clamped before the comparison, so a negative value on a grid without pages changes nothing and
  // marks nothing dirty.
  int v = std::max(0, value);
  if (v == m_StartAxisConstraintCount) return;
  m_StartAxisConstraintCount = v;
  SetDirty();
}

bool UGridLayoutGroup::IsStartAxisCount() const {
  // Pages need a count above 0 and a start axis that runs across the fixed lines; in any other
  // pairing the count is ignored.
  if (m_StartAxisConstraintCount == 0) return false;
  return (constraint == Constraint::FixedRowCount && startAxis == Axis::Horizontal) ||
         (constraint == Constraint::FixedColumnCount && startAxis == Axis::Vertical);
}

// For 11 cells, S 4 and 2 lines across: one full page, 3 cells left, so 4 + 3 = 7. With 13 cells
// the 5 left over fill a whole line, which gives 8.
int UGridLayoutGroup::PageLines(int n, int across) const {
  int S = std::max(1, m_StartAxisConstraintCount);
  int P = std::max(1, across);
  int pages = (n / S) / P;
  int rest = n - pages * S * P;
  return rest < S ? rest + pages * S : (pages + 1) * S;
}

void UGridLayoutGroup::CalculateLayoutInputHorizontal() {
  GridLayoutGroup::CalculateLayoutInputHorizontal();
  if (constraint == Constraint::Flexible) return;
  int n = static_cast<int>(rectChildren().size());
  int S = std::max(1, m_StartAxisConstraintCount);
  int columns;
  if (constraint == Constraint::FixedColumnCount) {
    // Cells run down first, S to a column, so few cells may not reach every fixed column.
    columns = IsStartAxisCount() ? std::min(Count(), CeilLess(n, S)) : Count();
  } else {
    columns = IsStartAxisCount() ? PageLines(n, Count()) : CeilLess(n, Count());
  }
  float space = padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
  SetLayoutInputForAxis(space, space, -1, 0);
}

void UGridLayoutGroup::CalculateLayoutInputVertical() {
  if (!IsStartAxisCount()) {
    GridLayoutGroup::CalculateLayoutInputVertical();
    return;
  }
  int n = static_cast<int>(rectChildren().size());
  int S = std::max(1, m_StartAxisConstraintCount);
  int rows = constraint == Constraint::FixedColumnCount ? PageLines(n, Count()) : std::min(CeilLess(n, S), Count());
  float space = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void UGridLayoutGroup::SetCellsAlongAxis(int axis) {
  // Sizes (axis 0) are the engine grid's; so is everything without pages.
  if (axis == 0) {
    GridLayoutGroup::SetLayoutHorizontal();
    return;
  }
  if (!IsStartAxisCount()) {
    GridLayoutGroup::SetLayoutVertical();
    return;
  }
  const auto& children = rectChildren();
  int n = static_cast<int>(children.size());
  // Below here n is at least 1, which std::clamp needs: its upper bound must not be under 1.
  if (n == 0) return;
  int S = m_StartAxisConstraintCount;
  int X = 1, Y = 1;
  if (constraint == Constraint::FixedColumnCount) {
    X = Count();
    if (S != 0 && startAxis == Axis::Vertical) X = std::min(X, CeilDiv(n, S));
    Y = n <= X ? 1 : (IsStartAxisCount() ? S : CeilDiv(n, X));
  } else {
    Y = Count();
    if (S != 0 && startAxis == Axis::Horizontal) Y = std::min(Y, CeilDiv(n, S));
    X = n <= Y ? 1 : (IsStartAxisCount() ? S : CeilDiv(n, Y));
  }
  X = std::max(1, X);
  Y = std::max(1, Y);
  bool horizontalStart = startAxis == Axis::Horizontal;
  int perLine = horizontalStart ? X : Y;
  int actualX, actualY;
  if (horizontalStart) {
    actualX = std::clamp(X, 1, n);
    actualY = std::clamp(Y, 1, CeilDiv(n, perLine));
  } else {
    actualY = std::clamp(Y, 1, n);
    actualX = std::clamp(X, 1, CeilDiv(n, perLine));
  }
  int stride = S >= 1 ? perLine : 0;
  // The size of the first page alone, so the alignment offsets place that page and later ones run
  // on beyond it.
  Engine::UI::Vector2 required{
      static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
      static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
  Engine::UI::Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  for (int i = 0; i < n; ++i) {
    int line = i / perLine, place = i % perLine;
    int column, row;
    if (horizontalStart) {
      int page = line / actualY;
      column = place + page * stride;
      row = stride != 0 ? line - page * actualY : line;
    } else {
      int page = line / actualX;
      row = place + page * stride;
      column = stride != 0 ? line - page * actualX : line;
    }
    // Mirrored within the first page: at 2 columns a page, column 2 becomes 2 - 1 - 2 = -1, left
    // of the start.
    if (cornerX == 1) column = actualX - 1 - column;
    if (cornerY == 1) row = actualY - 1 - row;
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                      cellSize.x);
    SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row),
                      cellSize.y);
  }
}

}  // namespace Pax
