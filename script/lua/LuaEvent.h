#pragma once
// The core's events (Game::Event, Engine::Event) as the scripts see them: a property whose value has Add(fn) and
// Remove(fn); Remove takes away the latest subscription of that same function (the same Lua
// function value, as "-=" does), so a script need not keep ids. Which functions hold which
// subscriptions is kept on the Lua side, per event; the core holds only the delegates.
//   .Property("onChangeFps", EventProperty<&GameLogicManager::onChangeFps>)
#include <lua.hpp>

#include "battle/base/Event.h"
#include "engine/Event.h"
#include "engine/Subscription.h"
#include "script/lua/LuaCall.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaFunction.h"

namespace Script {

// Where an event proxy finds its event: inside the object of the box it was read from (which the
// proxy's box keeps alive), else at a fixed address (a static or a singleton). Gone, and an error
// for the script, once that object is.
template <class E>
struct EventPlace {
  Box* owner = nullptr;
  std::uintptr_t offset = 0;
  E* direct = nullptr;

  E& Get() const {
    if (!owner) return *direct;
    void* object = owner->holder ? owner->holder->Get() : nullptr;
    if (!object) throw LuaException("the event behind this reference is gone");
    return *reinterpret_cast<E*>(reinterpret_cast<std::uintptr_t>(object) + offset);
  }
};

// Pushes a box of the proxy P for `event`, anchored on the box at `anchor` when the event lies in
// that box's object (0: none).
template <class P, class E>
void PushEventProxy(lua_State* L, E& event, int anchor) {
  anchor = anchor ? lua_absindex(L, anchor) : 0;
  Box* owner = anchor ? ToBox(L, anchor) : nullptr;
  void* object = owner && owner->holder ? owner->holder->Get() : nullptr;
  EventPlace<E> place;
  if (object) {
    place.owner = owner;
    place.offset = reinterpret_cast<std::uintptr_t>(&event) - reinterpret_cast<std::uintptr_t>(object);
  } else {
    place.direct = &event;
  }
  PushBoxWithValues<P, OwnedHolder<P>>(L, 1, std::make_unique<P>(P{place}));
  if (place.owner) {
    lua_pushvalue(L, anchor);
    lua_setiuservalue(L, -2, 1);
  }
}

template <class... Args>
struct EventProxy {
  EventPlace<Game::Event<Args...>> place;
  Game::Event<Args...>* event() const { return &place.Get(); }
};

// Pushes the table of subscriptions of one event (function -> list of handler ids), made when missing.
void PushEventBook(lua_State* L, const void* event);
// Pushes that book and, above it, the list kept for the function at stack index 2, made when missing.
void PushHandlerList(lua_State* L, const void* event);

template <class... Args>
int EventAdd(lua_State* L) {
  auto& proxy = GetObjectRef<EventProxy<Args...>>(L, 1);
  if (!lua_isfunction(L, 2)) throw LuaException("Add: a function expected");
  LuaFunction<void(Args...)> handler(L, 2);
  Game::HandlerId id = proxy.event()->Add([handler](Args... args) { handler(args...); });
  PushHandlerList(L, proxy.event());
  lua_pushinteger(L, static_cast<lua_Integer>(id));
  lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
  lua_pop(L, 2);
  return 0;
}

template <class... Args>
int EventRemove(lua_State* L) {
  auto& proxy = GetObjectRef<EventProxy<Args...>>(L, 1);
  PushEventBook(L, proxy.event());
  lua_pushvalue(L, 2);
  bool removed = false;
  if (lua_rawget(L, -2) == LUA_TTABLE) {
    auto last = static_cast<lua_Integer>(lua_rawlen(L, -1));
    if (last > 0) {
      lua_rawgeti(L, -1, last);
      auto id = static_cast<Game::HandlerId>(lua_tointeger(L, -1));
      lua_pop(L, 1);
      lua_pushnil(L);
      lua_rawseti(L, -2, last);
      removed = proxy.event()->Remove(id);
    }
  }
  lua_pop(L, 2);
  lua_pushboolean(L, removed);
  return 1;
}

template <class... Args>
std::int64_t EventCount(EventProxy<Args...>& proxy) {
  return static_cast<std::int64_t>(proxy.event()->Count());
}

// anchor: the stack index of the box whose object holds the event, or 0.
template <class... Args>
void PushEvent(lua_State* L, Game::Event<Args...>& event, int anchor = 0) {
  using Proxy = EventProxy<Args...>;
  if (!IsBound<Proxy>(L)) {
    LuaClass<Proxy>(L, "Script.Event")
        .Method("Add", Guarded<EventAdd<Args...>>)
        .Method("Remove", Guarded<EventRemove<Args...>>)
        .Method("Count", Function<&EventCount<Args...>>);
  }
  PushEventProxy<Proxy>(L, event, anchor);
}

// Engine events hand out subscriptions: the book keeps them (boxed) until Remove cancels one.
template <class... Args>
struct EngineEventProxy {
  EventPlace<Engine::Event<Args...>> place;
  Engine::Event<Args...>* event() const { return &place.Get(); }
};

inline void EnsureSubscriptionClass(lua_State* L) {
  if (!IsBound<Engine::Subscription>(L)) {
    LuaClass<Engine::Subscription>(L, "Script.Subscription").Method("Cancel", Function<&Engine::Subscription::Cancel>);
  }
}

template <class... Args>
int EngineEventAdd(lua_State* L) {
  auto& proxy = GetObjectRef<EngineEventProxy<Args...>>(L, 1);
  if (!lua_isfunction(L, 2)) throw LuaException("Add: a function expected");
  LuaFunction<void(Args...)> handler(L, 2);
  EnsureSubscriptionClass(L);
  PushOwned(L, std::make_unique<Engine::Subscription>(proxy.event()->Subscribe([handler](Args... args) { handler(args...); })));
  int box = lua_gettop(L);
  PushHandlerList(L, proxy.event());
  lua_pushvalue(L, box);
  lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
  lua_settop(L, box - 1);
  return 0;
}

template <class... Args>
int EngineEventRemove(lua_State* L) {
  auto& proxy = GetObjectRef<EngineEventProxy<Args...>>(L, 1);
  PushEventBook(L, proxy.event());
  lua_pushvalue(L, 2);
  bool removed = false;
  if (lua_rawget(L, -2) == LUA_TTABLE) {
    auto last = static_cast<lua_Integer>(lua_rawlen(L, -1));
    if (last > 0) {
      lua_rawgeti(L, -1, last);
      if (auto* subscription = ToObject<Engine::Subscription>(L, -1)) {
        removed = subscription->Active();
        subscription->Cancel();
      }
      lua_pop(L, 1);
      lua_pushnil(L);
      lua_rawseti(L, -2, last);
    }
  }
  lua_pop(L, 2);
  lua_pushboolean(L, removed);
  return 1;
}

template <class... Args>
void PushEvent(lua_State* L, Engine::Event<Args...>& event, int anchor = 0) {
  using Proxy = EngineEventProxy<Args...>;
  if (!IsBound<Proxy>(L)) {
    LuaClass<Proxy>(L, "Script.EngineEvent")
        .Method("Add", Guarded<EngineEventAdd<Args...>>)
        .Method("Remove", Guarded<EngineEventRemove<Args...>>);
  }
  PushEventProxy<Proxy>(L, event, anchor);
}

template <auto Member>
int EventGetter(lua_State* L) {
  auto& self = GetObjectRef<typename MemberOf<decltype(Member)>::Class>(L, 1);
  PushEvent(L, self.*Member, 1);
  return 1;
}

// An event member as a read-only property.
template <auto Member>
constexpr lua_CFunction EventProperty = Guarded<EventGetter<Member>>;

}  // namespace Script
