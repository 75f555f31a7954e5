#pragma once
// A scroll rect for long lists and grids that keeps alive only the items that meet the viewport
// plus a margin (the threshold): an item that scrolls out goes back to the pool, one that scrolls
// in is taken from it and told its data index. The child at position k of the content shows data
// index itemTypeStart + k; items come in lines of contentConstraintCount() (the grid's constraint
// count, else 1).
//
// Normalized positions are estimates from line counts. Horizontal: 0 at the first item, 1 at the
// end. Vertical: 0 with the first item at the top, 1 at the end of the list -- the opposite of the
// engine's scroll view, whose vertical 0 is the bottom. The content is anchored at the start edge
// (top for the vertical variant, left for the horizontal one) and sized by its layout group.
//
// Otherwise it scrolls like the engine's scroll view: elastic, clamped or unrestricted edges,
// inertia, the wheel, optional scrollbars and a value-changed event.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UnsharedEvent.h"
#include "ui/list/RecyclerSources.h"

namespace Pax {

using Engine::UI::Rect;
using Engine::UI::Vector2;

class RecyclerRect : public Engine::Component,
                     public Engine::UI::ICanvasElement,
                     public Engine::UI::ILayoutElement,
                     public Engine::UI::ILayoutController,
                     public Engine::UI::IInitializePotentialDragHandler,
                     public Engine::UI::IBeginDragHandler,
                     public Engine::UI::IDragHandler,
                     public Engine::UI::IEndDragHandler,
                     public Engine::UI::IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

  RecyclerRect();
  // A copy (of a screen template) takes the settings and templates, with a pool and a data
  // source of its own and no items.
  RecyclerRect(const RecyclerRect& o);

  RecyclerPrefabSource prefabSource;
  int totalCount = 0;  // negative: an unlimited list
  std::shared_ptr<RecyclerDataSource> dataSource;
  float threshold = 0;
  bool reverseDirection = false;
  float rubberScale = 1;
  int itemTypeStart = 0, itemTypeEnd = 0;
  int directionSign = 0;
  float thresholdScale = 1.5f;

  Engine::Handle<Engine::UI::RectTransform> content;
  Engine::Handle<Engine::UI::RectTransform> m_Viewport;
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  float horizontalScrollbarSpacing = 0, verticalScrollbarSpacing = 0;
  Engine::UI::UnsharedEvent<Vector2> onValueChanged;

  // ---- The list ----
  void RefillCells(bool isTickRefresh = false, int offset = 0);
  void RefillCellsFromEnd(int offset = 0);
  void RefreshCells();
  void ClearCells();
  void ScrollToCell(int index, float speed, bool isCenter);
  void StopMovement() { velocity_ = {}; }

