/*
 * Calls three script globals from the engine's loop through functions kept in the component.
 * Restart looks them up in an environment, and OnDispose lets them go, which has to happen before
 * that environment can be disposed.
 */
#include "script/LuaUpdater.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Script {

namespace {

// LuaException is caught first because the general handler would also take it and lose the
// traceback.
template <class F>
void Guard(const char* prefix, F&& call) {
  try {
    call();
  } catch (const LuaException& e) {
    Engine::Log::Error(std::string(prefix) + e.what() + "\n" + e.Traceback());
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string(prefix) + e.what() + "\n");
  }
}

}  // namespace

void LuaUpdater::Restart(LuaEnv& env) {
  if (env.Disposed()) throw LuaException("LuaUpdater: the Lua environment has been disposed");
  luaUpdate = GetFunction<void(float, float)>(env, "Update");
  luaLateUpdate = GetFunction<void()>(env, "LateUpdate");
  luaFixedUpdate = GetFunction<void(float)>(env, "FixedUpdate");
}

void LuaUpdater::OnDispose() {
  luaUpdate.Reset();
  luaLateUpdate.Reset();
  luaFixedUpdate.Reset();
}

void LuaUpdater::OnFrame() {
  // Nothing is bound before OnInit or after OnDispose, and such frames pass without a call.
  if (!luaUpdate) return;
  Engine::Time& time = runtime().time();
  Guard("luaUpdate err : ", [&] { luaUpdate(float(time.DeltaTime()), float(time.UnscaledDeltaTime())); });
}

void LuaUpdater::OnLateFrame() {
  if (luaLateUpdate) Guard("luaLateUpdate err : ", [&] { luaLateUpdate(); });
}

void LuaUpdater::OnFixedStep() {
  if (luaFixedUpdate) Guard("luaFixedUpdate err : ", [&] { luaFixedUpdate(float(runtime().time().FixedDeltaTime())); });
}

}  // namespace Script
