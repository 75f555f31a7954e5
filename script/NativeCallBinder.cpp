/*
 * Fills the table of named script functions from whichever environment is current when the binder
 * runs.
 */
#include "script/NativeCallBinder.h"

#include "script/bindings/BattleBindings.h"
#include "script/lua/LuaFunction.h"

namespace Script {

namespace {

// A field whose LuaName is X takes the function found at "NativeCallLua.X".
template <class Sig>
void Bind(LuaEnv& env, App::NamedFunction<Sig>& field) {
  field = GetFunction<Sig>(env, std::string("NativeCallLua.") + field.LuaName()).ToStd();
}

}  // namespace

void InstallNativeCallBinder(std::function<LuaEnv*()> currentEnv) {
  App::QVNativeCallLua::SetBinder([currentEnv = std::move(currentEnv)](App::QVNativeCallLua& fresh) {
    LuaEnv* env = currentEnv();
    if (!env || env->Disposed()) throw LuaException("QVNativeCallLua.ReloadLua: no Lua environment");
    // An error in the module leaves the binder here, before any field is bound.
    env->DoString("require 'NativeCallLua'", "chunk");
    fresh.ForEachField([&](auto& field) { Bind(*env, field); });
  });
}

}  // namespace Script
