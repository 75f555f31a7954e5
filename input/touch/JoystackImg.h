#pragma once
// A floating stick (on the knob image): a touch re-centres the stick's background ("Joystack", a
// required scene object) under the finger; dragging moves the knob, and the knob's offset from its
// rest position, at most JoyStickRadius (55) long, is published in the static `touchAxis` (zero
// when not touched) for other scenes' code, which reads touchAxis / JoyStickRadius as an axis pair.
// The statics belong to the last stick that started; they are cleared when that stick goes.
//
// TouchedAxis: the unit direction at or beyond the radius, inside it touchedAxis / 55 (so the
// axis grows with the offset, from 0 to 1).
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UnsharedEvent.h"

namespace Game {

class JoystackImg : public Engine::Component,
                    public Engine::UI::IPointerDownHandler,
                    public Engine::UI::IPointerUpHandler,
                    public Engine::UI::IDragHandler {
 public:
  static inline float JoyStickRadius = 55;
  static inline Engine::Handle<Engine::UI::RectTransform> selfTransform;
  static inline Engine::Vector2 touchAxis;
  static inline Engine::Handle<Engine::SceneObject> JoystickBG;
  static inline Engine::Vector3 worldPosition;
  static inline Engine::Vector3 JoystackPosition;

  float JoyStickResetSpeed = 5;
  bool isTouched = false;
  Engine::Vector2 originPosition;
  Engine::Vector2 touchedAxis;
  Engine::UI::UnsharedEvent<Engine::Vector2> OnJoyStickTouchBegin, OnJoyStickTouchMove;
  Engine::UI::UnsharedEvent<> OnJoyStickTouchEnd;

  Engine::Vector2 TouchedAxis() const;

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnPointerDown(Engine::UI::PointerEventData& data) override;
  void OnPointerUp(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;

 private:
  Engine::Vector2 AxisOf(const Engine::UI::PointerEventData& data);
  bool started_ = false;
  static Engine::Handle<JoystackImg>& Owner();  // the stick the statics belong to
};

}  // namespace Game
