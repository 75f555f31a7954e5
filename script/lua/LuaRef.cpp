#include "script/lua/LuaRef.h"

#include "script/lua/LuaEnv.h"

namespace Script {

LuaRef::LuaRef(lua_State* L, int index) {
  EnvCore& core = CoreOf(L);
  env_ = core.self;
  core_ = &core;
  mainThread_ = core.mainThread;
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

lua_State* LuaRef::Push(bool withTraceback) const {
  if (std::this_thread::get_id() != mainThread_) throw LuaException("a Lua function was called off the main thread");
  // Only the main thread gets here, and only it could end the environment, so no lock is needed
  // to keep it alive meanwhile.
  EnvCore* core = env_.expired() ? nullptr : core_;
  if (!core || !core->L) throw LuaException("the Lua environment of this function has been disposed");
  lua_State* L = core->L;
  if (!lua_checkstack(L, 8)) throw LuaException("Lua stack overflow");
  if (withTraceback) PushTraceback(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
  return L;
}

}  // namespace Script
