/*
 * Keeps live objects for just the lines near the viewport and recycles them through a pool as the
 * content moves. Dragging, the wheel, scrollbars and the scroll routine all move the content and
 * then call UpdateBounds(true), which adds or removes lines at both ends. The children of the
 * content stand for the data indexes from itemTypeStart up to, but not including, itemTypeEnd, in
 * order. When lines change at the end from which the content is laid out, ShiftContent compensates
 * so that the visible items stay put. OnLateFrame runs the inertia and reports changes against the
 * values saved by RecordPrevious.
 */
#include "ui/list/RecyclerRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollMath.h"

namespace Pax {

using Engine::SceneObject;
using Engine::Vector3;
using Engine::UI::RectTransform;

namespace {

// Returns a reference so that callers can assign to the chosen axis; axis 0 is x and any other
// value is y.
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A part-filled line counts as a whole one: 7 items at 3 per line make 3 lines, and 0 items make
// 0.
int CeilLines(int items, int perLine) {
  return static_cast<int>(std::ceil(static_cast<float>(items) / static_cast<float>(std::max(1, perLine))));
}

// Shortens the six decimals of to_string: "2.500000" becomes "2.5" and "3.000000" becomes "3". The
// decimal point stops the stripping, so "100.000000" keeps the zeros of its whole part.
std::string Number(float v) {
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

RecyclerRect::RecyclerRect() : dataSource(std::make_shared<RecyclerSendIndexSource>()) {}

// Copies the settings but gives the copy its own data source, so callbacks added to one list do
// not reach the other. The item range, velocity and cached values are not taken over either.
RecyclerRect::RecyclerRect(const RecyclerRect& o)
    : Component(o),
      totalCount(o.totalCount),
      dataSource(std::make_shared<RecyclerSendIndexSource>()),
      reverseDirection(o.reverseDirection),
      rubberScale(o.rubberScale),
      directionSign(o.directionSign),
      thresholdScale(o.thresholdScale),
      content(o.content),
      m_Viewport(o.m_Viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity),
      horizontalScrollbarVisibility(o.horizontalScrollbarVisibility),
      verticalScrollbarVisibility(o.verticalScrollbarVisibility),
      horizontalScrollbarSpacing(o.horizontalScrollbarSpacing),
      verticalScrollbarSpacing(o.verticalScrollbarSpacing),
      hBar_(o.hBar_),
      vBar_(o.vBar_),
      flexibleWidth_(o.flexibleWidth_) {
  // Just the prefab list is taken over; the copy sets up its own pool in EnsurePool.
  prefabSource.prefabs = o.prefabSource.prefabs;
}

// Without an assigned viewport the list's own rectangle serves as the view.
RectTransform& RecyclerRect::viewport() const {
  RectTransform* v = m_Viewport.Get();
  return v ? *v : Engine::UI::RectOf(sceneObject());
}

// Converts the world corners into the viewport's local space and takes the box around them, so the
// result can be compared directly with viewport().GetRect(). The extremes start inverted so that
// the first corner replaces them.
Rect RecyclerRect::BoxInView(const RectTransform& rect) const {
  RectTransform& view = viewport();
  Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 max{-min.x, -min.y};
  for (Vector3 corner : rect.WorldCorners()) {
    Vector2 p(view.InverseTransformPoint(corner));
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void RecyclerRect::OnCreate() { EnsurePool(); }

// Can be called repeatedly: it returns once the pool is ready or while there is no content. The
// refill methods call it too, so a list whose content was assigned after OnCreate still gets its
// pool.
void RecyclerRect::EnsurePool() {
  if (prefabSource.Ready() || !content) return;
  prefabSource.Init(*this);
  // The horizontal variant lays lines out as columns of a fixed row count, the vertical one as rows
  // of a fixed column count; another grid still runs, by its constraint count.
  auto required = ScrollAxis() == 0 ? Engine::UI::GridLayoutGroup::Constraint::FixedRowCount
                                    : Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
  auto* grid = content->sceneObject().GetComponent<Engine::UI::GridLayoutGroup>();
  if (grid && grid->constraint != required) {
    Engine::Log::Error(std::string(ScrollAxis() == 0 ? "[RecyclerHorizontalRect]" : "[RecyclerVerticalRect]") +
                       " the GridLayoutGroup's constraint is not supported");
  }
}

// The bars are set again because OnDisable cancelled their subscriptions, and SetBar subscribes
// only while the list is active and enabled.
void RecyclerRect::OnEnable() {
  if (hBar_) SetHorizontalScrollbar(hBar_.Get());
  if (vBar_) SetVerticalScrollbar(vBar_.Get());
  Engine::UI::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
}

void RecyclerRect::OnDisable() {
  hBarSub_.Cancel();
  vBarSub_.Cancel();
  // Speed and drag state are dropped so that the list does not resume an old glide or drag when it
  // is enabled again.
  velocity_ = {};
  dragging_ = false;
  drivingViewport_ = false;  // the viewport keeps its values and is free again
  hasRebuiltLayout_ = false;
  if (sceneObject().Doomed()) return;  // going away: no layout to ask for
  Engine::UI::CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
  if (RectTransform* rt = Engine::UI::RectTransform::Of(sceneObject())) {
    Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*rt);
  }
}

// ---- Layout passes ----

void RecyclerRect::SetDirtyCaching() {
  // The list's own rebuild needs it to be active, while the layout mark below is made in either
  // case.
  if (IsActiveAndEnabled()) Engine::UI::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
  if (RectTransform* rt = Engine::UI::RectTransform::Of(sceneObject())) {
    Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(*rt);
  }
}

void RecyclerRect::UpdateCachedData() {
  RectTransform* self = Engine::UI::RectTransform::Of(sceneObject());
  RectTransform* view = m_Viewport.Get();
  // A bar can make the viewport give way only if the viewport is a direct child of this object,
  // since DriveViewport anchors it to the parent's full rectangle.
  bool viewIsChild = self && view && view != self && view->sceneObject().Parent() == &sceneObject();
  hExpand_ = viewIsChild && hBar_ && horizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  vExpand_ = viewIsChild && vBar_ && verticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  auto* hRect = hBar_ ? Engine::UI::RectTransform::Of(hBar_->sceneObject()) : nullptr;
  auto* vRect = vBar_ ? Engine::UI::RectTransform::Of(vBar_->sceneObject()) : nullptr;
  hBarHeight_ = hRect ? hRect->GetRect().height : 0;
  vBarWidth_ = vRect ? vRect->GetRect().width : 0;
  if (self) ownSize_ = self->GetRect().Size();
}

void RecyclerRect::Rebuild(Engine::UI::CanvasUpdate stage) {
  // Sizes are cached before layout, because DriveViewport uses them during it; bounds and bars
  // wait until after layout, when the content has its final size. Items are not recycled in either
  // stage.
  if (stage == Engine::UI::CanvasUpdate::Prelayout) {
    UpdateCachedData();
  } else if (stage == Engine::UI::CanvasUpdate::PostLayout) {
    UpdateBounds(false);
    UpdateScrollbars({});
    // Makes the new layout the baseline, so OnLateFrame does not report the layout pass itself as
    // a scroll.
    RecordPrevious();
    hasRebuiltLayout_ = true;
  }
}

void RecyclerRect::SetLayoutHorizontal() {
  UpdateCachedData();
  DriveViewport();
}

void RecyclerRect::SetLayoutVertical() { UpdateBounds(false); }

// A shown bar takes room from the other axis too, so each axis is decided again once the other
// has been: showing a bar only ever makes the other more needed, and two rounds settle both.
bool RecyclerRect::DriveViewport() {
  RectTransform* self = Engine::UI::RectTransform::Of(sceneObject());
  RectTransform* view = m_Viewport.Get();
  if ((!hExpand_ && !vExpand_) || !self || !view) return false;
  drivingViewport_ = true;
  Vector2 full = self->GetRect().Size();
  // The content size is measured before the viewport changes, so both decisions rest on the same
  // figure.
  Vector2 contentSize = content ? BoxInView(*content).Size() : Vector2{};
  float hRoom = hBarHeight_ + horizontalScrollbarSpacing, vRoom = vBarWidth_ + verticalScrollbarSpacing;
  bool h = false, v = false;
  for (int round = 0; round < 2; ++round) {
    // With a 100 x 100 area, content of 110 x 95 and bars taking 10 each, the first round shows
    // just the horizontal bar. The second finds 95 against the remaining 90 and shows the vertical
    // one too.
    v = vExpand_ && contentSize.y - (full.y - (h ? hRoom : 0)) > 0.01f;
    h = hExpand_ && contentSize.x - (full.x - (v ? vRoom : 0)) > 0.01f;
  }
  Vector2 delta{v ? -vRoom : 0, h ? -hRoom : 0};
  Vector2 pivot = view->Pivot();
  // With pivot 0.5 and a width change of -20, the x offset is -10: the right edge moves in by 20
  // and the left edge stays where it was.
  Vector2 anchored{pivot.x * delta.x, -(1 - pivot.y) * delta.y};  // the top-left corner stays
  // Unchanged values end here, which avoids a relayout on each call and tells UpdateScrollbars
  // that its bounds still hold.
  if (view->AnchorMin() == Vector2{0, 0} && view->AnchorMax() == Vector2{1, 1} && view->SizeDelta() == delta &&
      view->AnchoredPosition() == anchored) {
    return false;
  }
  view->SetAnchors({0, 0}, {1, 1});
  view->SetSizeDelta(delta);
  view->SetAnchoredPosition(anchored);
  RelayoutContent();
  return true;
}

// ---- Cached layout values ----

float RecyclerRect::contentSpacing() {
  // A negative value means that the spacing has yet to be worked out; from 0 up it is used as it
  // stands.
  if (spacingCache_ >= 0) return spacingCache_;
  spacingCache_ = 0;
  RectTransform* c = content.Get();
  if (!c) return spacingCache_;
  SceneObject& o = c->sceneObject();
  if (auto* line = o.GetComponent<Engine::UI::HorizontalOrVerticalLayoutGroup>()) spacingCache_ = line->spacing;
  if (auto* grid = o.GetComponent<Engine::UI::GridLayoutGroup>()) {
    grid_ = *grid;
    // The absolute value removes any sign that GetDimension attaches for the scroll direction,
    // because the spacing is added to item sizes.
    spacingCache_ = std::fabs(GetDimension(grid->spacing));
  }
  return spacingCache_;
}

int RecyclerRect::contentConstraintCount() {
  // The result is 1 or more on each path, which the line counts and the remainder operations in
  // the item methods depend on.
  if (constraintCache_ >= 1) return constraintCache_;
  constraintCache_ = 1;
  RectTransform* c = content.Get();
  if (!c) return constraintCache_;
  if (auto* grid = c->sceneObject().GetComponent<Engine::UI::GridLayoutGroup>()) {
    if (grid->constraint == Engine::UI::GridLayoutGroup::Constraint::Flexible) {
      Engine::Log::Warning("[RecyclerRect] Flexible not supported yet");
    }
    // A constraint count below 1 would make empty lines: one item a line then.
    constraintCache_ = std::max(1, grid->constraintCount);
  }
  return constraintCache_;
}

int RecyclerRect::StartLine() { return CeilLines(itemTypeStart, contentConstraintCount()); }
int RecyclerRect::CurrentLines() { return CeilLines(itemTypeEnd - itemTypeStart, contentConstraintCount()); }
int RecyclerRect::TotalLines() { return CeilLines(totalCount, contentConstraintCount()); }

namespace {

// Whether an item is measured by layout: it has a layout element other than a list (a list answers
// no sizes, so an item that is itself a list is measured by its rect).
bool SizedByLayout(const SceneObject& item) {
  bool found = false;
  item.ForEachComponent([&](const Engine::Component& c) {
    found = found || (dynamic_cast<const Engine::UI::ILayoutElement*>(&c) && !dynamic_cast<const RecyclerRect*>(&c));
  });
  return found;
}

}  // namespace

// Includes the spacing, so the result is the distance from one line to the next and can be used
// directly as a shift. In a grid the cell width applies to each item, so the item itself is not
// measured.
float RecyclerHorizontalRect::GetSize(SceneObject& item) {
  float size = 0;
  if (auto* grid = content ? content->sceneObject().GetComponent<Engine::UI::GridLayoutGroup>() : nullptr) {
    size = grid->cellSize.x;
  } else if (SizedByLayout(item)) {
    size = Engine::UI::LayoutUtility::GetPreferredSize(item, 0);
  } else {
    size = Engine::UI::RectOf(item).Size().x;
  }
  return contentSpacing() + size;
}

// The same measure along y: grid cell height first, then the preferred height from layout, then
// the height of the item's rectangle.
float RecyclerVerticalRect::GetSize(SceneObject& item) {
  float size = 0;
  if (auto* grid = content ? content->sceneObject().GetComponent<Engine::UI::GridLayoutGroup>() : nullptr) {
    size = grid->cellSize.y;
  } else if (SizedByLayout(item)) {
    size = Engine::UI::LayoutUtility::GetPreferredSize(item, 1);
  } else {
    size = Engine::UI::RectOf(item).Size().y;
  }
  return contentSpacing() + size;
}

// ---- Lines ----

SceneObject* RecyclerRect::InstantiateNextItem(int index) {
  SceneObject* item = prefabSource.GetObject(0);
  // A null result is passed up; the callers stop their line there and leave the index range
  // matching the real children.
  if (!item) return nullptr;
  // The item is placed and activated before it gets its data, so code run by the data source finds
  // it active under the content.
  item->SetParent(&content->sceneObject(), false);
  item->SetActive(true);
  if (dataSource) dataSource->ProvideData(*item, index);
  return item;
}

// Moves the content along with both remembered positions, so a recycling shift looks like neither
// speed nor drag. With the content at 300 and the previous position at 290, a shift of -100 gives
// 200 and 190, and the difference is still 10.
void RecyclerRect::ShiftContent(Vector2 by) {
  RectTransform& c = *content;
  c.SetAnchoredPosition(c.AnchoredPosition() + by);
  prevPosition_ = prevPosition_ + by;
  contentStartPosition_ = contentStartPosition_ + by;
}

float RecyclerRect::NewItemAtEnd() {
  if (!content || (Limited() && itemTypeEnd >= totalCount)) return 0;
  int count = contentConstraintCount();
  int children = content->sceneObject().ChildCount();
  // Completes a part-filled last line before starting a new one: 7 children at 3 per line leave 2
  // places, while 6 children leave a full line of 3.
  int places = count - children % count;
  float size = 0;
  for (int i = 0; i < places; ++i) {
    SceneObject* item = InstantiateNextItem(itemTypeEnd);
    if (!item) break;
    // A line is as long as its longest item, so the largest size counts.
    size = std::max(size, GetSize(*item));
    ++itemTypeEnd;
    if (Limited() && itemTypeEnd >= totalCount) break;
  }
  // The margin grows to suit the longest line seen and is not reduced here: a line of 100 with a
  // scale of 1.5 raises it to at least 150.
  threshold = std::max(threshold, size * thresholdScale);
  // In a reversed list, lines added at the end push the existing ones, so the content is moved
  // back by the same length. In a normal list this happens at the start instead.
  if (reverseDirection && size > 0) ShiftContent(GetVector(-size));
  return size;
}

float RecyclerRect::NewItemAtStart() {
  int count = contentConstraintCount();
  // A limited list adds a whole line at the start or none: with 3 per line and itemTypeStart at 2
  // nothing is added, since the index would fall below 0.
  if (!content || (Limited() && itemTypeStart - count < 0)) return 0;
  float size = 0;
  for (int i = 0; i < count; ++i) {
    --itemTypeStart;
    SceneObject* item = InstantiateNextItem(itemTypeStart);
    if (!item) {
      // Takes back the decrement, because no child was made for this index.
      ++itemTypeStart;
      break;
    }
    // Indexes are taken downwards and each item is put in front, so child k keeps standing for
    // index itemTypeStart + k. ScrollRoutine finds its target item by that rule.
    item->SetAsFirstSibling();
    size = std::max(size, GetSize(*item));
  }
  threshold = std::max(threshold, size * thresholdScale);
  if (!reverseDirection && size > 0) ShiftContent(GetVector(size));
  return size;
}

float RecyclerRect::DeleteItemAtEnd() {
  int count = contentConstraintCount();
  if (!content) return 0;
  // While Moving() holds, a limited list showing its first line keeps its end lines.
  if (Moving() && Limited() && itemTypeStart < count) return 0;
  SceneObject& c = content->sceneObject();
  if (c.ChildCount() == 0) return 0;
  float size = 0;
  for (int i = 0; i < count; ++i) {
    SceneObject& last = c.Child(c.ChildCount() - 1);
    size = std::max(size, GetSize(last));
    prefabSource.ReturnObject(last);
    --itemTypeEnd;
    // Stops at a line boundary, so a short last line goes by itself: with 3 per line and
    // itemTypeEnd at 7, one item is removed and the end becomes 6. The next call removes three.
    if (itemTypeEnd % count == 0 || c.ChildCount() == 0) break;
  }
  if (reverseDirection && size > 0) ShiftContent(GetVector(size));
  return size;
}

float RecyclerRect::DeleteItemAtStart() {
  int count = contentConstraintCount();
  if (!content) return 0;
  // The counterpart of the test in DeleteItemAtEnd: while Moving() holds, lines at the start stay
  // once the last items are loaded.
  if (Moving() && Limited() && itemTypeEnd >= totalCount - 1) return 0;
  SceneObject& c = content->sceneObject();
  if (c.ChildCount() == 0) return 0;
  float size = 0;
  for (int i = 0; i < count; ++i) {
    SceneObject& first = c.Child(0);
    size = std::max(size, GetSize(first));
    prefabSource.ReturnObject(first);
    ++itemTypeStart;
    if (c.ChildCount() == 0) break;
  }
  // Removing lines from the start of a normal list pulls the rest towards it, so the content is
  // shifted to keep them in place.
  if (!reverseDirection && size > 0) ShiftContent(GetVector(-size));
  return size;
}

// One side of the recycling pass, in coordinates that grow outwards from the content on that
// side: lines are added while the view's edge plus the threshold passes the content's edge, and
// removed while the view's edge falls more than twice the threshold short of it, so a line does not
// flicker at the edge. Each loop counts in what it already added or removed.
bool RecyclerRect::RecycleSide(float view, float box, bool atEnd) {
  // Held fixed for the whole pass, although adding a line may raise the threshold member
  // meanwhile.
  float t = threshold;
  bool changed = false;
  float done = 0, size = 0;
  // With threshold 50 and the view's edge at 400, a content edge at 420 gets a line, since 450 is
  // past it. After a line of 100 the edge counts as 520 and the loop ends.
  if (view + t > box) {
    do {
      size = atEnd ? NewItemAtEnd() : NewItemAtStart();
      done += size;
      changed |= size > 0;
    } while (size > 0 && view + t > box + done);
  } else if (view + t < box - t) {
    // With the same figures a content edge at 520 loses a line, since 450 is below 470, while one
    // at 500 is left alone. A size of 0 means that nothing could be removed and ends the loop.
    do {
      size = atEnd ? DeleteItemAtEnd() : DeleteItemAtStart();
      done += size;
      changed |= size > 0;
    } while (size > 0 && view + t < box - t - done);
  }
  return changed;
}

bool RecyclerHorizontalRect::UpdateItems(const Rect& view, const Rect& box) {
  // Both sides run before the results are combined; calling them inside the || would skip the
  // start side whenever the end side changed.
  bool end = RecycleSide(view.Max().x, box.Max().x, true);
  // The left edges are negated so that larger values lie further out, as RecycleSide expects.
  bool start =
      RecycleSide(-view.Min().x, -box.Min().x, false);
  return end || start;
}

bool RecyclerVerticalRect::UpdateItems(const Rect& view, const Rect& box) {
  // The end of a vertical list is at the bottom, so here the lower edges are negated and the upper
  // ones are used as they are.
  bool end = RecycleSide(-view.Min().y, -box.Min().y, true);
  bool start = RecycleSide(view.Max().y, box.Max().y, false);
  return end || start;
}

// ---- Bounds ----

void RecyclerRect::RelayoutContent() {
  RectTransform* c = content.Get();
  if (!c) return;
  if (c->sceneObject().GetComponent<Engine::UI::ILayoutController>()) {
    // The layout is forced at once because callers measure the content straight afterwards.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
  }
}

void RecyclerRect::UpdateBounds(bool updateItems) {
  // With updateItems false this just measures; with true it may also add or return items, so child
  // references taken earlier may no longer fit.
  viewBounds_ = viewport().GetRect();
  RectTransform* c = content.Get();
  if (!c) {
    contentBounds_ = {};
    return;
  }
  contentBounds_ = BoxInView(*c);
  if (updateItems && prefabSource.Ready() && UpdateItems(viewBounds_, contentBounds_)) {
    RelayoutContent();
    // Recycling changed the children, so the first measurement is out of date.
    contentBounds_ = BoxInView(*c);
  }
  Vector2 pivot = c->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // Content smaller than the view is treated as filling it, so that it does not count as
    // scrolled past an edge. With a view of 400, content of 300 and a pivot at the top, the lower
    // edge drops by 100 and the top stays.
    float excess = AxisOf(viewBounds_.Size(), axis) - AxisOf(contentBounds_.Size(), axis);
    if (excess > 0) {
      // Widened about the pivot, which stays where it is.
      float min = AxisOf(contentBounds_.Min(), axis) - excess * AxisOf(pivot, axis);
      if (axis == 0) {
        contentBounds_.x = min;
        contentBounds_.width = viewBounds_.width;
      } else {
        contentBounds_.y = min;
        contentBounds_.height = viewBounds_.height;
      }
    }
  }
}

// Gives the correction that brings the content back to the view's edge after a move by delta, or
// zero if it still covers the view. With the view from 0 to 400 and content from 0 to 900, a move
// of +30 gives -30. UpdateBounds has made the content at least as large as the view, so one edge
// at most is short.
Vector2 RecyclerRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const Rect& view = viewBounds_;
  const Rect& box = contentBounds_;
  if (ScrollAxis() == 0) {
    if (box.Min().x + delta.x > view.Min().x) {
      offset.x = view.Min().x - (box.Min().x + delta.x);
    } else if (box.Max().x + delta.x < view.Max().x) {
      offset.x = view.Max().x - (box.Max().x + delta.x);
    }
  } else {
    if (box.Max().y + delta.y < view.Max().y) {
      offset.y = view.Max().y - (box.Max().y + delta.y);
    } else if (box.Min().y + delta.y > view.Min().y) {
      offset.y = view.Min().y - (box.Min().y + delta.y);
    }
  }
  return offset;
}

void RecyclerRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 now = c->AnchoredPosition();
  // An axis that may not scroll keeps its present value, whatever the caller asked for.
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  // Recycling follows an actual move; an unchanged position costs no bounds update.
  if (position != now) {
    c->SetAnchoredPosition(position);
    UpdateBounds(true);
  }
}

// Saves the baseline that OnLateFrame uses to detect a change and to work out the drag speed.
void RecyclerRect::RecordPrevious() {
  if (RectTransform* c = content.Get()) prevPosition_ = c->AnchoredPosition();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

// ---- Filling ----

void RecyclerRect::StopRoutines() {
  StopRoutine(scrollRoutine_);
  StopRoutine(revealRoutine_);
  scrollRoutine_ = {};
  revealRoutine_ = {};
}

void RecyclerRect::ReturnAllItems() {
  if (!content) return;
  SceneObject& c = content->sceneObject();
  // Runs from the last child to the first, because returning a child takes it out of the content
  // and would shift the indexes still to be visited.
  for (int i = c.ChildCount() - 1; i >= 0; --i) prefabSource.ReturnObject(c.Child(i));
}

void RecyclerRect::RefillCells(bool isTickRefresh, int offset) {
  EnsurePool();
  if (!prefabSource.Ready() || !content) return;
  StopMovement();
  // Start and end meet at the first index, leaving an empty range for the loop to grow. Reversed
  // with 20 items and offset 4, both are 16 and filling goes downwards from item 15.
  itemTypeStart = itemTypeEnd = reverseDirection ? totalCount - offset : offset;
  int count = contentConstraintCount();
  if (Limited() && itemTypeStart % count != 0) {
    Engine::Log::Warning("Grid will become strange since we can't fill items in the first line");
  }
  ReturnAllItems();
  float sizeToFill = AxisOf(viewport().GetRect().Size(), ScrollAxis());
  float filled = 0;
  while (sizeToFill > filled) {
    float size = reverseDirection ? NewItemAtStart() : NewItemAtEnd();
    if (size <= 0) break;
    if (content->sceneObject().ChildCount() >= totalCount) {
      filled += size;
      break;
    }
    // The margin is added once, after the first line, because that line may have just raised the
    // threshold. A view of 300 with lines of 100 and a threshold of 150 becomes 450, which takes 5
    // lines.
    if (filled <= 1e-8f) sizeToFill += threshold;
    filled += size;
  }
  Vector2 p = content->AnchoredPosition();
  // Only the scroll axis returns to 0; the position across it is kept.
  AxisOf(p, ScrollAxis()) = 0;
  content->SetAnchoredPosition(p);
  RelayoutContent();
  // Earlier routines are stopped before a new reveal starts, since they would act on the children
  // just replaced.
  StopRoutines();
  // InitCallback runs here at once, or at the end of TickReveal when the items appear one after
  // another.
  if (isTickRefresh) {
    revealRoutine_ = StartRoutine(TickReveal());
  } else if (dataSource && dataSource->InitCallback) {
    dataSource->InitCallback();
  }
}

void RecyclerRect::RefillCellsFromEnd(int offset) {
  EnsurePool();
  if (!prefabSource.Ready() || !content) return;
  StopMovement();
  // Filling runs backwards from the last items: with 20 items and offset 0 the range starts empty
  // at 20, and item 19 is the first one made.
  itemTypeStart = itemTypeEnd = reverseDirection ? offset : totalCount - offset;
  int count = contentConstraintCount();
  if (Limited() && itemTypeStart % count != 0) {
    Engine::Log::Warning("Grid will become strange since we can't fill items in the last line");
  }
  ReturnAllItems();
  float sizeToFill = AxisOf(viewport().GetRect().Size(), ScrollAxis());
  float filled = 0;
  while (sizeToFill > filled) {
    float size = reverseDirection ? NewItemAtEnd() : NewItemAtStart();
    if (size <= 0) break;
    filled += size;
  }
  // The overshoot past the view: lines totalling 450 in a view of 400 give 50, and moving the
  // content by that much lines its far end up with the view's edge.
  float f = std::max(0.0f, filled - sizeToFill);
  if (reverseDirection) f = -f;
  Vector2 p = content->AnchoredPosition();
  if (ScrollAxis() == 1) {
    p.y = f;
  } else {
    p.x = -f;
  }
  content->SetAnchoredPosition(p);
  RelayoutContent();
}

Engine::Routine RecyclerRect::TickReveal() {
  SceneObject& c = content->sceneObject();
  int n = c.ChildCount();
  revealScales_.clear();
  for (int i = 0; i < n; ++i) {
    // Each scale is remembered before it is set to zero, so items with a scale other than 1 get
    // their own back.
    revealScales_.push_back(c.Child(i).LocalScale());
    c.Child(i).SetLocalScale({0, 0, 0});
  }
  for (int i = 0; i < n; ++i) {
    co_await Engine::WaitSeconds(0.02);
    // The content may have lost children during the wait, so the index is checked again before
    // use.
    if (i < c.ChildCount()) c.Child(i).SetLocalScale(revealScales_[static_cast<std::size_t>(i)]);
  }
  if (dataSource && dataSource->InitCallback) dataSource->InitCallback();
}

void RecyclerRect::RefreshCells() {
  if (!IsActive() || !prefabSource.Ready()) return;
  // The range is counted anew from its start while the existing children are given data again in
  // place. With start 4, 5 children and a total of 7, items 4 to 6 are refreshed and 2 children go
  // back to the pool.
  itemTypeEnd = itemTypeStart;
  SceneObject& c = content->sceneObject();
  int i = 0;
  while (i < c.ChildCount()) {
    if (Limited() && itemTypeEnd < totalCount) {
      if (dataSource) dataSource->ProvideData(c.Child(i), itemTypeEnd);
      ++itemTypeEnd;
      ++i;
    } else {
      // The index is not advanced, because the next child moves into this place once the current
      // one has left.
      prefabSource.ReturnObject(c.Child(i));
    }
  }
  RelayoutContent();
}

void RecyclerRect::ClearCells() {
  if (!prefabSource.Ready()) return;
  totalCount = 0;
  // A fresh source of this list's own: what scripts add to it later reaches this list only.
  dataSource = std::make_shared<RecyclerSendIndexSource>();
  ReturnAllItems();
  RelayoutContent();
}

// ---- Scrolling to an item ----

void RecyclerRect::ScrollToCell(int index, float speed, bool isCenter) {
  if (Limited() && (index < 0 || index >= totalCount)) {
    Engine::Log::Warning("invalid index " + std::to_string(index));
    return;
  }
  // Written as a negation so that NaN is rejected along with zero and negative speeds.
  if (!(speed > 0)) {
    Engine::Log::Warning("invalid speed " + Number(speed));
    return;
  }
  if (!content || !IsActiveAndEnabled()) return;
  // A new request replaces a scroll in progress, so two routines do not move the content at once.
  StopRoutines();
  scrollRoutine_ = StartRoutine(ScrollRoutine(index, speed, isCenter));
}

// Moves the content by speed times frame time in each frame until the item reaches the view's
// edge, or its centre if isCenter is set. A drag pauses the routine without ending it.
Engine::Routine RecyclerRect::ScrollRoutine(int index, float speed, bool isCenter) {
  co_await Engine::NextFrame{};
  const int axis = ScrollAxis();
  for (;;) {
    if (dragging_) {
      co_await Engine::NextFrame{};
      continue;
    }
    RectTransform* c = content.Get();
    if (!c) break;
    float dt = static_cast<float>(runtime().time().DeltaTime());
    float step = dt * speed;
    float move = 0;
    bool last = false;
    // An item that is not loaded has no position to measure, so the list travels a full step
    // towards it, and UpdateBounds(true) loads further lines until the item falls within the
    // range.
    if (index < itemTypeStart) {
      move = -step;
    } else if (index >= itemTypeEnd) {
      move = step;
    } else {
      viewBounds_ = viewport().GetRect();
      const Rect& view = viewBounds_;
      SceneObject& co = c->sceneObject();
      Rect item = BoxInView(Engine::UI::RectOf(co.Child(index - itemTypeStart)));
      float edge, centre;
      // Both distances are signed so that a positive value means moving forward through the list,
      // whichever axis or direction is in use.
      if (axis == 0) {
        edge = reverseDirection ? item.Max().x - view.Max().x : item.Min().x - view.Min().x;
        centre = item.Center().x - view.Center().x;
      } else {
        edge = reverseDirection ? view.Min().y - item.Min().y : view.Max().y - item.Max().y;
        centre = view.Center().y - item.Center().y;
      }
      float offset = isCenter ? centre : edge;
      if (Limited()) {
        // When the last item is loaded and already lies inside the view, there is nothing left to
        // scroll forward to, so the routine ends although the target has not reached its edge.
        if (edge > 0 && itemTypeEnd == totalCount && !reverseDirection) {
          Rect end = BoxInView(Engine::UI::RectOf(co.Child(co.ChildCount() - 1)));
          if (axis == 0 ? end.Max().x < view.Max().x : end.Min().y > view.Min().y) break;
        }
        // The same stop at the other end for a reversed list, judged by the first item.
        if (edge < 0 && itemTypeStart == 0 && reverseDirection) {
          Rect first = BoxInView(Engine::UI::RectOf(co.Child(0)));
          if (axis == 0 ? first.Min().x > view.Min().x : first.Max().y < view.Max().y) break;
        }
      }
      // The last step covers just the remaining distance, so the item does not overshoot: at speed
      // 1000 and 0.02 seconds a step is 20, and a remainder of 12 moves by 12.
      if (std::fabs(offset) < step) {
        move = offset;
        last = true;
      } else {
        move = offset > 0 ? step : -step;
      }
    }
    if (move != 0) {
      Vector2 at = c->AnchoredPosition();
      // Backward movement ends once the content is at its starting position; the small tolerance
      // absorbs rounding.
      if (move < 0 && (axis == 1 ? at.y <= 0.00008f : at.x >= -0.00008f)) break;
      ShiftContent(GetVector(move));
      UpdateBounds(true);
    }
    if (last) break;
    co_await Engine::NextFrame{};
  }
  // Any leftover speed is cleared and the baseline is taken again, so OnLateFrame carries on from
  // the place reached.
  StopMovement();
  UpdateBounds(false);
  RecordPrevious();
}

// ---- Normalized positions ----

bool RecyclerRect::LineEstimate(int axis, float& element, float& total) {
  // Only part of the list exists, so its full length is estimated from the average loaded line: 10
  // lines measuring 1000 give 100 each, and 50 lines in total give 5000.
  UpdateBounds(false);
  if (totalCount < 1 || itemTypeEnd <= itemTypeStart || !content) return false;
  int lines = CurrentLines();
  if (lines < 1) return false;
  element = AxisOf(contentBounds_.Size(), axis) / static_cast<float>(lines);
  total = element * static_cast<float>(TotalLines());
  return true;
}

float RecyclerRect::horizontalNormalizedPosition() {
  float element = 0, total = 0;
  if (!LineEstimate(0, element, total)) return 0.5f;
  float offset = contentBounds_.Min().x - element * static_cast<float>(StartLine());
  float view = viewBounds_.width;
  if (total > view) return Engine::UI::Finite((viewBounds_.Min().x - offset) / (total - view));
  // If everything fits there is no range to divide by, so the answer is one end or the other.
  return viewBounds_.Min().x > offset ? 1.0f : 0.0f;
}

float RecyclerRect::verticalNormalizedPosition() {
  float element = 0, total = 0;
  if (!LineEstimate(1, element, total)) return 0.5f;
  // Measured downwards from the top edge, so 0 is the top of the list and 1 the bottom.
  float offset = contentBounds_.Max().y + element * static_cast<float>(StartLine());
  float view = viewBounds_.height;
  if (total > view) return Engine::UI::Finite((offset - viewBounds_.Max().y) / (total - view));
  return offset > viewBounds_.Max().y ? 1.0f : 0.0f;
}

void RecyclerRect::SetNormalizedPosition(float value, int axis) {
  if (!std::isfinite(value)) return;
  // Pending layout is finished first, because the estimate below is built from measured sizes.
  Engine::UI::CanvasUpdateRegistry::ForceUpdateCanvases();
  float element = 0, total = 0;
  if (!LineEstimate(axis, element, total)) return;
  RectTransform& c = *content;
  Vector3 local = c.sceneObject().LocalPosition();
  float now = axis == 0 ? local.x : local.y;
  float target;
  if (axis == 0) {
    float offset = contentBounds_.Min().x - element * static_cast<float>(StartLine());
    target = now + viewBounds_.Min().x - value * (total - viewBounds_.width) - offset;
  } else {
    float offset = contentBounds_.Max().y + element * static_cast<float>(StartLine());
    target = now - (offset - value * (total - viewBounds_.height) - viewBounds_.Max().y);
  }
  if (std::fabs(target - now) > 0.01f) {
    (axis == 0 ? local.x : local.y) = target;
    c.sceneObject().SetLocalPosition(local);
    // Speed from an earlier glide would carry the list away from the requested position.
    AxisOf(velocity_, axis) = 0;
    UpdateBounds(true);
  }
}

// ---- Dragging and the wheel ----

void RecyclerRect::OnInitializePotentialDrag(Engine::UI::PointerEventData& data) {
  // Pressing on a gliding list stops it even if no drag follows.
  if (data.button == Engine::UI::InputButton::Left) velocity_ = {};
}

void RecyclerRect::OnBeginDrag(Engine::UI::PointerEventData& data) {
  if (data.button != Engine::UI::InputButton::Left || !IsActive()) return;
  UpdateBounds(false);
  Engine::UI::Canvas* canvas = Engine::UI::Canvas::NearestCanvas(sceneObject());
  pointerStartLocalCursor_ = {};
  // The cursor and content positions are stored as a pair; OnDrag works out each position from
  // this pair instead of summing small moves.
  viewport().ScreenPointToLocalPoint(data.position, canvas ? canvas->EventCamera() : nullptr,
                                     pointerStartLocalCursor_);
  contentStartPosition_ = content->AnchoredPosition();
  dragging_ = true;
}

void RecyclerRect::OnDrag(Engine::UI::PointerEventData& data) {
  if (!dragging_ || data.button != Engine::UI::InputButton::Left || !IsActive()) return;
  Engine::UI::Canvas* canvas = Engine::UI::Canvas::NearestCanvas(sceneObject());
  Vector2 cursor;
  if (!viewport().ScreenPointToLocalPoint(data.position, canvas ? canvas->EventCamera() : nullptr, cursor)) return;
  UpdateBounds(false);
  // With the content starting at 100 and the cursor moved from 10 to 35, the result is 125. Lines
  // recycled during the drag are allowed for, because ShiftContent also moves the stored start.
  Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
  Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
  position = position + offset;
  // The offset has already brought the position back to the edge; elastic movement then allows
  // part of the overshoot again, while clamped movement stays at the edge.
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= Engine::UI::RubberDelta(offset.x, viewBounds_.width) * rubberScale;
    if (offset.y != 0) position.y -= Engine::UI::RubberDelta(offset.y, viewBounds_.height) * rubberScale;
  }
  SetContentAnchoredPosition(position);
}

void RecyclerRect::OnEndDrag(Engine::UI::PointerEventData& data) {
  // The speed is kept, so that OnLateFrame can continue the movement after release.
  if (data.button == Engine::UI::InputButton::Left) dragging_ = false;
}

void RecyclerRect::OnScroll(Engine::UI::PointerEventData& data) {
  if (!IsActive()) return;
  Engine::UI::CanvasUpdateRegistry::ForceUpdateCanvases();
  UpdateBounds(false);
  Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  if (vertical && !horizontal) {
    // A list that scrolls on one axis takes the stronger of the two wheel directions: a delta of
    // (5, -1) scrolls a vertical list by 5.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
  // Clamped lists are corrected at once; an elastic one may pass the edge here and is drawn back
  // by OnLateFrame.
  if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - content->AnchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds(false);
}

// ---- The late step ----

void RecyclerRect::OnLateFrame() {
  RectTransform* c = content.Get();
  if (!c) return;
  if (RectTransform* self = Engine::UI::RectTransform::Of(sceneObject()); self && self->GetRect().Size() != ownSize_) {
    ownSize_ = self->GetRect().Size();
    SetDirtyCaching();  // a change of its own size asks for a layout pass
  }
  UpdateBounds(false);
  // Unscaled time keeps the list moving while the game's time scale is zero.
  float dt = static_cast<float>(runtime().time().UnscaledDeltaTime());
  // With a zero move, this is how far the content already lies past an edge.
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Each axis is advanced on its own, and its speed is passed so that the step can update it
      // for the next frame.
      AxisOf(position, axis) =
          Engine::UI::ReleasedStep(AxisOf(position, axis), AxisOf(offset, axis), AxisOf(velocity_, axis),
                                   movementType == MovementType::Elastic, inertia, decelerationRate, elasticity, dt);
    }
    if (velocity_ != Vector2{} || offset != Vector2{}) {
      if (movementType == MovementType::Clamped) {
        position = position + CalculateOffset(position - c->AnchoredPosition());
      }
      SetContentAnchoredPosition(position);
    }
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 fresh = (c->AnchoredPosition() - prevPosition_) / dt;
    // Smooths the drag speed over several frames: at 0.02 seconds k is 0.2, so the speed moves a
    // fifth of the way to the latest value. The cap at 1 prevents overshooting it on a long frame.
    float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (fresh - velocity_) * k;
  }
  // Listeners are told only if the view, the content or its position differs from the saved
  // baseline, which is renewed afterwards.
  if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->AnchoredPosition() != prevPosition_) {
    UpdateScrollbars(offset);
    onValueChanged.Raise(normalizedPosition());
    RecordPrevious();
  }
}

