#pragma once
// Reports a press and the finger's movement as deltas, passing every pointer event on to the
// first handler above it, so that a scroll view under the touch area still scrolls. A release
// reports nothing.
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventHandlers.h"

namespace Pax {

using Engine::UI::Vector2;

class LTouchView : public Engine::Component,
                   public Engine::UI::IPointerDownHandler,
                   public Engine::UI::IBeginDragHandler,
                   public Engine::UI::IDragHandler,
                   public Engine::UI::IEndDragHandler,
                   public Engine::UI::IPointerUpHandler {
 public:
  std::function<void(Vector2)> onMoveBeginHandler, onMoveHandler, onMoveEndHandler;
  std::function<void(Engine::SceneObject*)> onClickHandler2D;  // never called: kept for the scripts
  std::function<void(Vector2)> onClickHandler;                 // never called: kept for the scripts
  std::function<void(Vector2)> onBeginDragHandler;
  Vector2 _lastPoint;
  Engine::Handle<Engine::SceneObject> _lastTarget;
  bool _hasCancel = false;

  void OnPointerDown(Engine::UI::PointerEventData& data) override;
  void OnBeginDrag(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnEndDrag(Engine::UI::PointerEventData& data) override;
  void OnPointerUp(Engine::UI::PointerEventData&) override {}

 private:
  template <class Handler, class Call>
  void PassEvent(Engine::UI::PointerEventData& data, Call call);
};

// Reports drag positions.
class LDragView : public Engine::Component,
                  public Engine::UI::IBeginDragHandler,
                  public Engine::UI::IDragHandler,
                  public Engine::UI::IEndDragHandler {
 public:
  std::function<void(Vector2)> onBeginDrag, onDrag, onEndDrag;

  void OnBeginDrag(Engine::UI::PointerEventData& data) override {
    if (onBeginDrag) onBeginDrag(data.position);
  }
  void OnDrag(Engine::UI::PointerEventData& data) override {
    if (onDrag) onDrag(data.position);
  }
  void OnEndDrag(Engine::UI::PointerEventData& data) override {
    if (onEndDrag) onEndDrag(data.position);
  }
};

}  // namespace Pax
