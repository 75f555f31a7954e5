/*
 * Turns presses and drags into position and delta callbacks, having first handed the event to a
 * handler above this object.
 */
#include "ui/LTouchView.h"

#include "engine/ui/ExecuteEvents.h"

namespace Pax {

namespace EE = Engine::UI::ExecuteEvents;
using Engine::UI::PointerEventData;

// The search starts at the parent: starting at this object would find this view's own handler
// again and recurse without end.
template <class Handler, class Call>
void LTouchView::PassEvent(PointerEventData& data, Call call) {
  EE::ExecuteHierarchy(sceneObject().Parent(), data, call);
}

void LTouchView::OnPointerDown(PointerEventData& data) {
  PassEvent<Engine::UI::IPointerDownHandler>(data, &Engine::UI::IPointerDownHandler::OnPointerDown);
  _lastTarget = nullptr;
  _lastPoint = data.position;
  _hasCancel = false;
  if (onMoveBeginHandler) onMoveBeginHandler(data.position);
}

void LTouchView::OnBeginDrag(PointerEventData& data) {
  PassEvent<Engine::UI::IBeginDragHandler>(data, &Engine::UI::IBeginDragHandler::OnBeginDrag);
  if (onBeginDragHandler) onBeginDragHandler(data.position);
}

void LTouchView::OnDrag(PointerEventData& data) {
  PassEvent<Engine::UI::IDragHandler>(data, &Engine::UI::IDragHandler::OnDrag);
  // OnBeginDrag leaves _lastPoint alone, so the first delta counts from the press: down at (100,
  // 50), first drag at (108, 47) gives (8, -3).
  Vector2 delta = data.position - _lastPoint;
  _hasCancel = true;
  _lastPoint = data.position;
  if (onMoveHandler) onMoveHandler(delta);
}

void LTouchView::OnEndDrag(PointerEventData& data) {
  PassEvent<Engine::UI::IEndDragHandler>(data, &Engine::UI::IEndDragHandler::OnEndDrag);
  if (onMoveEndHandler) onMoveEndHandler(data.position);
}

}  // namespace Pax
