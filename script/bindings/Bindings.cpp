/*
 * Binds the core's modules into a Lua environment inside one protected call, so that a Lua error
 * raised while binding goes to ProtectedCall instead of Lua's panic handler.
 */
#include "script/bindings/Bindings.h"

#include "script/lua/LuaGuard.h"
#include "script/lua/LuaRoutine.h"
#include "script/lua/LuaType.h"

namespace Script {

void BindCore(LuaEnv& env) {
  lua_State* L = env.State();
  if (!L) throw LuaException("the Lua environment has been disposed");
  lua_pushcfunction(L, [](lua_State* S) -> int {
    BindScriptTypes(S);
    BindRoutines(S);
    BindEngine(S);
    BindBattle(S);
    BindPools(S);
    BindView(S);
    BindAssets(S);
    BindHost(S);
    BindNet(S);
    BindApp(S);
    BindUi(S);
    return 0;
  });
  ProtectedCall(L, 0, 0);
}

}  // namespace Script
