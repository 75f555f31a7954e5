// The engine's scene objects (weak: null once destroyed), vectors, time, persistent store and log
// as the scripts see them (Engine.GameObject, Engine.Vector2/Vector3/Rect, Engine.Time, Engine.Store,
// Engine.Log), and Util.IsNull.
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "script/bindings/Bindings.h"
#include "script/bindings/EngineValues.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaObject.h"
#include "script/lua/LuaType.h"

namespace Script {

namespace {

// The runtime is looked up on each call and not kept, so binding does not touch it and the
// functions follow whichever runtime is current when a script calls them.
Engine::Time& CurrentTime() { return Engine::Runtime::Current().time(); }
double DeltaTime() { return CurrentTime().DeltaTime(); }
double UnscaledDeltaTime() { return CurrentTime().UnscaledDeltaTime(); }
double TimeSinceStart() { return CurrentTime().TimeSinceStart(); }
double FixedDeltaTime() { return CurrentTime().FixedDeltaTime(); }
std::int64_t FrameCount() { return CurrentTime().FrameCount(); }
double TimeScale() { return CurrentTime().TimeScale(); }
void SetTimeScale(double scale) { CurrentTime().SetTimeScale(scale); }

Engine::Store& CurrentStore() { return Engine::Runtime::Current().store(); }
// The digit in these getter names is the number of arguments: the 2 forms pass on the script's
// fallback, the 1 forms leave it to the default of the store's own getter.
int StoreGetInt2(std::string key, int fallback) { return CurrentStore().GetInt(key, fallback); }
int StoreGetInt1(std::string key) { return CurrentStore().GetInt(key); }
// Lua numbers are doubles but the store takes a float, so a fallback of 0.1 goes in as the nearest
// float, about 0.100000001.
double StoreGetFloat2(std::string key, double fallback) { return CurrentStore().GetFloat(key, float(fallback)); }
double StoreGetFloat1(std::string key) { return CurrentStore().GetFloat(key); }
std::string StoreGetString2(std::string key, std::string fallback) { return CurrentStore().GetString(key, fallback); }
std::string StoreGetString1(std::string key) { return CurrentStore().GetString(key); }
void StoreSetInt(std::string key, int value) { CurrentStore().SetInt(key, value); }
// Narrowing loses digits beyond float precision: 16777217 is stored as 16777216. Whole numbers of
// that size belong in SetInt.
void StoreSetFloat(std::string key, double value) { CurrentStore().SetFloat(key, float(value)); }
void StoreSetString(std::string key, std::string value) { CurrentStore().SetString(key, value); }
bool StoreHasKey(std::string key) { return CurrentStore().HasKey(key); }
void StoreDeleteKey(std::string key) { CurrentStore().DeleteKey(key); }
bool StoreSave() { return CurrentStore().Save(); }

void LogInfo(std::string text) { Engine::Log::Info(text); }
void LogWarning(std::string text) { Engine::Log::Warning(text); }
void LogError(std::string text) { Engine::Log::Error(text); }

// Util.IsNull(x): nil, or a core object that has been destroyed.
int IsNull(lua_State* L) {
  // A missing argument counts like nil, so Util.IsNull() with nothing passed is true.
  if (lua_isnoneornil(L, 1)) {
    lua_pushboolean(L, 1);
    return 1;
  }
  // A plain value such as a number has no box and gives false. A box with no holder, or whose
  // holder no longer yields an object, gives true. The test on box comes first because the holder
  // is read through it.
  Box* box = ToBox(L, 1);
  lua_pushboolean(L, box && (!box->holder || !box->holder->Get()));
  return 1;
}

using Engine::SceneObject;
using Engine::Vector3;

// The runtime returns a reference to an object it keeps; the script only receives a pointer to it,
// so dropping the Lua value does not destroy the object.
SceneObject* CreateObject(std::string name) { return &Engine::Runtime::Current().CreateObject(std::move(name)); }
SceneObject* FindObject(std::string path) { return Engine::Runtime::Current().Find(path); }
// Takes a reference, so a live object is needed. A script's variable does not turn into nil
// afterwards; Util.IsNull is the way to ask whether the object is gone.
void DestroyObject(SceneObject& object) { Engine::Runtime::Current().Destroy(object); }
std::string ObjectName(SceneObject& object) { return object.Name(); }
void SetObjectName(SceneObject& object, std::string name) { object.SetName(std::move(name)); }
std::string ObjectTag(SceneObject& object) { return object.Tag(); }
bool ObjectActiveSelf(SceneObject& object) { return object.ActiveSelf(); }
bool ObjectActiveInHierarchy(SceneObject& object) { return object.ActiveInHierarchy(); }
SceneObject* ObjectParent(SceneObject& object) { return object.Parent(); }
// The parent is a pointer where the object is a reference, so a null parent is let through to
// SetParent.
void SetObjectParent(SceneObject& object, SceneObject* parent) { object.SetParent(parent); }
// Child yields a reference, so there is no null answer here as there is with FindChild. The index
// is passed on unchanged, with no shift for Lua's habit of counting from 1.
SceneObject* ObjectChild(SceneObject& object, int index) { return &object.Child(index); }
SceneObject* ObjectFindChild(SceneObject& object, std::string path) { return object.FindChild(path); }
// Returns a copy: setting x on go.localPosition changes only that copy. To move the object, a
// script has to change the vector and then assign it back to localPosition.
Vector3 ObjectLocalPosition(SceneObject& object) { return object.LocalPosition(); }
void SetObjectLocalPosition(SceneObject& object, Vector3 position) { object.SetLocalPosition(position); }
// The casts are required, as C++ does not allow a double to narrow to float inside a braced
// initialiser.
Vector3 MakeVector3(double x, double y, double z) { return {float(x), float(y), float(z)}; }
Engine::Vector2 MakeVector2(double x, double y) { return {float(x), float(y)}; }
Engine::UI::Rect MakeRect(double x, double y, double width, double height) {
  return {float(x), float(y), float(width), float(height)};
}
// go:AddComponent(Type), go:GetComponent(Type): the type handle picks the generic operation.
int AddComponentByType(lua_State* L) { return CallGeneric(L, 2, "AddComponent"); }
// Index 2 is the type argument, because the method call puts the object itself at 1.
int GetComponentByType(lua_State* L) { return CallGeneric(L, 2, "GetComponent"); }

// Empty types that are never created: LuaClass needs a distinct C++ type for each table, even one
// that holds nothing but functions.
struct TimeTag {};
struct LogTag {};
struct StoreTag {};

}  // namespace

void BindEngine(lua_State* L) {
  // The entries are functions, not properties, so scripts write Engine.Time.deltaTime() with the
  // parentheses.
  LuaClass<TimeTag>(L, "Engine.Time")
      .Static("deltaTime", Function<&DeltaTime>)
      .Static("unscaledDeltaTime", Function<&UnscaledDeltaTime>)
      .Static("time", Function<&TimeSinceStart>)
      .Static("fixedDeltaTime", Function<&FixedDeltaTime>)
      .Static("frameCount", Function<&FrameCount>)
      .Static("timeScale", Function<&TimeScale>)
      .Static("SetTimeScale", Function<&SetTimeScale>);
  LuaClass<LogTag>(L, "Engine.Log")
      .Static("Info", Function<&LogInfo>)
      .Static("Warning", Function<&LogWarning>)
      .Static("Error", Function<&LogError>);
  LuaClass<Vector3>(L, "Engine.Vector3")
      .Static("New", Function<&MakeVector3>)
      .Property("x", Getter<&Vector3::x>, Setter<&Vector3::x>)
      .Property("y", Getter<&Vector3::y>, Setter<&Vector3::y>)
      .Property("z", Getter<&Vector3::z>, Setter<&Vector3::z>)
      .Method("Length", Function<&Vector3::Length>);
  using Engine::Vector2;
  LuaClass<Vector2>(L, "Engine.Vector2")
      .Static("New", Function<&MakeVector2>)
      .Property("x", Getter<&Vector2::x>, Setter<&Vector2::x>)
      .Property("y", Getter<&Vector2::y>, Setter<&Vector2::y>);
  using Engine::UI::Rect;
  LuaClass<Rect>(L, "Engine.Rect")
      .Static("New", Function<&MakeRect>)
      .Property("x", Getter<&Rect::x>, Setter<&Rect::x>)
      .Property("y", Getter<&Rect::y>, Setter<&Rect::y>)
      .Property("width", Getter<&Rect::width>, Setter<&Rect::width>)
      .Property("height", Getter<&Rect::height>, Setter<&Rect::height>);
  // tag, activeSelf and activeInHierarchy have no setter; activity is changed through SetActive.
  // The two component methods read the Lua stack themselves, which is why they are bound with
  // Guarded and not Function.
  LuaClass<SceneObject>(L, "Engine.GameObject")
      .Static("New", Function<&CreateObject>)
      .Static("Find", Function<&FindObject>)
      .Static("Destroy", Function<&DestroyObject>)
      .Property("name", Function<&ObjectName>, Function<&SetObjectName>)
      .Property("tag", Function<&ObjectTag>)
      .Property("activeSelf", Function<&ObjectActiveSelf>)
      .Property("activeInHierarchy", Function<&ObjectActiveInHierarchy>)
      .Property("parent", Function<&ObjectParent>, Function<&SetObjectParent>)
      .Property("localPosition", Function<&ObjectLocalPosition>, Function<&SetObjectLocalPosition>)
      .Method("SetActive", Function<&SceneObject::SetActive>)
      .Method("CompareTag", Function<&SceneObject::CompareTag>)
      .Method("ChildCount", Function<&SceneObject::ChildCount>)
      .Method("GetChild", Function<&ObjectChild>)
      .Method("FindChild", Function<&ObjectFindChild>)
      .Method("AddComponent", Guarded<AddComponentByType>)
      .Method("GetComponent", Guarded<GetComponentByType>);
  // One script name covers both argument counts: GetInt(key) and GetInt(key, fallback).
  LuaClass<StoreTag>(L, "Engine.Store")
      .Static("GetInt", Overloads<&StoreGetInt1, &StoreGetInt2>)
      .Static("GetFloat", Overloads<&StoreGetFloat1, &StoreGetFloat2>)
      .Static("GetString", Overloads<&StoreGetString1, &StoreGetString2>)
      .Static("SetInt", Function<&StoreSetInt>)
      .Static("SetFloat", Function<&StoreSetFloat>)
      .Static("SetString", Function<&StoreSetString>)
      .Static("HasKey", Function<&StoreHasKey>)
      .Static("DeleteKey", Function<&StoreDeleteKey>)
      .Static("Save", Function<&StoreSave>);
  // The namespace table is left on the stack. Once the function is pushed above it the table sits
  // at -2; setfield pops the function and the last pop removes the table, so the stack ends as it
  // began.
  PushNamespace(L, "Util");
  lua_pushcfunction(L, Guarded<IsNull>);
  lua_setfield(L, -2, "IsNull");
  lua_pop(L, 1);
}

}  // namespace Script
