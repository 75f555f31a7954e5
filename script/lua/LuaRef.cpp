#include "script/lua/LuaRef.h"

#include "script/lua/LuaEnv.h"

namespace Script {

LuaRef::LuaRef(lua_State* L, int index) {
  EnvCore& core = CoreOf(L);
  env_ = core.self;
  identity_ = lua_topointer(L, index);
  lua_pushvalue(L, index);
  ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
  core.liveRefs.fetch_add(1, std::memory_order_relaxed);
}

LuaRef::~LuaRef() {
  if (auto core = env_.lock()) core->Release(ref_);
}

bool LuaRef::Alive() const {
  auto core = env_.lock();
  return core && core->L;
}

lua_State* LuaRef::Push() const {
  auto core = env_.lock();
  if (!core || !core->L) throw LuaException("the Lua environment of this function has been disposed");
  if (!core->OnMainThread()) throw LuaException("a Lua function was called off the main thread");
  lua_State* L = core->L;
  if (!lua_checkstack(L, 8)) throw LuaException("Lua stack overflow");
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  return L;
}

}  // namespace Script
