/*
 * A press schedules executeLongClickHandler; once that has run, _isRunning lets OnFrame repeat the
 * update callback until release or exit clears it.
 */
#include "ui/LButton.h"

namespace Pax {

void LButton::OnPointerDown(Engine::UI::PointerEventData&) {
  Invoke("executeLongClickHandler", LONGPRESS_TIME, [this] { executeLongClickHandler(); });
  if (onPointerDown) onPointerDown();
}

void LButton::OnPointerUp(Engine::UI::PointerEventData&) {
  _isRunning = false;
  // Without this a short tap would still turn into a long press.
  CancelInvoke();
  if (onPointerUp) onPointerUp();
}

void LButton::OnPointerExit(Engine::UI::PointerEventData&) {
  _isRunning = false;
  CancelInvoke();
  if (onPointerExit) onPointerExit();
}

void LButton::executeLongClickHandler() {
  _isRunning = true;
  if (onLongClickHandler) onLongClickHandler();
}

void LButton::OnFrame() {
  if (_isRunning && onLongClickUpdate) onLongClickUpdate();
}

}  // namespace Pax
