#pragma once
// The engine's toggle with a background that can be hidden while it is on.
#include "engine/Handle.h"
#include "engine/ui/Selectable.h"

class UToggle : public Engine::UI::Toggle {
 public:
  Engine::Handle<Engine::UI::Image> background;
  bool hideBackground = true;

  void OnPointerClick(Engine::UI::PointerEventData& data) override;
  void UpdateHideBackground();
};
