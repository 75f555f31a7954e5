#pragma once
// Everything the core offers the scripts, bound into a fresh environment.
#include "script/lua/LuaEnv.h"

namespace Script {

void BindCore(LuaEnv& env);

// One per bound module.
void BindEngine(lua_State* L);
void BindBattle(lua_State* L);
void BindPools(lua_State* L);  // after BindBattle: pools of its classes
void BindView(lua_State* L);
void BindAssets(lua_State* L);
void BindHost(lua_State* L);
void BindNet(lua_State* L);
void BindApp(lua_State* L);
void BindUi(lua_State* L);

}  // namespace Script
