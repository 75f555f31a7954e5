// The paged grid: cells in pages of S lines along the start axis; without pages, the engine's grid.
#include <utility>
#include <vector>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/tests/UITest.h"
#include "ui/list/UGridLayoutGroup.h"

namespace UITests {
namespace {

using Cell = std::pair<int, int>;  // column, row

class PagedGridTest : public UITest {
 protected:
  template <class Grid>
  Grid& Make(int children) {
    box_ = &Ui("Grid", nullptr, {}, {400, 400});
    auto& grid = box_->AddComponent<Grid>();
    grid.cellSize = {10, 10};
    for (int i = 0; i < children; ++i) Ui("C", box_);
    return grid;
  }
  // Each child's column and row, from its placement against the grid's upper-left corner.
  std::vector<Cell> Cells() {
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(*box_));
    std::vector<Cell> cells;
    for (int i = 0; i < box_->ChildCount(); ++i) {
      Vector2 p = RectOf(box_->Child(i)).AnchoredPosition();
      cells.push_back({static_cast<int>((p.x - 5) / 10), static_cast<int>((-p.y - 5) / 10)});
    }
    return cells;
  }
  Engine::SceneObject* box_ = nullptr;
};

TEST_F(PagedGridTest, RowsOfPagesSideBySide) {
  auto& grid = Make<Pax::UGridLayoutGroup>(11);
  grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 2;
  grid.setStartAxisConstraintCount(4);
  ASSERT_TRUE(grid.IsStartAxisCount());
  std::vector<Cell> cells = Cells();
  std::vector<Cell> expected = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 0}, {6, 0}};
  EXPECT_EQ(cells, expected);
  EXPECT_FLOAT_EQ(grid.preferredWidth(), 70);
  // Full pages give 4 columns each, the last as many as it has cells.
  for (auto [children, columns] : {std::pair{16, 8}, std::pair{17, 9}}) {
    while (box_->ChildCount() < children) Ui("C", box_);
    Cells();
    EXPECT_FLOAT_EQ(grid.preferredWidth(), static_cast<float>(columns * 10)) << children;
  }
}

TEST_F(PagedGridTest, WithoutPagesItIsTheEnginesGrid) {
  for (auto corner : {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Corner::LowerRight}) {
    auto& plain = Make<GridLayoutGroup>(7);
    plain.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    plain.constraintCount = 3;
    plain.startCorner = corner;
    std::vector<Cell> theirs = Cells();
    auto& paged = Make<Pax::UGridLayoutGroup>(7);
    paged.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    paged.constraintCount = 3;
    paged.startCorner = corner;
    paged.setStartAxisConstraintCount(-3);
    EXPECT_EQ(paged.startAxisConstraintCount(), 0);
    EXPECT_EQ(Cells(), theirs);
  }
}

TEST_F(PagedGridTest, UpperRightStartMirrorsColumnsAgainstThePage) {
  auto& grid = Make<Pax::UGridLayoutGroup>(6);
  grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 1;
  grid.setStartAxisConstraintCount(2);
  grid.startCorner = GridLayoutGroup::Corner::UpperRight;
  std::vector<Cell> cells = Cells();
  // Pages of 2 x 1; the columns mirrored against the first page: later pages fall to its left.
  std::vector<int> columns;
  for (const Cell& c : cells) columns.push_back(c.first);
  EXPECT_EQ(columns[0], 1);
  EXPECT_EQ(columns[1], 0);
  EXPECT_LT(columns[2], 0);
}

TEST_F(PagedGridTest, ColumnsOfPagesDownwards) {
  auto& grid = Make<Pax::UGridLayoutGroup>(7);
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  grid.startAxis = GridLayoutGroup::Axis::Vertical;
  grid.setStartAxisConstraintCount(3);
  std::vector<Cell> expected = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 3}};
  EXPECT_EQ(Cells(), expected);
  EXPECT_FLOAT_EQ(grid.preferredHeight(), 40);  // 3 + 1 rows
}

}  // namespace
}  // namespace UITests
