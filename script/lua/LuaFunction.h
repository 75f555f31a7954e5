#pragma once
// A Lua function held by C++ as a typed callable (a delegate):
//   LuaFunction<int(std::string)> f = ...;  int n = f("x");
// The call is protected, with a traceback: a script error raises LuaException in the caller; so
// does a call of an empty delegate, a call after the environment died and a call from another
// thread. Copies share one registry reference. Two delegates made from the same Lua function of
// the same environment are equal, which event removal relies on.
#include <lua.hpp>

#include <functional>
#include <memory>
#include <type_traits>

#include "script/lua/LuaEnv.h"
#include "script/lua/LuaRef.h"
#include "script/lua/LuaStack.h"

namespace Script {

template <class Sig>
class LuaFunction;

template <class R, class... Args>
class LuaFunction<R(Args...)> {
 public:
  LuaFunction() = default;
  // The function at index (nil gives an empty delegate; anything else not callable is refused).
  // counted: see LuaRef (an uncounted delegate does not keep its environment from being disposed).
  LuaFunction(lua_State* L, int index, bool counted = true) {
    if (lua_isnoneornil(L, index)) return;
    if (!lua_isfunction(L, index) && !luaL_getmetafield(L, index, "__call"))
      throw LuaException(std::string("a function expected, got ") + luaL_typename(L, index));
    if (!lua_isfunction(L, index)) lua_pop(L, 1);
    ref_ = std::make_shared<const LuaRef>(L, index, counted);
  }

  explicit operator bool() const { return ref_ != nullptr; }
  bool Alive() const { return ref_ && ref_->Alive(); }
  void Reset() { ref_.reset(); }

  R operator()(Args... args) const {
    if (!ref_) throw LuaException("call of an unbound Lua function");
    int handler = 0, top = 0;
    lua_State* L = ref_->PushCall(handler, top);
    struct Restore {
      lua_State* L;
      int top;
      ~Restore() { lua_settop(L, top); }
    } restore{L, top};
    if constexpr (sizeof...(Args) > 4) {  // beyond what both paths leave free (with room for a box's metatable)
      if (!lua_checkstack(L, static_cast<int>(sizeof...(Args)) + 8)) throw LuaException("Lua stack overflow");
    }
    (Stack<Arg<Args>>::Push(L, args), ...);
    constexpr int results = std::is_void_v<R> ? 0 : 1;
    ProtectedCallWithHandler(L, static_cast<int>(sizeof...(Args)), results, handler, top);
    if constexpr (!std::is_void_v<R>) return Stack<Arg<R>>::Get(L, -1);
  }

  // As a plain std::function (for the core's hook slots); empty when this is.
  std::function<R(Args...)> ToStd() const {
    if (!ref_) return {};
    return [self = *this](Args... args) -> R { return self(std::forward<Args>(args)...); };
  }

  void Push(lua_State* L) const {
    if (!ref_) return lua_pushnil(L);
    lua_State* home = ref_->Push();
    if (home != L) lua_xmove(home, L, 1);
  }

  friend bool operator==(const LuaFunction& a, const LuaFunction& b) {
    if (!a.ref_ || !b.ref_) return a.ref_ == b.ref_;
    return a.ref_->SameAs(*b.ref_);
  }

 private:
  std::shared_ptr<const LuaRef> ref_;
};

template <class R, class... Args>
struct Stack<LuaFunction<R(Args...)>> {
  static void Push(lua_State* L, const LuaFunction<R(Args...)>& f) { f.Push(L); }
  static LuaFunction<R(Args...)> Get(lua_State* L, int i) { return LuaFunction<R(Args...)>(L, i); }
  static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_isfunction(L, i); }
};

// The function at a dotted global path as a delegate (empty when the path holds nil).
template <class Sig>
LuaFunction<Sig> GetFunction(LuaEnv& env, std::string_view path) {
  lua_State* L = env.State();
  if (!L) throw LuaException("the Lua environment has been disposed");
  env.PushGlobal(path);
  struct Pop {
    lua_State* L;
    ~Pop() { lua_pop(L, 1); }
  } pop{L};
  try {
    return LuaFunction<Sig>(L, -1);
  } catch (const LuaException& e) {
    throw LuaException(std::string(path) + ": " + e.what());
  }
}

}  // namespace Script
