/*
 * Once the engine has handled a click, switches the background and check mark objects to match the
 * toggle's state.
 */
#include "ui/UToggle.h"

#include "engine/SceneObject.h"

void UToggle::OnPointerClick(Engine::UI::PointerEventData& data) {
  // The base goes first, as the refresh reads isOn after the flip.
  Toggle::OnPointerClick(data);
  UpdateHideBackground();
}

void UToggle::UpdateHideBackground() {
  Engine::UI::Image* bg = background.Get();
  if (hideBackground && bg) {
    bg->sceneObject().SetActive(!isOn());
  } else if (bg) {
    bg->SetEnabled(true);
  }
  if (Engine::UI::Graphic* check = graphic.Get()) check->sceneObject().SetActive(isOn());
}
