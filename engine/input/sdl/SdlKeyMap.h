#pragma once
// The one table from SDL's key codes to the engine's (KeyCode.h), so that stored key bindings keep
// their meaning. Keys without an engine code give KeyCode::None.
#include <SDL2/SDL_keycode.h>

#include "engine/input/KeyCode.h"

namespace Engine {

KeyCode KeyCodeFromSdl(SDL_Keycode key);

}  // namespace Engine
