#pragma once
// Binds the named script functions' table (app/QVNativeCallLua) to the scripts' "NativeCallLua"
// module, and carries its values between C++ and Lua.
#include <functional>
#include <variant>

#include "app/QVNativeCallLua.h"
#include "script/lua/LuaCall.h"
#include "script/lua/LuaEnv.h"

namespace Script {

// Installs QVNativeCallLua's binder: "require 'NativeCallLua'" run unprotected in the environment
// that currentEnv gives at the time of the call, then one delegate per field.
void InstallNativeCallBinder(std::function<LuaEnv*()> currentEnv);

template <>
struct Stack<App::ScriptObject> {
  static void Push(lua_State* L, const App::ScriptObject& v) {
    std::visit(
        [L](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::monostate>) lua_pushnil(L);
          else Stack<T>::Push(L, value);
        },
        v);
  }
  static App::ScriptObject Get(lua_State* L, int i) {
    switch (lua_type(L, i)) {
      case LUA_TNONE:
      case LUA_TNIL: return std::monostate{};
      case LUA_TBOOLEAN: return lua_toboolean(L, i) != 0;
      case LUA_TNUMBER:
        if (lua_isinteger(L, i)) return std::int64_t(lua_tointeger(L, i));
        return double(lua_tonumber(L, i));
      case LUA_TSTRING: return Stack<std::string>::Get(L, i);
      default: ThrowBadValue(L, i, "nil, boolean, number or string");
    }
  }
  static bool Is(lua_State* L, int i) {
    int t = lua_type(L, i);
    return t == LUA_TNIL || t == LUA_TBOOLEAN || t == LUA_TNUMBER || t == LUA_TSTRING;
  }
};

}  // namespace Script
