#pragma once
// The battle's classes as the scripts see them (Game.*).
#include "battle/GameData.h"
#include "battle/GameInput.h"
#include "script/lua/LuaStack.h"
