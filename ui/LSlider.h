#pragma once
// An LProgress whose value the player drags with a knob (block): the slider's width maps onto
// minValue .. maxValue.
#include <functional>

#include "engine/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "ui/LProgress.h"

namespace Pax {

class LSlider : public LProgress,
                public Engine::UI::IDragHandler,
                public Engine::UI::IPointerDownHandler,
                public Engine::UI::IPointerUpHandler {
 public:
  Engine::Handle<Engine::SceneObject> block;
  std::function<void(Engine::UI::PointerEventData&)> onPointerDownHandle, onPointerUpHandle;
  std::function<void()> onValueChangeHandle;

  void OnStart() override;
  void OnDrag(Engine::UI::PointerEventData& data) override;
  void OnPointerDown(Engine::UI::PointerEventData& data) override;
  void OnPointerUp(Engine::UI::PointerEventData& data) override;
  void setValue(float value) override;
};

}  // namespace Pax
