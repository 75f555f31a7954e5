/*
 * Computes the sizes that layout groups ask for and places their children in a row, a column or a
 * grid; a fitter sizes an object to its own content. The horizontal input pass comes first,
 * because it gathers the child list that the later steps use. Totals for an axis must be computed
 * before children are set along it, and a grid's vertical input also needs the final width.
 * Padding is part of the totals, and positions run from the left and top edges inwards.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = Finite(value); }
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0; }
int CeilDiv(int a, int b) { return a / b + (a % b != 0 ? 1 : 0); }  // a >= 0, b >= 1
// How many steps of `step` fit in `space` (at least 1); INT_MAX when the step is not positive.
int Fit(float space, float step) {
  // The negation sends a NaN step here as well.
  if (!(step > 0)) return INT_MAX;
  double n = std::floor(static_cast<double>(space) / step);
  if (!(n >= 1)) return 1;
  // Compared as a double before the cast, since converting a value beyond the range of int is
  // undefined.
  return n >= INT_MAX ? INT_MAX : static_cast<int>(n);
}

}  // namespace

void LayoutGroup::SetDirty() {
  if (sceneObject().Doomed()) return;  // going away: nothing to lay out
  if (RectTransform* rt = RectTransform::Of(sceneObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Refills the list of children that take part, leaving out inactive and ignoring ones. The list
// holds plain pointers, so a change of children needs a new pass before it is used again.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  children_.clear();
  SceneObject& o = sceneObject();
  for (int i = 0; i < o.ChildCount(); ++i) {
    SceneObject& child = o.Child(i);
    RectTransform* rt = RectTransform::Of(child);
    if (rt && !LayoutUtility::IgnoresLayout(child)) children_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = Finite(min);
  totalPreferred_[axis] = Finite(preferred);
  totalFlexible_[axis] = Finite(flexible);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // The enum value counts row by row, three to a row: 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3
  // = 1, so 0.5 down.
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  float available = Axis(rect().Size(), axis);
  // With 200 available, padding of 10 on each side and 100 of content, 80 is left over; centred,
  // the content starts at 10 + 40 = 50. The surplus may be negative, and centred content then
  // sticks out on both sides.
  float surplus = available - required;
  return Finite((axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis));
}

// Anchored to the parent's left (x) or top (y) edge, `pos` in from it.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  Vector2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
  float edge = axis == 0 ? 0.0f : 1.0f;
  SetAxis(anchorMin, axis, edge);
  SetAxis(anchorMax, axis, edge);
  child.SetAnchors(anchorMin, anchorMax);
  Vector2 sizeDelta = child.SizeDelta();
  // With both anchors on one edge, the size delta is the size itself.
  SetAxis(sizeDelta, axis, size);
  child.SetSizeDelta(sizeDelta);
  Vector2 anchored = child.AnchoredPosition();
  float pivot = Axis(child.Pivot(), axis);
  // The anchored position is that of the pivot, and y grows upwards. For pos 10 and size 100, a
  // pivot of 0.5 gives x = 60, and a vertical pivot of 0.25 gives y = -10 - 75 = -85.
  SetAxis(anchored, axis, axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot));
  child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, Axis(child.SizeDelta(), axis));
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) const {
  if (!control) {
    // A child that sizes itself has equal minimum and preferred sizes, so the group never counts
    // on shrinking it.
    min = preferred = Finite(Axis(child.SizeDelta(), axis));
    flexible = 0;
  } else {
    LayoutUtility::GetSizes(child.sceneObject(), axis, min, preferred, flexible);
  }
  // Without control this widens the child's cell, not the child, which is then aligned inside it.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the stacking direction: axis 0 of a vertical group or axis 1 of
  // a horizontal one. Across, the largest child decides the totals; along, the children add up.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : rectChildren()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds a spacing after each child, one too many. Three children of 50 with spacing 10
  // and padding 20 come to 200, then 190.
  if (!alongOtherAxis && !rectChildren().empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = Axis(rect().Size(), axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  float axisPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  if (alongOtherAxis) {
    float innerSize = size - axisPadding;
    for (RectTransform* child : rectChildren()) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
      // The upper bound is raised to min because std::clamp needs ordered bounds. With 180 inside,
      // min 40 and preferred 100 the child gets 100, or 180 if flexible; with only 30 inside it
      // keeps 40 and overflows.
      float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
      float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float offsetInCell = (required - Axis(child->SizeDelta(), axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
  float totalMin = axis == 0 ? minWidth() : minHeight();
  float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
  float flexibleMultiplier = 0;
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0) {
      // The total already holds the padding and GetStartOffset adds it again, so it is taken off
      // here.
      pos = GetStartOffset(axis, totalPreferred - axisPadding);
    } else {
      // Space per unit of flexibility: 100 spare over flexible sizes 1 and 3 gives 25 a unit, so
      // the children grow by 25 and 75.
      flexibleMultiplier = surplus / totalFlexible;
    }
  }
  float minMaxLerp = 0;
  // How far the group is from minimum to preferred; the test avoids dividing by zero. Totals of
  // 100 and 200 in a size of 150 give 0.5, so a child with min 20 and preferred 60 gets 40. Below
  // the minimum it stays 0 and the children overflow.
  if (totalMin != totalPreferred) minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  for (RectTransform* child : rectChildren()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - Axis(child->SizeDelta(), axis)) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the cell, not by the child's own size, which may differ when the group does not
    // control it.
    pos += childSize + spacing;
  }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren().size());
  int minColumns = 1, preferredColumns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = Count();
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, Count());
  } else {
    // Aims at a square: 10 children prefer 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  }
  float step = cellSize.x + spacing.x;
  SetLayoutInputForAxis(padding.horizontal() + step * static_cast<float>(minColumns) - spacing.x,
                        padding.horizontal() + step * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren().size());
  int minRows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilDiv(count, Count());
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = Count();
  } else {
    float width = rect().Size().x;
    // The last column needs no spacing after it, so one spacing is added to the room: 320 wide
    // with cells of 100 and spacing 10 is 330 / 110 = 3. The small extra keeps rounding from
    // losing a column that fits exactly.
    int perRow = Fit(width - padding.horizontal() + spacing.x + 0.001f, cellSize.x + spacing.x);
    minRows = CeilDiv(count, perRow);
  }
  float space = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  if (axis == 0) {
    for (RectTransform* child : children) {
      // This pass only fixes the sizes; the zero position is replaced in the vertical pass, when
      // both width and height of the group are known.
      SetChildAlongAxis(*child, 0, 0, cellSize.x);
      SetChildAlongAxis(*child, 1, 0, cellSize.y);
    }
    return;
  }
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  Vector2 size = rect().Size();
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = Count();
    if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = Count();
    if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
  } else {
    cellCountX = Fit(size.x - padding.horizontal() + spacing.x + 0.001f, cellSize.x + spacing.x);
    cellCountY = Fit(size.y - padding.vertical() + spacing.y + 0.001f, cellSize.y + spacing.y);
  }
  // Bit 0 of the corner mirrors columns and bit 1 mirrors rows, so the value 3 fills from the
  // lower right.
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int perMain, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perMain = cellCountX;
    // Fit may return INT_MAX, so the count is held to the cells in use. Alignment then works on
    // those: 2 children where 5 would fit are centred as a block of 2.
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, CeilDiv(count, perMain));
  } else {
    perMain = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, CeilDiv(count, perMain));
  }
  Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                   static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    // With 3 to a row, child 4 lands in column 1 of row 1; filling by columns swaps the two
    // results.
    int x = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
    int y = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

void ContentSizeFitter::OnEnable() {
  if (RectTransform* rt = RectTransform::Of(sceneObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Reads sizes from the object's own components, so their layout input for this axis must be up to
// date before the call.
void ContentSizeFitter::Fit(int axis, FitMode mode) {
  if (mode == FitMode::Unconstrained) return;
  const SceneObject& o = sceneObject();
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(o, axis) : LayoutUtility::GetPreferredSize(o, axis);
  RectOf(sceneObject()).SetSizeWithCurrentAnchors(axis, NonNegative(size));
}

}  // namespace Engine::UI
