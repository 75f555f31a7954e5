#pragma once
// Binds a C++ class in one Lua state:
//   LuaClass<GameManager>(L, "Game.GameManager")
//       .Constructor<>()
//       .Method("Start", Function<&GameManager::Start>)
//       .Property("isRunning", Getter<&GameManager::isRunning>, Setter<&GameManager::isRunning>)
//       .Static("Instance", Function<&GameManager::Instance>);
// The class table sits at the dotted global path (namespaces are root tables); calling it, or its
// New, constructs an owned object. Instances are boxes (LuaObject.h): methods and properties are
// looked up by name, a missing member raises "<class> has no member '<name>'". A derived class
// names its base (bound first) and inherits its members. Static properties live on the class table.
// The class table is also the class's type handle (LuaType.h).
#include <lua.hpp>

#include <memory>
#include <string>
#include <utility>

#include "engine/SceneObject.h"
#include "script/lua/LuaCall.h"
#include "script/lua/LuaObject.h"
#include "script/lua/LuaType.h"

namespace Script {

// Pushes the table at a dotted global path, making the missing steps.
void PushNamespace(lua_State* L, std::string_view path);

namespace detail {
// Makes the metatable of a class (registry[info]) and its class table at path; leaves
// [metatable, class table] on the stack. With a base, its members are copied in first.
void BeginClass(lua_State* L, const ClassInfo* info, const ClassInfo* base, std::string_view path);
void AddMember(lua_State* L, const char* table, const char* name, lua_CFunction f);  // table: "methods" "getters" "setters"
void AddStatic(lua_State* L, const char* table, const char* name, lua_CFunction f);  // "statics" "sgetters" "ssetters"
void EndClass(lua_State* L);  // pops nothing
}  // namespace detail

template <class T, class Base = void>
class LuaClass {
 public:
  LuaClass(lua_State* L, std::string path) : L_(L) {
    ClassInfo& info = InfoOf<T>();
    info.name = path;
    if constexpr (!std::is_void_v<Base>) {
      info.base = &InfoOf<Base>();
      info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
      detail::BeginClass(L, &info, &InfoOf<Base>(), path);
    } else {
      detail::BeginClass(L, &info, nullptr, path);
    }
    // Script.List(Class): copies of small values, weak handles of engine objects, else pointers.
    if constexpr (kBoxedValue<T>) AddGeneric(info, "List", NewList<T>);
    else if constexpr (std::is_base_of_v<Engine::Object, T>) AddGeneric(info, "List", NewList<Engine::Handle<T>>);
    else AddGeneric(info, "List", NewList<T*>);
    if constexpr (std::is_base_of_v<Engine::Component, T>) {
      info.toComponent = [](void* p) -> void* { return static_cast<Engine::Component*>(static_cast<T*>(p)); };
      AddGeneric(info, "GetComponent", GetComponentOf);
    }
  }
  ~LuaClass() {
    detail::EndClass(L_);
    lua_pop(L_, 2);
  }
  LuaClass(const LuaClass&) = delete;
  LuaClass& operator=(const LuaClass&) = delete;

  // A component class that scripts may add to scene objects (Engine.GameObject.AddComponent(go, T)).
  LuaClass& AddableComponent() {
    static_assert(std::is_base_of_v<Engine::Component, T> && std::is_default_constructible_v<T>);
    AddGeneric(InfoOf<T>(), "AddComponent", AddComponentOf);
    return *this;
  }

  template <class... A>
  LuaClass& Constructor() {
    detail::AddStatic(L_, "statics", "New", Guarded<Construct<A...>>);
    return *this;
  }
  LuaClass& Method(const char* name, lua_CFunction f) {
    detail::AddMember(L_, "methods", name, f);
    return *this;
  }
  LuaClass& Property(const char* name, lua_CFunction get, lua_CFunction set = nullptr) {
    detail::AddMember(L_, "getters", name, get);
    if (set) detail::AddMember(L_, "setters", name, set);
    return *this;
  }
  LuaClass& Static(const char* name, lua_CFunction f) {
    detail::AddStatic(L_, "statics", name, f);
    return *this;
  }
  LuaClass& StaticProperty(const char* name, lua_CFunction get, lua_CFunction set = nullptr) {
    detail::AddStatic(L_, "sgetters", name, get);
    if (set) detail::AddStatic(L_, "ssetters", name, set);
    return *this;
  }

 private:
  // Generic operations on a scene object at index 1.
  static int GetComponentOf(lua_State* L) {
    Stack<T*>::Push(L, GetObjectRef<Engine::SceneObject>(L, 1).template GetComponent<T>());
    return 1;
  }
  static int AddComponentOf(lua_State* L) {
    Stack<T*>::Push(L, &GetObjectRef<Engine::SceneObject>(L, 1).template AddComponent<T>());
    return 1;
  }

  template <class... A>
  static int Construct(lua_State* L) {
    // Called as Class(...) (the class table first) or Class.New(...).
    int first = lua_istable(L, 1) && lua_getmetatable(L, 1) ? (lua_pop(L, 1), 2) : 1;
    if (lua_gettop(L) - first + 1 != static_cast<int>(sizeof...(A)))
      throw LuaException(InfoOf<T>().name + ": the constructor takes " + std::to_string(sizeof...(A)) + " argument(s)");
    return ConstructWith<A...>(L, first, std::index_sequence_for<A...>{});
  }
  template <class... A, std::size_t... I>
  static int ConstructWith(lua_State* L, int first, std::index_sequence<I...>) {
    auto object = std::make_unique<T>(Read<A>(L, first + static_cast<int>(I))...);
    PushBox<T, OwnedHolder<T>>(L, std::move(object));
    return 1;
  }

  lua_State* L_;
};

// An enumeration as a table of its member names to their integer values; __names maps back.
void BindEnum(lua_State* L, std::string_view path, std::initializer_list<std::pair<const char*, lua_Integer>> members);

// Pushes an object of a bound class that Lua owns from now on.
template <class T>
void PushOwned(lua_State* L, std::unique_ptr<T> object) {
  PushBox<T, OwnedHolder<T>>(L, std::move(object));
}

}  // namespace Script
