#pragma once
// Core objects seen from Lua: a userdata box that holds the object owned, borrowed (a singleton,
// an object that outlives the scripts) or through an engine weak handle (null once the object is
// destroyed), tagged with its class so that a method checks its receiver with one comparison.
#include <lua.hpp>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/Handle.h"
#include "script/lua/LuaError.h"

namespace Script {

// One bound class. base and toBase make an object of this class usable where its base is asked.
struct ClassInfo {
  std::string name;  // "Game.GameManager"
  const ClassInfo* base = nullptr;
  void* (*toBase)(void*) = nullptr;
  void* (*toComponent)(void*) = nullptr;  // an engine component class: the object as Engine::Component*
  // Generic operations made for this type (AddComponent, List, ObjectPool...), reached from Lua
  // through its type handle (LuaType.h). Each throws on failure; none raises a Lua error.
  std::map<std::string, lua_CFunction, std::less<>> generics;
};

template <class T>
ClassInfo& InfoOf() {
  static ClassInfo info = [] {
    ClassInfo made;
    made.name = std::string("unbound ") + typeid(T).name();
    return made;
  }();
  return info;
}

struct Holder {
  virtual ~Holder() = default;
  virtual void* Get() = 0;
};

template <class T>
struct OwnedHolder final : Holder {
  explicit OwnedHolder(std::unique_ptr<T> p) : object(std::move(p)) {}
  void* Get() override { return object.get(); }
  std::unique_ptr<T> object;
};

// Shared with the core (a pool's items): alive while either side holds it.
template <class T>
struct SharedHolder final : Holder {
  explicit SharedHolder(std::shared_ptr<T> p) : object(std::move(p)) {}
  void* Get() override { return object.get(); }
  std::shared_ptr<T> object;
};

template <class T>
struct BorrowedHolder final : Holder {
  explicit BorrowedHolder(T* p) : object(p) {}
  void* Get() override { return object; }
  T* object;
};

template <class T>
struct HandleHolder final : Holder {
  explicit HandleHolder(Engine::Handle<T> h) : handle(std::move(h)) {}
  void* Get() override { return handle.Get(); }
  Engine::Handle<T> handle;
};

struct Box {
  const ClassInfo* type;
  Holder* holder;  // placement-made right after the box, in the same userdata
};

// Whether the class T's metatable has been registered in this state (LuaClass<T>).
template <class T>
bool IsBound(lua_State* L) {
  bool bound = lua_rawgetp(L, LUA_REGISTRYINDEX, &InfoOf<T>()) == LUA_TTABLE;
  lua_pop(L, 1);
  return bound;
}

template <class T, class H, class... A>
void PushBoxWithValues(lua_State* L, int userValues, A&&... args);

// Pushes a new box of class T around the holder H (made from args). The class's metatable must have
// been registered in this state (LuaClass<T>), else LuaException.
template <class T, class H, class... A>
void PushBox(lua_State* L, A&&... args) {
  PushBoxWithValues<T, H>(L, 0, std::forward<A>(args)...);
}

// The same with room for `userValues` Lua values kept alive by the box (lua_setiuservalue).
template <class T, class H, class... A>
void PushBoxWithValues(lua_State* L, int userValues, A&&... args) {
  constexpr std::size_t offset = (sizeof(Box) + alignof(H) - 1) / alignof(H) * alignof(H);
  void* memory = lua_newuserdatauv(L, offset + sizeof(H), userValues);
  auto* box = static_cast<Box*>(memory);
  box->type = &InfoOf<T>();
  box->holder = nullptr;
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &InfoOf<T>()) != LUA_TTABLE) {
    lua_pop(L, 2);
    throw LuaException("class " + InfoOf<T>().name + " is not bound in this environment");
  }
  lua_setmetatable(L, -2);
  box->holder = new (static_cast<char*>(memory) + offset) H(std::forward<A>(args)...);
}

// The box at index when it is one of ours, else null.
Box* ToBox(lua_State* L, int index);

// The object of class T (or derived) at index; null for nil or a destroyed engine object.
// Another kind of value raises LuaException.
template <class T>
T* ToObject(lua_State* L, int index, bool* wrongType = nullptr) {
  Box* box = ToBox(L, index);
  if (!box || !box->holder) {
    if (wrongType) *wrongType = !lua_isnil(L, index);
    return nullptr;
  }
  const ClassInfo* want = &InfoOf<T>();
  void* object = box->holder->Get();
  for (const ClassInfo* type = box->type; type; type = type->base) {
    if (type == want) {
      if (wrongType) *wrongType = false;
      return static_cast<T*>(object);
    }
    if (object && type->toBase) object = type->toBase(object);
  }
  if (wrongType) *wrongType = true;
  return nullptr;
}

}  // namespace Script
