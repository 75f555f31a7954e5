#pragma once
// The battle's classes as the scripts see them (Game.*).
#include "battle/step/GameData.h"
#include "battle/keys/GameInput.h"
#include "battle/driver/PlayerInfo.h"
#include "script/lua/LuaStack.h"

namespace Script {
template <>
inline constexpr bool kBoxedValue<Game::PlayerInfo> = true;
}  // namespace Script
