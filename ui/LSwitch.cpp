/*
 * Moves a knob with the pointer and settles it at one of two points recorded by OnStart, which
 * must run before the other methods use them. A release starts a glide, and only its completion
 * updates _value and calls onValueHandler.
 */
#include "ui/LSwitch.h"

#include <cmath>

#include "engine/ui/Tween.h"

namespace Pax {

void LSwitch::OnStart() {
  Engine::SceneObject* knob = bar.Get();
  if (!knob) return;
  Engine::Vector3 p = knob->LocalPosition();
  _p1 = {p.x, p.y};
  // The knob's starting place is the false end and its mirror image the true end: -30 gives 30.
  _p2 = {-p.x, p.y};
}

void LSwitch::OnPointerDown(Engine::UI::PointerEventData& data) { _lastPoint = data.position; }

void LSwitch::OnDrag(Engine::UI::PointerEventData& data) {
  float dx = data.position.x - _lastPoint.x;
  _lastPoint = data.position;
  Engine::SceneObject* knob = bar.Get();
  if (!knob) return;
  Engine::Vector3 p = knob->LocalPosition();
  Engine::Vector3 candidate{p.x + dx, p.y, 0};
  // A move past either end is dropped whole, not clamped, so the knob stays where it was.
  if (std::fabs(candidate.x) <= std::fabs(_p1.x)) knob->SetLocalPosition(candidate);
}

void LSwitch::OnPointerUp(Engine::UI::PointerEventData&) {
  Engine::SceneObject* knob = bar.Get();
  if (!knob) return;
  Engine::UI::Tweens::Kill(*knob);
  bool right = knob->LocalPosition().x > 0;
  Engine::Handle<LSwitch> self = *this;
  Engine::UI::Tweens::LocalMoveX(*knob, right ? _p2.x : _p1.x, kSnapTime)->OnComplete([self, right] {
    LSwitch* s = self.Get();
    if (!s) return;
    s->_value = right;
    if (s->onValueHandler) s->onValueHandler(right);
  });
}

void LSwitch::setValue(bool value) {
  _value = value;
  if (Engine::SceneObject* knob = bar.Get()) {
    Vector2 p = value ? _p2 : _p1;
    knob->SetLocalPosition({p.x, p.y, 0});
  }
}

}  // namespace Pax
