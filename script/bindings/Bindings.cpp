#include "script/bindings/Bindings.h"

#include "script/lua/LuaGuard.h"

namespace Script {

void BindCore(LuaEnv& env) {
  lua_State* L = env.State();
  if (!L) throw LuaException("the Lua environment has been disposed");
  lua_pushcfunction(L, [](lua_State* S) -> int {
    BindEngine(S);
    BindBattle(S);
    BindHost(S);
    BindNet(S);
    BindApp(S);
    BindUi(S);
    return 0;
  });
  ProtectedCall(L, 0, 0);
}

}  // namespace Script
