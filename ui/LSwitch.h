#pragma once
// A two-position switch: the knob (bar) is dragged sideways within its two rest positions and, on
// release, glides to the nearer one: the left (_p1, x <= 0) is false, the right (_p2) true.
// setValue places the knob at once by the same mapping, without the callback.
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventHandlers.h"

namespace Pax {

using Engine::UI::Vector2;

class LSwitch : public Engine::Component,
                public Engine::UI::IPointerDownHandler,
                public Engine::UI::IPointerUpHandler,
                public Engine::UI::IDragHandler {
 public:
  static constexpr float kSnapTime = 0.1f;

  Engine::Handle<Engine::SceneObject> bar;
  Vector2 _p1, _p2;
  bool _value = false;
  Vector2 _lastPoint;
  std::function<void(bool)> onValueHandler;

  void OnStart() override;
  void OnPointerDown(Engine::UI::PointerEventData& data) override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnPointerUp(Engine::UI::PointerEventData& data) override;
  void setValue(bool value);
};

}  // namespace Pax
