#pragma once
// Values between C++ and Lua. Stack<T>::Push(L, v) pushes one value; Stack<T>::Get(L, i) reads
// one, raising LuaException on a value of the wrong type (never a Lua error); Stack<T>::Is(L, i)
// tells whether Get would take it (overload choice).
//   integers <-> Lua integers (64-bit); floats <-> numbers; bool; std::string (UTF-8 and byte
//   arrays alike) <-> strings; enums <-> integers; std::optional<T> with nil; lists and maps
//   <-> reference boxes (LuaContainer.h); T* and T& of bound classes <-> boxes (borrowed); Engine::Handle<T>
//   <-> weak boxes; LuaFunction<Sig> <-> functions.
#include <lua.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "script/lua/LuaError.h"
#include "script/lua/LuaObject.h"

namespace Script {

[[noreturn]] void ThrowBadValue(lua_State* L, int index, const char* expected);

// A Lua number as a narrower floating type: beyond its range it becomes an infinity (a plain cast
// would be undefined there).
template <class T>
T NarrowFloat(double v) {
  if constexpr (sizeof(T) < sizeof(double)) {
    if (v > double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::infinity();
    if (v < double(std::numeric_limits<T>::lowest())) return -std::numeric_limits<T>::infinity();
  }
  return static_cast<T>(v);
}

// Types without a specialisation have none of Push, Get, Is (see HasStack).
template <class T, class = void>
struct Stack {};

template <class T>
concept HasStack = requires(lua_State* L) { Stack<T>::Get(L, 1); };

// Small value types (colours, vectors, rectangles) opt in to be copied into a box of their bound
// class: template <> inline constexpr bool kBoxedValue<GamePos> = true;
template <class T>
inline constexpr bool kBoxedValue = false;

template <>
struct Stack<bool> {
  static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
  static bool Get(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
  static bool Is(lua_State* L, int i) { return lua_isboolean(L, i) || lua_isnil(L, i); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
  static T Get(lua_State* L, int i) {
    int ok = 0;
    lua_Integer v = lua_tointegerx(L, i, &ok);
    if (!ok) ThrowBadValue(L, i, "integer");
    return static_cast<T>(v);
  }
  static bool Is(lua_State* L, int i) {
    if (lua_type(L, i) != LUA_TNUMBER) return false;
    int ok = 0;
    lua_tointegerx(L, i, &ok);  // a float with an integral value counts
    return ok != 0;
  }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
  static T Get(lua_State* L, int i) { return static_cast<T>(Stack<std::int64_t>::Get(L, i)); }
  static bool Is(lua_State* L, int i) { return Stack<std::int64_t>::Is(L, i); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
  static T Get(lua_State* L, int i) {
    int ok = 0;
    lua_Number v = lua_tonumberx(L, i, &ok);
    if (!ok) ThrowBadValue(L, i, "number");
    return NarrowFloat<T>(v);
  }
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
};

template <>
struct Stack<std::string> {
  static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
  static std::string Get(lua_State* L, int i) {
    if (lua_type(L, i) != LUA_TSTRING && lua_type(L, i) != LUA_TNUMBER) ThrowBadValue(L, i, "string");
    std::size_t length = 0;
    const char* text = lua_tolstring(L, i, &length);
    return std::string(text, length);
  }
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
};

template <>
struct Stack<std::string_view> {
  static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
  // Valid while the value stays on the stack (for an argument: during the call).
  static std::string_view Get(lua_State* L, int i) {
    if (lua_type(L, i) != LUA_TSTRING) ThrowBadValue(L, i, "string");
    std::size_t length = 0;
    const char* text = lua_tolstring(L, i, &length);
    return std::string_view(text, length);
  }
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
};
template <>
struct Stack<const char*> {
  static void Push(lua_State* L, const char* v) { lua_pushstring(L, v); }
};

template <class T>
struct Stack<std::optional<T>> {
  static void Push(lua_State* L, const std::optional<T>& v) {
    if (v) Stack<T>::Push(L, *v); else lua_pushnil(L);
  }
  static std::optional<T> Get(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return std::nullopt;
    return Stack<T>::Get(L, i);
  }
  static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || Stack<T>::Is(L, i); }
};

// Bound classes by pointer: borrowed (the core keeps the object alive longer than the scripts).
template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
  static void Push(lua_State* L, T* v) {
    if (!v) return lua_pushnil(L);
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
      PushBox<T, HandleHolder<T>>(L, Engine::Handle<T>(v));
    } else {
      PushBox<T, BorrowedHolder<T>>(L, v);
    }
  }
  static T* Get(lua_State* L, int i) {
    bool wrong = false;
    T* object = ToObject<T>(L, i, &wrong);
    if (wrong) ThrowBadValue(L, i, InfoOf<T>().name.c_str());
    return object;
  }
  static bool Is(lua_State* L, int i) {
    bool wrong = false;
    ToObject<T>(L, i, &wrong);
    return !wrong;
  }
};

template <class T>
struct Stack<Engine::Handle<T>> {
  static void Push(lua_State* L, const Engine::Handle<T>& v) { Stack<T*>::Push(L, v.Get()); }
  static Engine::Handle<T> Get(lua_State* L, int i) { return Engine::Handle<T>(Stack<T*>::Get(L, i)); }
  static bool Is(lua_State* L, int i) { return Stack<T*>::Is(L, i); }
};

template <class T>
struct Stack<T, std::enable_if_t<kBoxedValue<T>>> {
  static void Push(lua_State* L, const T& v) { PushBox<T, OwnedHolder<T>>(L, std::make_unique<T>(v)); }
  static T Get(lua_State* L, int i) {
    bool wrong = false;
    T* object = ToObject<T>(L, i, &wrong);
    if (!object) ThrowBadValue(L, i, InfoOf<T>().name.c_str());
    return *object;
  }
  static bool Is(lua_State* L, int i) { return ToObject<T>(L, i) != nullptr; }
};

// Argument types as written in signatures: const T& and T by value read alike.
template <class T>
using Arg = std::remove_cv_t<std::remove_reference_t<T>>;

// A bound class taken by reference: nil or a destroyed object is refused.
template <class T>
T& GetObjectRef(lua_State* L, int i) {
  T* object = Stack<T*>::Get(L, i);
  if (!object) throw LuaException("bad argument #" + std::to_string(i) + ": " + InfoOf<T>().name +
                                  " expected, got nil or a destroyed object");
  return *object;
}

}  // namespace Script

// Lists and maps (reference boxes) come last: they are made of the values above.
#include "script/lua/LuaContainer.h"
