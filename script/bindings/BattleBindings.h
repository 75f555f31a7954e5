#pragma once
// The battle's classes as the scripts see them (Game.*).
#include "battle/GameData.h"
#include "battle/GameInput.h"
#include "battle/PlayerInfo.h"
#include "script/lua/LuaStack.h"

namespace Script {
template <>
inline constexpr bool kBoxedValue<Game::PlayerInfo> = true;
}  // namespace Script
