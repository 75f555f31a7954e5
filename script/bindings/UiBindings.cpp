// What the widget bindings share: Engine.Vector2, the rect transform and the engine's scroll view
// as far as the widgets' scripts use them, and the order the widget groups are bound in.
#include "script/bindings/UiBindings.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "script/bindings/Bindings.h"

namespace Script {

namespace {

using Engine::Vector2;
using Engine::UI::Canvas;
using Engine::UI::RectTransform;
using Engine::UI::ScrollRect;

Engine::SceneObject* CanvasOwner(Canvas& c) { return &c.sceneObject(); }

// A pointer that has not moved: the delta is zero, so the press position equals the position, and
// the pointer id is -1.
PointerInfo MakePointer1(Vector2 position) { return {position, {}, position, -1}; }
// The press point is worked back from the movement: position (50, 20) with delta (10, 0) gives a
// press position of (40, 20).
PointerInfo MakePointer2(Vector2 position, Vector2 delta) { return {position, delta, position - delta, -1}; }

// The listeners' book: registry[&kBook][key][fn] = {tokens}.
struct HandlerToken {
  std::shared_ptr<const void> token;
};
// The address alone serves as the registry key, so the value is never read.
const char kBook = 0;

void EnsureTokenClass(lua_State* L) {
  if (!IsBound<HandlerToken>(L)) LuaClass<HandlerToken>(L, "Script.UIHandler");
}
// Pushes the book of one key.
void PushBook(lua_State* L, const void* key) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kBook) != LUA_TTABLE) {
    lua_pop(L, 1);
    // The new table is pushed twice because lua_rawsetp pops one copy, and the other stays on the
    // stack for the next step.
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kBook);
  }
  if (lua_rawgetp(L, -1, key) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    // The stack here is book, new table, new table, so the book sits at -3.
    lua_rawsetp(L, -3, key);
  }
  // The outer book is dropped, which leaves exactly one pushed table, whichever branches ran.
  lua_remove(L, -2);
}

}  // namespace

void RememberListener(lua_State* L, const void* key, int fn, std::shared_ptr<const void> token) {
  // The index is made absolute first, since the pushes below would shift a relative one.
  fn = lua_absindex(L, fn);
  EnsureTokenClass(L);
  PushBook(L, key);
  lua_pushvalue(L, fn);
  if (lua_rawget(L, -2) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, fn);
    lua_pushvalue(L, -2);
    // With book, list, fn and list on the stack, -4 is the book, so this stores book[fn] = list
    // and leaves the list on top.
    lua_rawset(L, -4);
  }
  PushOwned(L, std::make_unique<HandlerToken>(HandlerToken{std::move(token)}));
  // Appends the token: a list that holds two tokens gets the new one at index 3, so the latest
  // registration is the last.
  lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
  lua_pop(L, 2);
}
std::shared_ptr<const void> ForgetListener(lua_State* L, const void* key, int fn) {
  fn = lua_absindex(L, fn);
  std::shared_ptr<const void> token;
  PushBook(L, key);
  lua_pushvalue(L, fn);
  if (lua_rawget(L, -2) == LUA_TTABLE) {
    auto last = static_cast<lua_Integer>(lua_rawlen(L, -1));
    if (last > 0) {
      lua_rawgeti(L, -1, last);
      // The shared pointer is copied out before the box is popped, so the token outlives the box's
      // collection by Lua.
      if (auto* held = ToObject<HandlerToken>(L, -1)) token = held->token;
      lua_pop(L, 1);
      lua_pushnil(L);
      // Clearing the last slot keeps the list without gaps, which lua_rawlen relies on: {a, b}
      // becomes {a} and b is returned.
      lua_rawseti(L, -2, last);
    }
  }
  lua_pop(L, 2);
  return token;
}
void ForgetAllListeners(lua_State* L, const void* key) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kBook) == LUA_TTABLE) {
    // Only the book's entry goes. The tokens are not cancelled here, and they end when Lua
    // collects their boxes.
    lua_pushnil(L);
    lua_rawsetp(L, -2, key);
  }
  lua_pop(L, 1);
}

Engine::UI::PointerEventData ToPointerEvent(const PointerInfo& info) {
  // Four values are carried over below, and everything else in the event keeps what its
  // constructor gave it.
  Engine::UI::PointerEventData data(Engine::UI::EventSystem::current());
  data.position = info.position;
  data.delta = info.delta;
  data.pressPosition = info.pressPosition;
  data.pointerId = info.pointerId;
  return data;
}

void BindUi(lua_State* L) {
  LuaClass<PointerInfo>(L, "Engine.UI.PointerEventData")
      .Static("New", Overloads<&MakePointer1, &MakePointer2>)
      .Property("position", Getter<&PointerInfo::position>, Setter<&PointerInfo::position>)
      .Property("delta", Getter<&PointerInfo::delta>, Setter<&PointerInfo::delta>)
      .Property("pressPosition", Getter<&PointerInfo::pressPosition>, Setter<&PointerInfo::pressPosition>)
      .Property("pointerId", Getter<&PointerInfo::pointerId>, Setter<&PointerInfo::pointerId>);
  // Engine.RectTransform is bound with the app services (its rect extensions need it).
  {
    LuaClass<ScrollRect> scroll(L, "Engine.UI.ScrollRect");
    scroll.Property("normalizedPosition", Function<&ScrollRect::normalizedPosition>,
                    Function<&ScrollRect::SetNormalizedPosition>)
        .Property("horizontalNormalizedPosition", Function<&ScrollRect::horizontalNormalizedPosition>,
                  Function<&ScrollRect::SetHorizontalNormalizedPosition>)
        .Property("verticalNormalizedPosition", Function<&ScrollRect::verticalNormalizedPosition>,
                  Function<&ScrollRect::SetVerticalNormalizedPosition>);
    WithComponentAccess(scroll);
  }
  {
    LuaClass<Canvas> canvas(L, "Engine.UI.Canvas");
    canvas.Property("sortingOrder", Getter<&Canvas::sortingOrder>, Setter<&Canvas::sortingOrder>)
        .Property("overrideSorting", Getter<&Canvas::overrideSorting>, Setter<&Canvas::overrideSorting>)
        .Property("sortingLayerName", Getter<&Canvas::sortingLayerName>, Setter<&Canvas::sortingLayerName>)
        .Property("gameObject", Function<&CanvasOwner>)
        .Method("IsRootCanvas", Function<&Canvas::IsRootCanvas>);
    WithComponentAccess(canvas);
  }
  // The list group derives Pax.UScrollRect from Engine.UI.ScrollRect, so that base has to be bound
  // above before this call.
  BindUiList(L);
  BindUiFocus(L);
  BindUiWidgets(L);
}

}  // namespace Script
