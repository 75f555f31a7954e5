#pragma once
// The one crossing from Lua into C++ code. Debian's Lua is built as C: its errors are longjmps,
// which must never cross a C++ frame that owns something. So every C function the layer gives to
// Lua is Guarded<F>: F reports failures by throwing (never by luaL_error and friends), the guard
// catches at the boundary, leaves every C++ object behind, then raises the message as a Lua error.
#include <lua.hpp>

#include <exception>

namespace Script {

// Copies the message of the exception being handled onto the Lua stack. Never throws.
void PushCurrentException(lua_State* L) noexcept;

template <lua_CFunction F>
int Guarded(lua_State* L) {
  bool failed = false;
  {
    try {
      return F(L);
    } catch (...) {
      PushCurrentException(L);
      failed = true;
    }
  }
  (void)failed;
  return lua_error(L);  // nothing with a destructor is alive in this frame any more
}

}  // namespace Script
