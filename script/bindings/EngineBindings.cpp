// The engine's time, persistent store and log as the scripts see them (Engine.Time, Engine.Store,
// Engine.Log), and Util.IsNull.
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaObject.h"

namespace Script {

namespace {

Engine::Time& CurrentTime() { return Engine::Runtime::Current().time(); }
double DeltaTime() { return CurrentTime().DeltaTime(); }
double UnscaledDeltaTime() { return CurrentTime().UnscaledDeltaTime(); }
double TimeSinceStart() { return CurrentTime().TimeSinceStart(); }
double FixedDeltaTime() { return CurrentTime().FixedDeltaTime(); }
std::int64_t FrameCount() { return CurrentTime().FrameCount(); }
double TimeScale() { return CurrentTime().TimeScale(); }
void SetTimeScale(double scale) { CurrentTime().SetTimeScale(scale); }

Engine::Store& CurrentStore() { return Engine::Runtime::Current().store(); }
int StoreGetInt2(std::string key, int fallback) { return CurrentStore().GetInt(key, fallback); }
int StoreGetInt1(std::string key) { return CurrentStore().GetInt(key); }
double StoreGetFloat2(std::string key, double fallback) { return CurrentStore().GetFloat(key, float(fallback)); }
double StoreGetFloat1(std::string key) { return CurrentStore().GetFloat(key); }
std::string StoreGetString2(std::string key, std::string fallback) { return CurrentStore().GetString(key, fallback); }
std::string StoreGetString1(std::string key) { return CurrentStore().GetString(key); }
void StoreSetInt(std::string key, int value) { CurrentStore().SetInt(key, value); }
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
  if (lua_isnoneornil(L, 1)) {
    lua_pushboolean(L, 1);
    return 1;
  }
  Box* box = ToBox(L, 1);
  lua_pushboolean(L, box && (!box->holder || !box->holder->Get()));
  return 1;
}

struct TimeTag {};
struct LogTag {};
struct StoreTag {};

}  // namespace

void BindEngine(lua_State* L) {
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
  PushNamespace(L, "Util");
  lua_pushcfunction(L, Guarded<IsNull>);
  lua_setfield(L, -2, "IsNull");
  lua_pop(L, 1);
}

}  // namespace Script
