#pragma once
// A diagnosis aid that nothing in the core creates: made, it keeps the Lua host's environment of
// that moment; StartCheckLuaLeak takes a baseline census of that environment's registry and at
// once compares the registry against it, keeping the result in data (so right after the start it
// shows only what the census itself changed: nothing). ReportLuaLeak does nothing.
#include "engine/SceneSingleton.h"
#include "script/lua/LuaEnv.h"

namespace Script {

class LuaMemoryLeakCheckerManager : public Engine::SceneSingleton<LuaMemoryLeakCheckerManager> {
 public:
  LuaEnv* luaenv = nullptr;
  LuaEnv::Census data;

  void StartCheckLuaLeak();
  void ReportLuaLeak() {}

 protected:
  void Init() override;
};

}  // namespace Script
