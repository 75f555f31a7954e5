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

Vector2 MakeVector2(double x, double y) { return {float(x), float(y)}; }
Engine::SceneObject* OwnerOf(RectTransform& r) { return &r.sceneObject(); }
Engine::SceneObject* CanvasOwner(Canvas& c) { return &c.sceneObject(); }

PointerInfo MakePointer1(Vector2 position) { return {position, {}, position, -1}; }
PointerInfo MakePointer2(Vector2 position, Vector2 delta) { return {position, delta, position - delta, -1}; }

}  // namespace

Engine::UI::PointerEventData ToPointerEvent(const PointerInfo& info) {
  Engine::UI::PointerEventData data(Engine::UI::EventSystem::current());
  data.position = info.position;
  data.delta = info.delta;
  data.pressPosition = info.pressPosition;
  data.pointerId = info.pointerId;
  return data;
}

void BindVector2(lua_State* L) {
  LuaClass<Vector2>(L, "Engine.Vector2")
      .Static("New", Function<&MakeVector2>)
      .Property("x", Getter<&Vector2::x>, Setter<&Vector2::x>)
      .Property("y", Getter<&Vector2::y>, Setter<&Vector2::y>);
}

void BindUi(lua_State* L) {
  BindVector2(L);
  LuaClass<PointerInfo>(L, "Engine.UI.PointerEventData")
      .Static("New", Overloads<&MakePointer1, &MakePointer2>)
      .Property("position", Getter<&PointerInfo::position>, Setter<&PointerInfo::position>)
      .Property("delta", Getter<&PointerInfo::delta>, Setter<&PointerInfo::delta>)
      .Property("pressPosition", Getter<&PointerInfo::pressPosition>, Setter<&PointerInfo::pressPosition>)
      .Property("pointerId", Getter<&PointerInfo::pointerId>, Setter<&PointerInfo::pointerId>);
  {
    LuaClass<RectTransform> rect(L, "Engine.UI.RectTransform");
    rect.Property("anchoredPosition", Function<&RectTransform::AnchoredPosition>,
                  Function<&RectTransform::SetAnchoredPosition>)
        .Property("sizeDelta", Function<&RectTransform::SizeDelta>, Function<&RectTransform::SetSizeDelta>)
        .Property("gameObject", Function<&OwnerOf>);
    WithComponentAccess(rect);
  }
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
  BindUiList(L);
  BindUiFocus(L);
  BindUiWidgets(L);
}

}  // namespace Script
