#pragma once
// The base of the widget library's own scroll views: the child named "container" holds the
// content, dragged inside the view's rect. While dragged past its limits the content follows a
// fifth of each step along the scroll axis; after the release it glides on by inertia (each
// frame's step 0.96 of the last inside the limits, 0.8 outside, when inertanceEnable is set) and
// springs back into its limits with a 0.2 s accelerating move.
//
// The view's rect and the container both have pivot and anchors at their bottom-left corner, so
// the container's local position is its offset: the limits are maxOffset (0, 0) and minOffset =
// view size - container size (0 across the scroll axis). A vertical view shows the bottom of its
// content at offset y 0 and its top at minOffset.y; it reports a scroll fraction of 0 with the
// bottom shown and 1 with the top shown.
//
// With pickEnable, a drag whose step is mostly vertical turns into a pick of curPickObj (set by an
// LPickMark on a cell): the content stays and the pointer is reported instead. Without a
// "container" child the view logs a warning once and does nothing.
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Pax {

using Engine::UI::Vector2;

enum class ScrollDirection { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

class LScrollView : public Engine::Component,
                    public Engine::UI::IBeginDragHandler,
                    public Engine::UI::IDragHandler,
                    public Engine::UI::IEndDragHandler {
 public:
  static inline int INVALID_INDEX = -1;
  static inline float RELOCATE_DURATION = 0.2f;
  static inline float AUTO_RELOCATE_SPPED = 100;
  static inline float INERTANCE_SPEED = 0.96f;
  static inline float RESISTANCE_SPEED = 0.8f;

  float autoRelocateSpeed = AUTO_RELOCATE_SPPED;
  bool bounceable = true;
  Engine::Handle<Engine::SceneObject> container;
  ScrollDirection direction = ScrollDirection::BOTH;
  Vector2 lastMovePoint;
  Vector2 maxOffset, minOffset;
  Vector2 scrollDistance;
  bool dragable = true;
  bool _isPicking = false;
  bool pickEnable = false;
  bool inertanceEnable = false;
  float _scrollPerc = 0;
  bool _isInertanceFinish = false;
  bool _isDraging = false;
  bool _hasDragBegin = false;
  Engine::Handle<Engine::SceneObject> curPickObj;
  std::function<void()> onMoveCompleteHandler;
  std::function<void(float)> onScrollingHandler;
  std::function<void()> onScrollBeginHandler;
  std::function<void()> onDraggingScrollEndedHandler;
  std::function<void(Engine::SceneObject*)> onPickBeginHandler;
  std::function<void(Engine::Vector3)> onPickIngHandler;
  std::function<void(Engine::SceneObject*)> onPickEndHandler;

  void OnCreate() override;
  void OnFrame() override { UpdateInertance(); }

  void OnBeginDrag(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnEndDrag(Engine::UI::PointerEventData& data) override;
  virtual void onScrolling();
  virtual void onScrollBegin();
  virtual void onDraggingScrollEnded();

  void setContainerSize(Vector2 size);
  Vector2 getContentOffset() const;
  void setContentOffset(Vector2 offset);
  void setContentOffsetWithoutCheck(Vector2 offset);
  void setContentOffsetToTop();
  void setContentOffsetToBottom();
  void setContentOffsetToRight();
  void setContentOffsetToLeft();
  void setContentOffsetInDuration(Vector2 offset, float duration);
  void setContentOffsetInDurationWithoutCheck(Vector2 offset, float duration);
  // The per-frame inertia step (run every frame while enabled).
  void UpdateInertance();

  Vector2 ViewSize() const;
  Vector2 ContainerSize() const;
  bool HasContainer() const { return container.Get() != nullptr; }

 protected:
  void updateLimitOffset();
  bool validateOffset(Vector2& point) const;
  void relocateContainer();
  void relocateContainerWithoutCheck(Vector2 offset);
  void setContentOffsetEaseIn(Vector2 offset, float duration, float rate);
  void setContentOffsetEaseInWithoutCheck(Vector2 offset, float duration);
  void onMoveComplete();
  // The container, or null after one warning.
  Engine::SceneObject* Container();
  Engine::UI::RectTransform* ContainerRect();

 private:
  void Move(Vector2 offset, float duration, bool eased);
  bool PointerLocal(const Engine::UI::PointerEventData& data, Vector2& local) const;
  bool warnedNoContainer_ = false;
};

}  // namespace Pax
