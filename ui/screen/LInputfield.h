#pragma once
// Lifts a text field's container above the on-screen keyboard while the field is edited: once per
// edit, when the keyboard is up and the field sits lower than the keyboard plus 130 pixels; the
// end of the edit puts the container back by the same amount.
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Subscription.h"
#include "engine/ui/EventHandlers.h"

namespace Pax {

class LInputfield : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  Engine::Handle<Engine::SceneObject> container;
  bool _isPoping = false;
  bool _isFocus = false;
  float offsetY = 0;

  // The keyboard's height in pixels: the platform layer installs the Android reading (screen
  // height less the visible display frame's height); elsewhere there is none (0).
  static inline std::function<int()> keyboardHeight;

  void OnStart() override;
  void OnFrame() override;
  void OnPointerClick(Engine::UI::PointerEventData& data) override;
  void EndEdit();

 private:
  Engine::Subscription endEdit_;
};

}  // namespace Pax
