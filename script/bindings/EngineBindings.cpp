// The engine's time and log as the scripts see them (Engine.Time, Engine.Log), and Util.IsNull.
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
  PushNamespace(L, "Util");
  lua_pushcfunction(L, Guarded<IsNull>);
  lua_setfield(L, -2, "IsNull");
  lua_pop(L, 1);
}

}  // namespace Script
