#pragma once
// The widgets as the scripts see them, one binding function a group, and what the groups share:
// 2-D and 3-D vectors copied, components reached from their scene object by type handle
// (go:GetComponent(Pax.RecyclerVerticalRect), go:AddComponent(Pax.KDrag)), Lua functions as
// removable callbacks, the listeners' book and owner-checked event references.
#include <lua.hpp>

#include <cstdint>
#include <memory>

#include "app/events/Callback.h"
#include "engine/Event.h"
#include "engine/SceneObject.h"
#include "engine/Subscription.h"
#include "engine/ui/EventData.h"
#include "script/bindings/EngineValues.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaFunction.h"

namespace Script {

void BindUiList(lua_State* L);     // the scroll views, lists, grids, recycler and page views
void BindUiFocus(lua_State* L);    // the focus manager, focus windows and item triggers
void BindUiWidgets(lua_State* L);  // touch input, sticks and buttons, drag and drop, layout, screen, AR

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

// A component class the scripts may also add (go:AddComponent(T)); go:GetComponent(T) comes with
// every bound component class.
template <class T, class Base = void>
LuaClass<T, Base>& WithComponentAccess(LuaClass<T, Base>& type) {
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) type.AddableComponent();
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
void PushShared(lua_State* L, std::shared_ptr<T> object) {
  if (!object) return lua_pushnil(L);
  PushBox<T, SharedHolder<T>>(L, std::move(object));
}

// Which Lua function registered which listeners on one core event or delegate (key): a book in
// the environment's registry, so that removing a function takes away its latest registration.
void RememberListener(lua_State* L, const void* key, int fn, std::shared_ptr<const void> token);
// The latest token the function at fn registered under key, taken out of the book; null if none.
std::shared_ptr<const void> ForgetListener(lua_State* L, const void* key, int fn);
void ForgetAllListeners(lua_State* L, const void* key);

// An event member of a component as the scripts see it: Add(fn) and Remove(fn) (the latest
// listener of that function). The reference checks its component is alive before every use, so
// one kept past the component raises an error instead of reaching freed memory. A listener lives
// while its registration is in the book, or, with a keeper, as long as the keeper holds it.
using ListenerKeeper = void (*)(Engine::Component& owner, Engine::Subscription subscription);
template <class... Args>
struct ComponentEventRef {
  Engine::Handle<Engine::Component> owner;
  Engine::Event<Args...>* event;
  ListenerKeeper keeper;
  Engine::Component& Owner() const {
    if (!owner.Get()) throw LuaException("the event's component has been destroyed");
    return *owner.Get();
  }
};
struct ScriptListener {
  bool on = true;
  Engine::Subscription subscription;
};
template <class... Args>
int ComponentEventAdd(lua_State* L) {
  auto& ref = GetObjectRef<ComponentEventRef<Args...>>(L, 1);
  Engine::Component& owner = ref.Owner();
  if (!lua_isfunction(L, 2)) throw LuaException("Add: a function expected");
  LuaFunction<void(Args...)> handler(L, 2);
  auto listener = std::make_shared<ScriptListener>();
  // The book holds the listener: once removed, or once the environment has gone, it does nothing.
  Engine::Subscription subscription =
      ref.event->Subscribe([handler, weak = std::weak_ptr<const ScriptListener>(listener)](Args... args) {
        auto alive = weak.lock();
        if (alive && alive->on) handler(args...);
      });
  if (ref.keeper) {
    ref.keeper(owner, std::move(subscription));
  } else {
    listener->subscription = std::move(subscription);
  }
  RememberListener(L, ref.event, 2, listener);
  return 0;
}
template <class... Args>
int ComponentEventRemove(lua_State* L) {
  auto& ref = GetObjectRef<ComponentEventRef<Args...>>(L, 1);
  ref.Owner();
  auto listener = std::const_pointer_cast<ScriptListener>(
      std::static_pointer_cast<const ScriptListener>(ForgetListener(L, ref.event, 2)));
  bool removed = listener && listener->on;
  if (listener) {
    listener->on = false;
    listener->subscription.Cancel();
  }
  lua_pushboolean(L, removed);
  return 1;
}
template <class... Args>
void PushComponentEvent(lua_State* L, Engine::Component& owner, Engine::Event<Args...>& event, ListenerKeeper keeper) {
  using Ref = ComponentEventRef<Args...>;
  if (!IsBound<Ref>(L)) {
    LuaClass<Ref>(L, "Script.ComponentEvent")
        .Method("Add", Guarded<ComponentEventAdd<Args...>>)
        .Method("Remove", Guarded<ComponentEventRemove<Args...>>);
  }
  PushOwned(L, std::make_unique<Ref>(Ref{Engine::Handle<Engine::Component>(&owner), &event, keeper}));
}
template <auto Member, ListenerKeeper Keeper>
int ComponentEventGet(lua_State* L) {
  auto& self = GetObjectRef<typename MemberOf<decltype(Member)>::Class>(L, 1);
  PushComponentEvent(L, self, self.*Member, Keeper);
  return 1;
}
// An event member (Engine::Event or a derived one) as a read-only property.
template <auto Member, ListenerKeeper Keeper = nullptr>
constexpr lua_CFunction ComponentEventProperty = Guarded<ComponentEventGet<Member, Keeper>>;

}  // namespace Script