// ---- Scrollbars ----

void RecyclerRect::SetBar(Engine::Handle<Engine::UI::Scrollbar>& slot, Engine::Subscription& sub,
                          Engine::UI::Scrollbar* bar, int axis) {
  // The old subscription ends before the bar is replaced, so the former bar can no longer move
  // this list.
  sub.Cancel();
  slot = bar;
  if (bar && IsActiveAndEnabled()) {
    sub = bar->onValueChanged.Subscribe([this, axis](float v) { SetNormalizedPosition(v, axis); });
  }
  SetDirtyCaching();
}

void RecyclerRect::UpdateScrollbars(Vector2 offset) {
  // A changed viewport alters the view size, so the bounds are measured again before the bars are
  // calculated.
  if ((hExpand_ || vExpand_) && DriveViewport()) UpdateBounds(false);
  int lines = CurrentLines(), all = TotalLines();
  auto update = [&](Engine::UI::Scrollbar* bar, int axis, ScrollbarVisibility visibility) {
    if (!bar) return;
    float contentSize = AxisOf(contentBounds_.Size(), axis);
    float viewSize = AxisOf(viewBounds_.Size(), axis);
    float size = 1;
    if (contentSize > 0 && totalCount > 0 && all > 0) {
      // The visible share of the loaded content is scaled by the share of lines loaded: a view of
      // 400 over 1000 with 10 of 50 lines gives 0.4 x 0.2 = 0.08. Scrolling past an edge by 100
      // shrinks it to 0.06.
      size = std::clamp((viewSize - std::fabs(AxisOf(offset, axis))) / contentSize * static_cast<float>(lines) /
                            static_cast<float>(all),
                        0.0f, 1.0f);
    }
    bar->SetSize(Engine::UI::Finite(size, 1));
    float value = axis == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition();
    // Set without notifying, since the bar's event would call SetNormalizedPosition and move the
    // content in response to its own scroll.
    bar->SetValueWithoutNotify(value);
    if (visibility != ScrollbarVisibility::Permanent) {
      bool needed = contentSize - viewSize > 0.01f;
      // Changes the active state only when it differs, so a bar is not switched again on each
      // update.
      if (bar->sceneObject().ActiveSelf() != needed) bar->sceneObject().SetActive(needed);
    }
  };
  update(hBar_.Get(), 0, horizontalScrollbarVisibility);
  update(vBar_.Get(), 1, verticalScrollbarVisibility);
}

}  // namespace Pax
