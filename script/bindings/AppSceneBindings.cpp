// Scene objects, UI rectangles and pictures as the app's helpers give them to the scripts.
//
// Generic helpers take the component's type handle after the object (a bound component class;
// adding needs one that scripts may add):
//   QVUtils.AddSingleComponent(go, T)                       the T of go, added first when missing
//   MethodExtensionForEngine.GetOrAddComponent(go, T)       the same, and always enabled
//   MethodExtensionForEngine.GetOrAddComponent(c, T, flag)  on c's object; enabled when flag is true
// and FindOrAddChildObject, walk; EngineObjectExtention.IsNull(o). The small components (KDontDestroyOnLoad, KScreenOrientation,
// ReloadLayoutOnExitGame) are addable.
//
// RectTransformExtensions.WorldRect(rt) gives an Engine.Rect; Overlaps(a, b [, allowInverse]).
// When no other binding has bound them, the rect transform (Engine.RectTransform: anchors, pivot,
// size delta, anchored position, rect, position, localScale, SetSizeWithCurrentAnchors) and the
// values it uses (Engine.Vector2, Engine.Rect) are bound here with the least surface those need.
//
// The picture writers take the packs' assets: WriteTextureToFile(FullPath)(texture, rect, path)
// with a texture asset and an Engine.Rect in pixels (y from the bottom, whole numbers), and
// WriteSprite*(sprite, path) with a sprite asset; anything else raises, a failed write is false.
#include <cmath>

#include "app/helpers/EngineExtensions.h"
#include "app/helpers/RectTransformExtensions.h"
#include "app/helpers/SmallComponents.h"
#include "engine/packs/Asset.h"
#include "engine/ui/RectTransform.h"
#include "script/bindings/AppBindings.h"
#include "script/bindings/EngineValues.h"
#include "script/lua/LuaClass.h"

namespace Script {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::Rect;
using Engine::UI::RectTransform;

// ---- components by type handle ----

// The engine component in the box at index, or null.
Engine::Component* ComponentAt(lua_State* L, int index) {
  Box* box = ToBox(L, index);
  void* object = box && box->holder ? box->holder->Get() : nullptr;
  for (const ClassInfo* type = box ? box->type : nullptr; type && object; type = type->base) {
    if (type->toComponent) return static_cast<Engine::Component*>(type->toComponent(object));
    if (!type->toBase) break;
    object = type->toBase(object);
  }
  return nullptr;
}

lua_CFunction GenericOf(const ClassInfo& type, std::string_view caller, std::string_view op) {
  auto it = type.generics.find(op);
  if (it != type.generics.end()) return it->second;
  throw LuaException(std::string(caller) + ": " + type.name +
                     (op == "GetComponent" ? " is not a component" : " is not a component that scripts may add"));
}

// Leaves the object's component of the type alone on the stack, added first when it has none.
Engine::Component& FindOrAdd(lua_State* L, SceneObject& object, const ClassInfo& type, std::string_view caller) {
  lua_CFunction get = GenericOf(type, caller, "GetComponent");
  lua_settop(L, 0);
  Stack<SceneObject*>::Push(L, &object);
  get(L);
  if (lua_isnil(L, -1)) {
    lua_CFunction add = GenericOf(type, caller, "AddComponent");
    lua_settop(L, 0);
    Stack<SceneObject*>::Push(L, &object);
    add(L);
  }
  lua_replace(L, 1);
  lua_settop(L, 1);
  Engine::Component* component = ComponentAt(L, 1);
  if (!component) throw LuaException(std::string(caller) + ": the " + type.name + " is gone");
  return *component;
}

int AddSingleComponent(lua_State* L) {
  SceneObject& go = GetObjectRef<SceneObject>(L, 1);
  FindOrAdd(L, go, CheckTypeHandle(L, 2, "AddSingleComponent"), "AddSingleComponent");
  return 1;
}

int GetOrAddComponent(lua_State* L) {
  const ClassInfo& type = CheckTypeHandle(L, 2, "GetOrAddComponent");
  bool enable = true;
  SceneObject* object = ToObject<SceneObject>(L, 1);
  if (!object) {
    Engine::Component* child = ComponentAt(L, 1);
    if (!child) throw LuaException("GetOrAddComponent: a GameObject or a component expected as argument #1");
    object = &child->sceneObject();
    enable = lua_toboolean(L, 3) != 0;
  }
  Engine::Component& component = FindOrAdd(L, *object, type, "GetOrAddComponent");
  if (enable) component.SetEnabled(true);
  return 1;
}

SceneObject* FindOrAddChild(SceneObject& parent, std::string name) { return &App::FindOrAddChildObject(parent, name); }
void Walk(SceneObject& root, LuaFunction<void(SceneObject*)> f) {
  App::walk(root, [&](SceneObject& o) { f(&o); });
}

// ---- rect transforms ----

Vector2 AnchorMin(RectTransform& t) { return t.AnchorMin(); }
void SetAnchorMin(RectTransform& t, Vector2 v) { t.SetAnchorMin(v); }
Vector2 AnchorMax(RectTransform& t) { return t.AnchorMax(); }
void SetAnchorMax(RectTransform& t, Vector2 v) { t.SetAnchorMax(v); }
Vector2 Pivot(RectTransform& t) { return t.Pivot(); }
void SetPivot(RectTransform& t, Vector2 v) { t.SetPivot(v); }
Vector2 SizeDelta(RectTransform& t) { return t.SizeDelta(); }
void SetSizeDelta(RectTransform& t, Vector2 v) { t.SetSizeDelta(v); }
Vector2 AnchoredPosition(RectTransform& t) { return t.AnchoredPosition(); }
void SetAnchoredPosition(RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); }
Rect RectOfTransform(RectTransform& t) { return t.GetRect(); }
SceneObject* ObjectOf(RectTransform& t) { return &t.sceneObject(); }
Vector3 Position(RectTransform& t) { return t.sceneObject().Position(); }
void SetPosition(RectTransform& t, Vector3 v) { t.sceneObject().SetPosition(v); }
Vector3 LocalScale(RectTransform& t) { return t.sceneObject().LocalScale(); }
void SetLocalScale(RectTransform& t, Vector3 v) { t.sceneObject().SetLocalScale(v); }

