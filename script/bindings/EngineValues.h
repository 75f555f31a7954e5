#pragma once
// The engine's small value types as the scripts see them, copied in and out: Engine.Vector2,
// Engine.Vector3 and Engine.Rect (bound with the engine's basics). Every bindings file that passes
// them includes this header, so all see them as values.
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/Geometry.h"
#include "script/lua/LuaStack.h"

namespace Script {

template <>
inline constexpr bool kBoxedValue<Engine::Vector2> = true;
template <>
inline constexpr bool kBoxedValue<Engine::Vector3> = true;
template <>
inline constexpr bool kBoxedValue<Engine::UI::Rect> = true;

}  // namespace Script
