#pragma once
// An on-screen direction pad: a knob that follows the finger within `radius`, a background that
// drifts after it, an arrow turned towards the knob while dragging, and the unit direction from
// the centre reported on every change.
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventHandlers.h"

namespace Pax {

using Engine::UI::Vector2;

class LControlView : public Engine::Component,
                     public Engine::UI::IPointerDownHandler,
                     public Engine::UI::IDragHandler,
                     public Engine::UI::IPointerUpHandler {
 public:
  float MOVE_TIME = 0.5f;
  float BG_FLOW_SPEED = 8;
  Vector2 centerPoint{0, 0};
  int radius = 150;
  int radiusBg = 140;
  float flowDis = 65;
  bool relocateWithAnimation = true;
  Engine::Handle<Engine::SceneObject> joyStick, joyBg, rotateBg;
  Vector2 _dragPoint;
  bool _isDraging = false;
  Vector2 _lastPoint;
  std::function<void(float, float, bool)> onControlHandler;
  std::function<void(bool)> onControlChangeHandler;

  void OnPointerDown(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnPointerUp(Engine::UI::PointerEventData& data) override;
  void OnLateFrame() override;
  void onExecuteEventHandle(bool finish);

 private:
  Vector2 ToLocal(Vector2 screen) const;
  void TurnArrow();
};

}  // namespace Pax
