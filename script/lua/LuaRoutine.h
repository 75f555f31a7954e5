#pragma once
// The engine's routines from Lua: a script starts a Lua function as a routine of a component and
// it runs across frames, yielding what it waits for; a script starts, waits for and stops the
// core's own routines (bound functions that return an Engine::Routine) the same way.
//
//   local h = Engine.Routine.Start(owner, function(a)
//     coroutine.yield()                                   -- the next frame
//     coroutine.yield(Engine.Routine.WaitSeconds(0.5))    -- also WaitRealSeconds, NextFrame,
//     coroutine.yield(Engine.Routine.WaitUntil(fn))       -- WaitWhile, WaitFixedStep, WaitEndOfFrame
//     coroutine.yield(Game.Loader.Load("x"))              -- a core routine, run nested
//     coroutine.yield(other)                              -- the end of another started routine
//   end, 1)
//   h:Running(); Engine.Routine.Stop(owner, h)
//
// owner is a bound component (nil: the default owner, the scripting host); the routine stops with
// it. A script error inside a Lua routine ends that routine and is logged with its traceback by the
// engine, as any routine's failure; so does yielding a value that is not a wait. A condition of
// WaitUntil / WaitWhile that fails is logged and ends the wait. A Lua routine does not keep the
// environment from being disposed (the host's restart): it ends quietly at its next step.
#include <lua.hpp>

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaStack.h"

namespace Script {

// What a Lua routine yields to wait for something (made by Engine.Routine.WaitSeconds and friends).
struct RoutineWait {
  enum class Kind { Frame, Seconds, RealSeconds, Until, FixedStep, EndOfFrame } kind = Kind::Frame;
  double seconds = 0;
  std::function<bool()> condition;
};

template <>
inline constexpr bool kBoxedValue<RoutineWait> = true;
template <>
inline constexpr bool kBoxedValue<Engine::RoutineHandle> = true;

// A core routine not started yet: Lua owns it until it is started or run nested.
template <>
struct Stack<Engine::Routine> {
  static void Push(lua_State* L, Engine::Routine& routine) { PushRoutine(L, std::move(routine)); }
  static void PushRoutine(lua_State* L, Engine::Routine routine);
};

// Where Engine.Routine.Start(nil, ...) runs its routines; unset: nil is refused.
void SetDefaultRoutineOwner(std::function<Engine::Component*()> owner);

// Engine.Routine and Engine.RoutineHandle.
void BindRoutines(lua_State* L);

}  // namespace Script
