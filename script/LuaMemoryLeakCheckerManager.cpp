/*
 * Compares the host's Lua registry with a census just taken, using data first for the baseline and
 * then for the result.
 */
#include "script/LuaMemoryLeakCheckerManager.h"

#include "script/LuaHostManager.h"

namespace Script {

void LuaMemoryLeakCheckerManager::Init() { luaenv = LuaHostManager::Instance().GetLuaEnv(); }

void LuaMemoryLeakCheckerManager::StartCheckLuaLeak() {
  if (!luaenv || luaenv->Disposed()) return;
  data = luaenv->RegistryCensus();
  data = luaenv->CompareCensus(data);
}

}  // namespace Script
