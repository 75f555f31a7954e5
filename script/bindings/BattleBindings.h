#pragma once
// The battle's classes as the scripts see them (Game.*).
#include "battle/base/GamePos.h"
#include "battle/step/GameData.h"
#include "battle/keys/GameInput.h"
#include "battle/driver/PlayerInfo.h"
#include "script/lua/LuaStack.h"

namespace Script {
template <>
inline constexpr bool kBoxedValue<Game::PlayerInfo> = true;
template <>
inline constexpr bool kBoxedValue<Game::GamePos> = true;
}  // namespace Script
