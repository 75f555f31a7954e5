#pragma once
// Forwards the engine's frames, late frames and fixed steps to the script globals "Update"
// (delta time, unscaled delta time), "LateUpdate" and "FixedUpdate" (fixed step). Each call is
// guarded: a script error is logged ("luaUpdate err : <message>\n<traceback>", and likewise
// "luaLateUpdate err : ", "luaFixedUpdate err : ") and the frame goes on; the binding stays.
#include "engine/Component.h"
#include "script/lua/LuaFunction.h"

namespace Script {

class LuaUpdater : public Engine::Component {
 public:
  void OnInit(LuaEnv& env) { Restart(env); }
  void Restart(LuaEnv& env);
  void OnDispose();

  void OnFrame() override;
  void OnLateFrame() override;
  void OnFixedStep() override;
  void OnDestroy() override { OnDispose(); }

  LuaFunction<void(float, float)> luaUpdate;
  LuaFunction<void()> luaLateUpdate;
  LuaFunction<void(float)> luaFixedUpdate;
};

}  // namespace Script
