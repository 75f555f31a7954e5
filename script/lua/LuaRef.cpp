/*
 * Stores a Lua value in the registry on construction and gives the slot back through the
 * environment's core on destruction, doing nothing when that core is gone.
 */
#include "script/lua/LuaRef.h"

#include "script/lua/LuaEnv.h"

namespace Script {

LuaRef::LuaRef(lua_State* L, int index, bool counted) : counted_(counted) {
  EnvCore& core = CoreOf(L);
  env_ = core.self;
  core_ = &core;
  mainThread_ = core.mainThread;
  identity_ = lua_topointer(L, index);
  // luaL_ref pops what it stores, so a copy is pushed and the caller's stack stays unchanged.
  lua_pushvalue(L, index);
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
  if (counted) core.liveRefs.fetch_add(1, std::memory_order_relaxed);
}

LuaRef::~LuaRef() {
  if (auto core = env_.lock()) core->Release(ref_, counted_);
}

bool LuaRef::Alive() const {
  auto core = env_.lock();
  return core && core->L;
}

void LuaRef::ThrowOffThread() { throw LuaException("a Lua function was called off the main thread"); }

void LuaRef::ThrowDisposed(bool stackFull) {
  throw LuaException(stackFull ? "Lua stack overflow" : "the Lua environment of this function has been disposed");
}

}  // namespace Script
