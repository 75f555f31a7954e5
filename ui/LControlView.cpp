/*
 * Turns presses and drags into a unit direction and moves three optional objects to match. OnDrag
 * limits the point to the radius, places the knob, turns the arrow and reports; OnPointerUp sends
 * the knob home and reports finish = true at the end. _isDraging and _dragPoint carry the drag
 * over to OnLateFrame, which eases the background along. Without a knob, _lastPoint stands in for
 * its position.
 */
#include "ui/LControlView.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"

namespace Pax {

using Engine::UI::PointerEventData;
using Engine::UI::Tweens;

Vector2 LControlView::ToLocal(Vector2 screen) const {
  return Vector2(Engine::UI::RectOf(sceneObject()).InverseTransformPoint({screen.x, screen.y, 0}));
}

void LControlView::onExecuteEventHandle(bool finish) {
  if (!onControlHandler) return;
  Engine::SceneObject* knob = joyStick.Get();
  Vector2 p = knob ? Vector2(knob->LocalPosition()) : _lastPoint;
  Vector2 d = (p - centerPoint).Normalized();
  onControlHandler(d.x, d.y, finish);
}

void LControlView::OnPointerDown(PointerEventData& data) {
  // A glide left from the last release would go on moving the knob against the new press.
  if (Engine::SceneObject* knob = joyStick.Get()) Tweens::Kill(*knob);
  if (Engine::SceneObject* bg = joyBg.Get()) Tweens::Kill(*bg);
  Vector2 local = ToLocal(data.position);
  // With a knob, a press reports a direction only when it lands on the knob; elsewhere none is
  // sent until a drag.
  if (!joyStick.Get()) {
    _lastPoint = local;
    onExecuteEventHandle(false);
  } else if (data.pointerEnter.Get() == joyStick.Get()) {
    onExecuteEventHandle(false);
  }
  if (onControlChangeHandler) onControlChangeHandler(true);
}

// The arrow points from the knob's side: atan(dy / dx) in degrees, +90 when dx >= 0, -90 when
// dx < 0; straight above or below the centre (dx = 0) it is -90 or +90 by the sign of dy, plus 90.
// With the knob on the centre there is no direction and the arrow keeps its turn.
void LControlView::TurnArrow() {
  Engine::SceneObject* arrow = rotateBg.Get();
  Engine::SceneObject* knob = joyStick.Get();
  if (!arrow || !knob) return;
  arrow->SetActive(true);
  float dx = centerPoint.x - knob->LocalPosition().x;
  float dy = centerPoint.y - knob->LocalPosition().y;
  if (dx == 0 && dy == 0) return;
  // A knob right of the centre gives -90, left 90, above 0 and below 180, so the unturned arrow
  // points up.
  float degrees = dx == 0 ? (dy < 0 ? -90.0f : 90.0f) + 90.0f
                          : std::atan(dy / dx) * 57.29578f + (dx >= 0 ? 90.0f : -90.0f);
  arrow->SetRotation(Engine::Quaternion::Euler(0, 0, degrees));
}

void LControlView::OnDrag(PointerEventData& data) {
  Vector2 p = ToLocal(data.position);
  float dist = Vector2::Distance(p, centerPoint);
  // With radius 150 a finger at (300, 0) puts the knob at (150, 0). The dist > 0 test avoids a
  // division by zero when radius is 0.
  if (dist >= static_cast<float>(radius) && dist > 0) p = centerPoint + (p - centerPoint) / dist * static_cast<float>(radius);
  if (Engine::SceneObject* knob = joyStick.Get()) {
    knob->SetLocalPosition({p.x, p.y, 0});
  } else {
    _lastPoint = p;
  }
  TurnArrow();
  _isDraging = true;
  _dragPoint = data.position;
  onExecuteEventHandle(false);
}

void LControlView::OnPointerUp(PointerEventData&) {
  _isDraging = false;
  Engine::SceneObject* knob = joyStick.Get();
  if (knob && relocateWithAnimation) {
    Engine::Vector3 centre = Engine::UI::RectOf(sceneObject()).TransformPoint({centerPoint.x, centerPoint.y, 0});
    // The tween can outlive this component, so its callbacks go through a handle and do nothing
    // once it is gone.
    Engine::Handle<LControlView> self = *this;
    Tweens::Move(*knob, centre, MOVE_TIME)
        ->OnUpdate([self] {
          if (LControlView* v = self.Get()) v->onExecuteEventHandle(false);
        })
        ->OnComplete([self] {
          if (LControlView* v = self.Get()) v->onExecuteEventHandle(true);
        });
  } else if (knob) {
    // Reported before the knob is recentred, because the direction is read from the knob's
    // position.
    onExecuteEventHandle(true);
    knob->SetLocalPosition({centerPoint.x, centerPoint.y, 0});
  } else {
    onExecuteEventHandle(true);
  }
  if (onControlChangeHandler) onControlChangeHandler(false);
  if (Engine::SceneObject* arrow = rotateBg.Get()) arrow->SetActive(false);
}

void LControlView::OnLateFrame() {
  Engine::SceneObject* bg = joyBg.Get();
  if (!bg) return;
  Engine::SceneObject* knob = joyStick.Get();
  // At 60 frames a second the default speed gives about 0.13, so a frame closes 13% of the
  // remaining gap.
  float step = static_cast<float>(runtime().time().DeltaTime()) * BG_FLOW_SPEED;
  auto flat = [](Engine::Vector3 v) { return Vector2(v); };
  if (_isDraging) {
    Vector2 f = ToLocal(_dragPoint);
    float dist = Vector2::Distance(f, centerPoint);
    if (dist >= static_cast<float>(radiusBg) && dist > 0) {
      // Beyond radiusBg the background heads for the finger's point on that circle, such as (140,
      // 0) for (280, 0), and rests once within flowDis of it.
      Vector2 goal = centerPoint + (f - centerPoint) / dist * static_cast<float>(radiusBg);
      Vector2 at = flat(bg->LocalPosition());
      if (Vector2::Distance(at, goal) < flowDis) return;
      Vector2 moved = at + (goal - at) * step;
      bg->SetLocalPosition({moved.x, moved.y, bg->LocalPosition().z});
      return;
    }
    // Nearer in, it trails the knob itself. flowDis applies only during a drag; after release the
    // background follows the knob home to within 0.01.
    if (!knob || Vector2::Distance(flat(bg->Position()), flat(knob->Position())) < flowDis) return;
  } else if (!knob || Vector2::Distance(flat(bg->Position()), flat(knob->Position())) <= 0.01f) {
    return;
  }
  Engine::Vector3 at = bg->Position();
  Engine::Vector3 to = knob->Position();
  bg->SetPosition({at.x + (to.x - at.x) * step, at.y + (to.y - at.y) * step, at.z});
}

}  // namespace Pax
