// The scripting host's own classes: LuaHostManager, QVNativeCallLua (every named function is a
// readable and writable field), QVLuaCallNativeUtils.
#include "app/QVNativeCallLua.h"
#include "script/ApplicationEvent.h"
#include "script/LuaHostManager.h"
#include "script/NativeCallBinder.h"
#include "script/QVLuaCallNativeUtils.h"
#include "script/bindings/AssetBindings.h"
#include "script/bindings/BattleBindings.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaEvent.h"
#include "script/lua/LuaRoutine.h"
#include "script/modules/RapidJson.h"

namespace Script {

namespace {

using App::QVNativeCallLua;

// The pointer is read on each call, so a script gets the instance of that moment, or null if there
// is none. The two accessors below take the address of a reference and have no such null case.
ApplicationEvent* EventsInstance() { return ApplicationEvent::Instance; }

LuaHostManager* HostInstance() { return &LuaHostManager::Instance(); }
QVNativeCallLua* CallInstance() { return &QVNativeCallLua::instance(); }

void HostSafeDoString(LuaHostManager& host, std::string text) { host.SafeDoString(text); }
void HostLoadScript(LuaHostManager& host, std::string name) { host.LoadScript(name); }
void HostReloadScript(LuaHostManager& host, std::string name) { host.ReloadScript(name); }
bool HostHasGameStart(LuaHostManager& host) { return host.HasGameStart(); }
std::string HostAssetbundleName(LuaHostManager& host) { return host.AssetbundleName(); }

// The result goes out through the asset rules of AssetBindings.h: a miss that gives a null asset
// becomes nil, a text asset arrives as TextAsset, and the script's box shares ownership, so the
// asset stays alive while the script holds it.
Engine::Packs::AssetPtr TryGetFromCache(QVNativeCallLua& calls, std::string path) { return calls.TryGetFromCache(path); }

int GetJsonObject(lua_State* L) {
  // The check is on the exact type. Lua would accept a number wherever it can convert one to a
  // string, but getJsonObject(12) is refused here.
  if (lua_type(L, 1) != LUA_TSTRING) throw LuaException("getJsonObject: a string expected");
  return PushJson(L, 1);
}

// A named-function field as a Lua property.
template <auto Field>
int GetNamed(lua_State* L) {
  // As a property getter this runs with the object at index 1, and it returns the function
  // currently held in the field.
  QVNativeCallLua& calls = GetObjectRef<QVNativeCallLua>(L, 1);
  const auto& function = (calls.*Field).get();
  // The decay strips the const and the reference from the declared type, so that the Stack
  // specialisation for the plain function type is the one chosen.
  Stack<std::decay_t<decltype(function)>>::Push(L, function);
  return 1;
}
template <auto Field>
int SetNamed(lua_State* L) {
  // The object is at index 1 and the new value at 2.
  QVNativeCallLua& calls = GetObjectRef<QVNativeCallLua>(L, 1);
  using F = std::decay_t<decltype((calls.*Field).get())>;
  // F is taken from the field itself, so the Lua value is converted to exactly the signature that
  // the C++ callers use. The assignment replaces the function held before.
  calls.*Field = Stack<F>::Get(L, 2);
  return 0;
}

// Field is a template argument because a Lua C function carries no data of its own: each field
// gets its own getter and setter pair compiled for it. The name has to be given separately, as it
// cannot be derived from the member pointer.
template <auto Field>
void Named(LuaClass<QVNativeCallLua>& c, const char* name) {
  c.Property(name, Guarded<GetNamed<Field>>, Guarded<SetNamed<Field>>);
}

}  // namespace

void BindHost(lua_State* L) {
  // Routines the scripts start without naming an owner belong to the host.
  SetDefaultRoutineOwner([]() -> Engine::Component* { return &LuaHostManager::Instance(); });
  // There is no constructor; scripts reach the one host through LuaHostManager.Instance().
  // HasGameStart and AssetbundleName are read as fields and cannot be assigned.
  LuaClass<LuaHostManager>(L, "LuaHostManager")
      .Static("Instance", Function<&HostInstance>)
      .Method("SafeDoString", Function<&HostSafeDoString>)
      .Method("LoadScript", Function<&HostLoadScript>)
      .Method("ReloadScript", Function<&HostReloadScript>)
      .Method("StartHotfix", Function<&LuaHostManager::StartHotfix>)
      .Method("StopHotfix", Function<&LuaHostManager::StopHotfix>)
      .Method("StartGame", Function<&LuaHostManager::StartGame>)
      .Method("StartSingleMode", Function<&LuaHostManager::StartSingleMode>)
      .Property("HasGameStart", Function<&HostHasGameStart>)
      .Property("AssetbundleName", Function<&HostAssetbundleName>);

  // Kept in a variable, unlike the other classes, because the Named calls below go on adding to
  // it.
  LuaClass<QVNativeCallLua> calls(L, "QVNativeCallLua");
  calls.Static("Instance", Function<&CallInstance>)
      .Property("isInit", Getter<&QVNativeCallLua::isInit>, Setter<&QVNativeCallLua::isInit>)
      .Method("ReloadLua", Function<&QVNativeCallLua::ReloadLua>)
      .Method("ReleaseDelegate", Function<&QVNativeCallLua::ReleaseDelegate>)
      .Method("TryGetFromCache", Function<&TryGetFromCache>);
  // From here on each line opens one field to the scripts. Assigning a function f to
  // Instance().Toast, for example, runs SetNamed for Toast, which converts f and stores it where
  // the C++ code finds it. The string is the name scripts use, so changing it breaks their
  // assignments.
  Named<&QVNativeCallLua::ShowUI>(calls, "ShowUI");
  Named<&QVNativeCallLua::Toast>(calls, "Toast");
  Named<&QVNativeCallLua::NetDisconnect>(calls, "NetDisconnect");
  Named<&QVNativeCallLua::RemoveNetWait>(calls, "RemoveNetWait");
  Named<&QVNativeCallLua::RemoveAllNetWait>(calls, "RemoveAllNetWait");
  Named<&QVNativeCallLua::Resolution>(calls, "Resolution");
  Named<&QVNativeCallLua::GameFps>(calls, "GameFps");
  Named<&QVNativeCallLua::GameReplayJson>(calls, "GameReplayJson");
  Named<&QVNativeCallLua::GameWriteJson>(calls, "GameWriteJson");
  Named<&QVNativeCallLua::GamePlayReplay>(calls, "GamePlayReplay");
  Named<&QVNativeCallLua::GameGetGameData>(calls, "GameGetGameData");
  Named<&QVNativeCallLua::GameGetInputController>(calls, "GameGetInputController");
  Named<&QVNativeCallLua::Log>(calls, "Log");
  Named<&QVNativeCallLua::PostEvent>(calls, "PostEvent");
  Named<&QVNativeCallLua::ToastError>(calls, "ToastError");
  Named<&QVNativeCallLua::EnterSingleMode>(calls, "EnterSingleMode");
  Named<&QVNativeCallLua::OnApplicationFocus>(calls, "OnApplicationFocus");
  Named<&QVNativeCallLua::OnApplicationPause>(calls, "OnApplicationPause");
  Named<&QVNativeCallLua::OnApplicationQuit>(calls, "OnApplicationQuit");
  Named<&QVNativeCallLua::DictionaryToTable>(calls, "DictionaryToTable");
  Named<&QVNativeCallLua::IsEnglish>(calls, "IsEnglish");
  Named<&QVNativeCallLua::LuaWillRestart>(calls, "LuaWillRestart");
  Named<&QVNativeCallLua::ShowHallList>(calls, "ShowHallList");

  // Scripts subscribe on the object that Instance() returns, so they need to call it first and
  // handle a null result.
  LuaClass<ApplicationEvent>(L, "ApplicationEvent")
      .Static("Instance", Function<&EventsInstance>)
      .Property("onApplicationFocusEvent", EventProperty<&ApplicationEvent::onApplicationFocusEvent>)
      .Property("onApplicationPauseEvent", EventProperty<&ApplicationEvent::onApplicationPauseEvent>)
      .Property("onApplicationQuitEvent", EventProperty<&ApplicationEvent::onApplicationQuitEvent>);

  // Only gives the table below a type of its own; it is local because nothing else refers to it.
  struct UtilsTag {};
  LuaClass<UtilsTag>(L, "Util.QVLuaCallNativeUtils")
      .Static("isEditor", Function<&QVLuaCallNativeUtils::isEditor>)
      .Static("getJsonObject", Guarded<GetJsonObject>)
      .Static("CheckPhoneIsAble", Function<&QVLuaCallNativeUtils::CheckPhoneIsAble>)
      .Static("Test", Function<&QVLuaCallNativeUtils::Test>);
}

}  // namespace Script