Rect WorldRect(RectTransform& t) {
  App::WorldRectangle r = App::RectTransformExtensions::WorldRect(App::ViewOf(t));
  return {r.x, r.y, r.width, r.height};
}
bool Overlaps(RectTransform& a, RectTransform& b, std::optional<bool> allowInverse) {
  return App::RectTransformExtensions::Overlaps(App::ViewOf(a), App::ViewOf(b), allowInverse.value_or(false));
}

// ---- pictures ----

template <class T>
const T& AssetAs(Engine::Packs::Asset& asset, const char* what) {
  if (auto* typed = dynamic_cast<const T*>(&asset)) return *typed;
  throw LuaException(std::string("a ") + what + " asset expected, got " + asset.name() + " (" +
                     std::string(Engine::Packs::AssetTypeName(asset.type())) + ")");
}
// Pixels: whole numbers; anything else (fractions, infinities) is a rectangle no texture holds.
App::PixelRect PixelsOf(const Rect& r) {
  auto whole = [](float v) { return std::isfinite(v) && std::fabs(v) < 1e9f && v == std::trunc(v); };
  if (!whole(r.x) || !whole(r.y) || !whole(r.width) || !whole(r.height)) return {};
  return {int(r.x), int(r.y), int(r.width), int(r.height)};
}
bool WriteTextureFull(Engine::Packs::Asset& texture, Rect rect, std::string path) {
  return App::QVUtils::WriteTextureToFileFullPath(App::TextureViewOf(AssetAs<Engine::Packs::Texture2D>(texture, "texture")),
                                                  PixelsOf(rect), path);
}
bool WriteTexture(Engine::Packs::Asset& texture, Rect rect, std::string path) {
  return App::QVUtils::WriteTextureToFile(App::TextureViewOf(AssetAs<Engine::Packs::Texture2D>(texture, "texture")),
                                          PixelsOf(rect), path);
}
bool WriteSpriteFull(Engine::Packs::Asset& sprite, std::string path) {
  return App::QVUtils::WriteSpriteToFileFullPath(AssetAs<Engine::Packs::Sprite>(sprite, "sprite"), path);
}
bool WriteSprite(Engine::Packs::Asset& sprite, std::string path) {
  return App::QVUtils::WriteSpriteToFile(AssetAs<Engine::Packs::Sprite>(sprite, "sprite"), path);
}

struct ExtensionsTag {};
struct RectExtensionsTag {};

}  // namespace

void BindQVUtilsScene(LuaClass<App::QVUtils>& qv) {
  qv.Static("AddSingleComponent", Guarded<AddSingleComponent>)
      .Static("WriteTextureToFileFullPath", Function<&WriteTextureFull>)
      .Static("WriteTextureToFile", Function<&WriteTexture>)
      .Static("WriteSpriteToFileFullPath", Function<&WriteSpriteFull>)
      .Static("WriteSpriteToFile", Function<&WriteSprite>);
}

void BindAppScene(lua_State* L) {
  LuaClass<ExtensionsTag>(L, "MethodExtensionForEngine")
      .Static("FindOrAddChildObject", Function<&FindOrAddChild>)
      .Static("walk", Function<&Walk>)
      .Static("GetOrAddComponent", Guarded<GetOrAddComponent>);
  // EngineObjectExtention.IsNull(o) is the engine bindings' Util.IsNull.
  PushNamespace(L, "EngineObjectExtention");
  lua_getglobal(L, "Util");
  if (lua_istable(L, -1)) lua_getfield(L, -1, "IsNull");
  else lua_pushnil(L);
  lua_setfield(L, -3, "IsNull");
  lua_pop(L, 2);
  LuaClass<App::KDontDestroyOnLoad>(L, "KDontDestroyOnLoad").AddableComponent();
  LuaClass<App::KScreenOrientation>(L, "KScreenOrientation").AddableComponent();
  LuaClass<App::ReloadLayoutOnExitGame>(L, "ReloadLayoutOnExitGame").AddableComponent();

  LuaClass<RectTransform>(L, "Engine.RectTransform")
      .AddableComponent()
      .Property("anchorMin", Function<&AnchorMin>, Function<&SetAnchorMin>)
      .Property("anchorMax", Function<&AnchorMax>, Function<&SetAnchorMax>)
      .Property("pivot", Function<&Pivot>, Function<&SetPivot>)
      .Property("sizeDelta", Function<&SizeDelta>, Function<&SetSizeDelta>)
      .Property("anchoredPosition", Function<&AnchoredPosition>, Function<&SetAnchoredPosition>)
      .Property("rect", Function<&RectOfTransform>)
      .Property("gameObject", Function<&ObjectOf>)
      .Property("position", Function<&Position>, Function<&SetPosition>)
      .Property("localScale", Function<&LocalScale>, Function<&SetLocalScale>)
      .Method("SetSizeWithCurrentAnchors", Function<&RectTransform::SetSizeWithCurrentAnchors>);
  LuaClass<RectExtensionsTag>(L, "RectTransformExtensions")
      .Static("WorldRect", Function<&WorldRect>)
      .Static("Overlaps", Function<&Overlaps>);
}

}  // namespace Script
