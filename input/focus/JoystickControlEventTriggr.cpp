/*
 * Forwards an item's enable and disable to its focus window, which restarts the countdowns to its
 * navigation rebuild.
 */
#include "input/focus/JoystickControlEventTriggr.h"

#include "input/focus/JoystickControlUI.h"

namespace Game {

void JoystickControlEventTriggr::OnEnable() {
  if (JoystickControlUI* w = joystickControllUI.Get()) w->SelectableEnable(sceneObject());
}

void JoystickControlEventTriggr::OnDisable() {
  if (JoystickControlUI* w = joystickControllUI.Get()) w->SelectableDisable();
}

}  // namespace Game
