#pragma once
// A press target with a long-press signal: a press held for LONGPRESS_TIME calls
// onLongClickHandler once, then onLongClickUpdate every frame until release or exit.
#include <functional>

#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Pax {

class LButton : public Engine::Component,
                public Engine::UI::IPointerDownHandler,
                public Engine::UI::IPointerUpHandler,
                public Engine::UI::IPointerExitHandler {
 public:
  static constexpr float LONGPRESS_TIME = 0.5f;

  std::function<void()> onLongClickHandler, onLongClickUpdate;
  std::function<void()> onPointerDown, onPointerUp, onPointerExit;
  bool _isRunning = false;

  void OnPointerDown(Engine::UI::PointerEventData& data) override;
  void OnPointerUp(Engine::UI::PointerEventData& data) override;
  void OnPointerExit(Engine::UI::PointerEventData& data) override;
  void executeLongClickHandler();
  void OnFrame() override;
};

}  // namespace Pax
