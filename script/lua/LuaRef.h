#pragma once
// A Lua value kept by C++: a registry reference with a weak handle of its environment. Dropping it
// releases the reference (off the main thread, at the environment's next Tick). Using it after the
// environment died, or off the main thread, throws LuaException; it never touches a dead state.
#include <lua.hpp>

#include <memory>

#include "script/lua/EnvCore.h"
#include "script/lua/LuaError.h"

namespace Script {

class LuaRef {
 public:
  LuaRef(lua_State* L, int index);  // keeps the value at index
  ~LuaRef();
  LuaRef(const LuaRef&) = delete;
  LuaRef& operator=(const LuaRef&) = delete;

  // Pushes the value onto its environment's main stack and returns that stack.
  lua_State* Push() const;
  bool Alive() const;
  // Two references to the same Lua object of the same environment are the same.
  bool SameAs(const LuaRef& other) const {
    return identity_ == other.identity_ && !env_.owner_before(other.env_) && !other.env_.owner_before(env_);
  }
  const void* Identity() const { return identity_; }

 private:
  std::weak_ptr<EnvCore> env_;
  int ref_ = LUA_NOREF;
  const void* identity_ = nullptr;
};

}  // namespace Script
