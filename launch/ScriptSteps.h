#pragma once
// The Lua host's two turns in the start-up, on the script pack that the asset-pack manager holds:
// the first start after the pack has loaded (entry scripts, hotfix, named functions, fonts), and
// the restart after a hot update ("LuaWillRestart" when the named functions are bound, the new
// script pack loaded, a fresh interpreter, hotfix again, named functions bound again).
#include "engine/Routine.h"

namespace Launch {

void StartScripts();
Engine::Routine RestartScripts();

}  // namespace Launch