  // A non-empty array makes the list fill its items with "ScrollCellContent" messages; an empty
  // one gives it a fresh index source again.
  template <class T>
  void SetObjectsToFill(std::vector<T> objects) {
    if (objects.empty()) {
      dataSource = std::make_shared<RecyclerSendIndexSource>();
    } else {
      dataSource = std::make_shared<RecyclerArraySource<T>>(std::move(objects));
    }
  }

  Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
  }
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  Engine::UI::RectTransform& viewport() const;
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  bool IsActive() const { return IsActiveAndEnabled() && content.Get() != nullptr; }
  bool ScrollRunning() const { return scrollRoutine_.Running(); }

  Engine::UI::Scrollbar* horizontalScrollbar() const { return hBar_.Get(); }
  Engine::UI::Scrollbar* verticalScrollbar() const { return vBar_.Get(); }
  void SetHorizontalScrollbar(Engine::UI::Scrollbar* bar) { SetBar(hBar_, hBarSub_, bar, 0); }
  void SetVerticalScrollbar(Engine::UI::Scrollbar* bar) { SetBar(vBar_, vBarSub_, bar, 1); }

  float contentSpacing();
  int contentConstraintCount();
  int StartLine();
  int CurrentLines();
  int TotalLines();

  // ---- Per variant ----
  virtual float GetSize(Engine::SceneObject& item) = 0;
  virtual float GetDimension(Vector2 v) const = 0;
  virtual Vector2 GetVector(float value) const = 0;
  virtual bool UpdateItems(const Rect& viewBounds, const Rect& contentBounds) = 0;
  virtual int ScrollAxis() const = 0;  // 0 horizontal, 1 vertical

  // ---- Layout ----
  // Prelayout: the cached rects and scrollbar sizes. Postlayout: the bounds (no recycling), the
  // scrollbars, the previous values; the layout counts as built.
  void Rebuild(Engine::UI::CanvasUpdate stage) override;
  void LayoutComplete() override {}
  bool hasRebuiltLayout() const { return hasRebuiltLayout_; }
  // As a layout element it has no opinion (-1) but a settable flexible width.
  float minWidth() const override { return -1; }
  float preferredWidth() const override { return -1; }
  float flexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float value) { flexibleWidth_ = value; }
  float minHeight() const override { return -1; }
  float preferredHeight() const override { return -1; }
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return -1; }
  // As a layout controller it drives the viewport of a scrollbar that expands it (below).
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  // With AutoHideAndExpandViewport, a viewport that is a child of this object fills the object,
  // less a shown vertical bar's width plus its spacing on the right and a shown horizontal bar's
  // height plus its spacing at the bottom (the bars stand along those edges); its top-left
  // corner stays. This drives the viewport's anchors, size and position while enabled.
  bool drivesViewport() const { return drivingViewport_; }

  // ---- Engine hooks ----
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;
  void OnInitializePotentialDrag(Engine::UI::PointerEventData& data) override;
  void OnBeginDrag(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnEndDrag(Engine::UI::PointerEventData& data) override;
  void OnScroll(Engine::UI::PointerEventData& data) override;
  virtual void SetContentAnchoredPosition(Vector2 position);

 protected:
  float NewItemAtStart();
  float NewItemAtEnd();
  float DeleteItemAtStart();
  float DeleteItemAtEnd();
  bool RecycleSide(float view, float box, bool atEnd);
  void UpdateBounds(bool updateItems);
  Vector2 CalculateOffset(Vector2 delta) const;
  Rect BoxInView(const Engine::UI::RectTransform& rect) const;
  bool Limited() const { return totalCount >= 0; }
  bool Moving() const { return dragging_ || velocity_ != Vector2{}; }
  void RelayoutContent();
  // The pool, made once a content is set (at creation, or at the first refill).
  void EnsurePool();

  Rect viewBounds_, contentBounds_;

 private:
  void SetNormalizedPosition(float value, int axis);
  bool LineEstimate(int axis, float& element, float& total);
  Engine::SceneObject* InstantiateNextItem(int index);
  void ReturnAllItems();
  void ShiftContent(Vector2 by);
  void StopRoutines();
  void RecordPrevious();
  void UpdateScrollbars(Vector2 offset);
  void UpdateCachedData();
  bool DriveViewport();
  // Asks for the next layout pass: the prelayout and postlayout stages, and this object's layout.
  void SetDirtyCaching();
  void SetBar(Engine::Handle<Engine::UI::Scrollbar>& slot, Engine::Subscription& sub, Engine::UI::Scrollbar* bar,
              int axis);
  Engine::Routine ScrollRoutine(int index, float speed, bool isCenter);
  Engine::Routine TickReveal();

  Engine::Handle<Engine::UI::Scrollbar> hBar_, vBar_;
  Engine::Subscription hBarSub_, vBarSub_;
  Engine::Handle<Engine::UI::GridLayoutGroup> grid_;
  float spacingCache_ = -1;
  int constraintCache_ = 0;
  Vector2 velocity_, pointerStartLocalCursor_, contentStartPosition_, prevPosition_;
  Rect prevViewBounds_, prevContentBounds_;
  bool dragging_ = false;
  Engine::RoutineHandle scrollRoutine_, revealRoutine_;
  std::vector<Engine::Vector3> revealScales_;
  float flexibleWidth_ = -1;
  bool hasRebuiltLayout_ = false;
  bool hExpand_ = false, vExpand_ = false, drivingViewport_ = false;
  float hBarHeight_ = 0, vBarWidth_ = 0;
  Vector2 ownSize_;
};

class RecyclerHorizontalRect : public RecyclerRect {
 public:
  RecyclerHorizontalRect() { directionSign = 1; }
  float GetSize(Engine::SceneObject& item) override;
  float GetDimension(Vector2 v) const override { return -v.x; }
  Vector2 GetVector(float value) const override { return {-value, 0}; }
  bool UpdateItems(const Rect& viewBounds, const Rect& contentBounds) override;
  int ScrollAxis() const override { return 0; }
};

class RecyclerVerticalRect : public RecyclerRect {
 public:
  RecyclerVerticalRect() { directionSign = -1; }
  float GetSize(Engine::SceneObject& item) override;
  float GetDimension(Vector2 v) const override { return v.y; }
  Vector2 GetVector(float value) const override { return {0, value}; }
  bool UpdateItems(const Rect& viewBounds, const Rect& contentBounds) override;
  int ScrollAxis() const override { return 1; }
};

// A horizontal recycler of its own type, for page-view templates.
class LoopHorizontalPageView : public RecyclerHorizontalRect {};

}  // namespace Pax
