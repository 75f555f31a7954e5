#pragma once
// A Lua value kept by C++: a registry reference with a weak handle of its environment. Dropping it
// releases the reference (off the main thread, at the environment's next Tick). Using it after the
// environment died, or off the main thread, throws LuaException; it never touches a dead state.
#include <lua.hpp>

#include <memory>
#include <thread>

#include "script/lua/EnvCore.h"
#include "script/lua/LuaError.h"

namespace Script {

int TracebackHandler(lua_State* L);  // the message handler of protected calls from C++

class LuaRef {
 public:
  // Keeps the value at index. An uncounted reference does not hold the environment: it is left
  // out of LiveReferences, so Dispose goes ahead, after which it reads as not alive.
  LuaRef(lua_State* L, int index, bool counted = true);
  ~LuaRef();
  LuaRef(const LuaRef&) = delete;
  LuaRef& operator=(const LuaRef&) = delete;

  // Pushes the value onto its environment's main stack and returns that stack; with the traceback
  // handler below it when asked (for ProtectedCallAfterTraceback).
  lua_State* Push(bool withTraceback = false) const {
    if (CurrentThreadTag() != mainThread_) ThrowOffThread();
    // Only the main thread gets here, and only it could end the environment, so no lock is
    // needed to keep it alive meanwhile.
    EnvCore* core = env_.expired() ? nullptr : core_;
    if (!core || !core->L) ThrowDisposed();
    lua_State* L = core->L;
    if (!lua_checkstack(L, 8)) ThrowDisposed(true);
    if (withTraceback) lua_pushcfunction(L, TracebackHandler);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    return L;
  }
  // For a call: pushes the function onto its environment's main stack with the traceback handler
  // (the resident one when the core calls from its top level, else pushed below the function) and
  // returns that stack; handler is set to the handler's index, restore to the top to go back to.
  lua_State* PushCall(int& handler, int& restore) const {
    if (CurrentThreadTag() != mainThread_) ThrowOffThread();
    EnvCore* core = env_.expired() ? nullptr : core_;
    if (!core || !core->L) ThrowDisposed();
    lua_State* L = core->L;
    int top = lua_gettop(L);
    if (core->callDepth == 0 && top >= 1 && top <= 4) {
      // From the core's top level: the resident handler at index 1, and at least LUA_MINSTACK - 4
      // free slots above the top.
      handler = 1;
      restore = top;
    } else {
      if (!lua_checkstack(L, 8)) ThrowDisposed(true);
      lua_pushcfunction(L, TracebackHandler);
      handler = top + 1;
      restore = top;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    return L;
  }
  bool Alive() const;
  // Two references to the same Lua object of the same environment are the same.
  bool SameAs(const LuaRef& other) const {
    return identity_ == other.identity_ && !env_.owner_before(other.env_) && !other.env_.owner_before(env_);
  }
  const void* Identity() const { return identity_; }

 private:
  [[noreturn]] static void ThrowOffThread();
  [[noreturn]] static void ThrowDisposed(bool stackFull = false);

  std::weak_ptr<EnvCore> env_;
  EnvCore* core_ = nullptr;  // valid while env_ has not expired
  const void* mainThread_ = nullptr;  // checked before core_ is touched
  int ref_ = LUA_NOREF;
  bool counted_ = true;
  const void* identity_ = nullptr;
};

}  // namespace Script
