#pragma once
// A scroll view: a content rect dragged (or scrolled by the wheel) inside a viewport.
//
// The normalized position is 0 at the bottom (vertical) and at the left (horizontal), 1 at the
// top and right. Movement: unrestricted; elastic (pulled back over `elasticity` seconds, and
// rubber-banded while dragged past an edge); clamped (never past an edge). With inertia, a
// released drag glides on, its speed multiplied by the deceleration rate every second. The
// value-changed event gets the normalized position whenever content or view moved, in the late
// frame phase, on real time.
#include "engine/Component.h"
#include "engine/ui/UnsharedEvent.h"
#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // none: its own rect
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  UnsharedEvent<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  void SetNormalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
  }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void OnLateFrame() override;

 private:
  RectTransform& ViewRect() const;
  Rect ViewBounds() const;
  Rect ContentBounds() const;  // in the view's space
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float value, int axis);
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);

  Vector2 velocity_, pointerStartLocalCursor_, contentStartPosition_;
  Vector2 prevPosition_;
  Rect prevViewBounds_, prevContentBounds_;
  bool dragging_ = false, scrolling_ = false;
};

}  // namespace Engine::UI
