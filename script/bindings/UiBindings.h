#pragma once
// The widgets as the scripts see them, one binding function a group, and what the groups share:
// 2-D and 3-D vectors copied, components reached from their scene object by class
// (Pax.RecyclerVerticalRect.Get(go) / .Add(go)), and Lua functions as removable callbacks.
#include <lua.hpp>

#include <cstdint>
#include <memory>

#include "app/events/Callback.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaFunction.h"

namespace Script {

template <>
inline constexpr bool kBoxedValue<Engine::Vector2> = true;
template <>
inline constexpr bool kBoxedValue<Engine::Vector3> = true;

void BindUiList(lua_State* L);     // the scroll views, lists, grids, recycler and page views
void BindUiFocus(lua_State* L);    // the focus manager, focus windows and item triggers
void BindUiWidgets(lua_State* L);  // touch input, sticks and buttons, drag and drop, layout, screen, AR

// Engine.Vector2 (Engine.Vector3 is bound with the engine's basics).
void BindVector2(lua_State* L);

// A pointer event as the scripts see it: a copy (Engine.UI.PointerEventData), never a reference
// that could outlive the event. Scripts make one to call a widget's drag callbacks themselves.
struct PointerInfo {
  Engine::Vector2 position, delta, pressPosition;
  int pointerId = -1;
};
template <>
inline constexpr bool kBoxedValue<PointerInfo> = true;
inline PointerInfo ToPointerInfo(const Engine::UI::PointerEventData& p) {
  return {p.position, p.delta, p.pressPosition, p.pointerId};
}
// An event of the current event system carrying the copy's values.
Engine::UI::PointerEventData ToPointerEvent(const PointerInfo& info);

// A widget's pointer callback called by the scripts with a PointerInfo.
template <auto F>
void CallWithPointer(typename Signature<decltype(F)>::Self& self, PointerInfo info) {
  Engine::UI::PointerEventData data = ToPointerEvent(info);
  (self.*F)(data);
}
template <auto F>
constexpr lua_CFunction PointerCall = Function<&CallWithPointer<F>>;

// The first component of class T (or derived) on the object, or nil.
template <class T>
T* GetComponentOf(Engine::SceneObject& object) {
  return object.GetComponent<T>();
}
// A new component of class T on the object.
template <class T>
T* AddComponentTo(Engine::SceneObject& object) {
  return &object.AddComponent<T>();
}

// Binds Get and Add (Add only for a class that can be made) on a component class.
template <class T, class Base = void>
LuaClass<T, Base>& WithComponentAccess(LuaClass<T, Base>& type) {
  type.Static("Get", Function<&GetComponentOf<T>>);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    type.Static("Add", Function<&AddComponentTo<T>>);
  }
  return type;
}

// A Lua function as an App::Callback: one Lua function is one identity, so the callback made for
// a removal compares equal to the one added. The call is a delegate (throws once the environment
// has gone).
template <class... Args>
App::Callback<Args...> ToAppCallback(lua_State* L, int index) {
  if (!lua_isfunction(L, index)) throw LuaException("a function expected as the handler");
  auto identity = reinterpret_cast<std::uintptr_t>(lua_topointer(L, index));
  LuaFunction<void(Args...)> handler(L, index);
  return App::Callback<Args...>(identity, [handler](Args... args) { handler(args...); });
}

// A shared core object boxed for Lua: the box keeps it alive as long as the script holds it.
template <class T>
struct SharedHolder final : Holder {
  explicit SharedHolder(std::shared_ptr<T> p) : object(std::move(p)) {}
  void* Get() override { return object.get(); }
  std::shared_ptr<T> object;
};
template <class T>
void PushShared(lua_State* L, std::shared_ptr<T> object) {
  if (!object) return lua_pushnil(L);
  PushBox<T, SharedHolder<T>>(L, std::move(object));
}

}  // namespace Script
