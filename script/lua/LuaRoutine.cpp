/*
 * Runs a Lua function as an engine routine. Start moves the function and its arguments to a new
 * Lua thread and gives the owner component a Drive coroutine for it. Drive loops: Resume runs the
 * thread to its next yield, Classify turns the yielded value into a Step, and Drive awaits what
 * the Step holds. The wait functions bound at the end only build RoutineWait values; nothing waits
 * until a script yields one.
 */
#include "script/lua/LuaRoutine.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "script/lua/LuaEnv.h"
#include "script/lua/LuaFunction.h"
#include "script/lua/LuaRef.h"

namespace Script {

namespace {

// One owner source for the whole process, shared by all Lua states and empty until
// SetDefaultRoutineOwner fills it.
std::function<Engine::Component*()>& DefaultOwner() {
  static std::function<Engine::Component*()> owner;
  return owner;
}

Engine::Component& OwnerAt(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) {
    Engine::Component* owner = DefaultOwner() ? DefaultOwner()() : nullptr;
    if (!owner) throw LuaException("Engine.Routine: no owner given and no default owner");
    return *owner;
  }
  Box* box = ToBox(L, index);
  void* object = box && box->holder ? box->holder->Get() : nullptr;
  // Climbs from the box's class through its bases until one can turn the object into a Component.
  // toBase converts the pointer at each climb, since a base may lie at another address inside the
  // object; toComponent must get a pointer of its own class.
  for (const ClassInfo* type = box ? box->type : nullptr; type && object; type = type->base) {
    if (type->toComponent) return *static_cast<Engine::Component*>(type->toComponent(object));
    if (type->toBase) object = type->toBase(object);
  }
  throw LuaException(std::string("Engine.Routine: a live component expected as the owner, got ") +
                     (box && !object ? "a destroyed object" : luaL_typename(L, index)));
}

// One step of a Lua routine: what it yielded.
struct Step {
  enum class Kind { Done, Wait, Handle, Nested } kind = Kind::Done;
  RoutineWait wait;
  Engine::RoutineHandle handle;
  std::unique_ptr<Engine::Routine> nested;
};

Step Classify(lua_State* co, int results) {
  Step step;
  // A bare yield and a yielded nil keep the default RoutineWait, whose kind is Frame.
  if (results == 0 || lua_isnil(co, -results)) {
    step.kind = Step::Kind::Wait;
    return step;
  }
  // Only the first yielded value counts. With 3 results on a stack of 5 values it sits at 5 - 3 +
  // 1 = 3.
  int at = lua_gettop(co) - results + 1;
  if (auto* wait = ToObject<RoutineWait>(co, at)) {
    step.kind = Step::Kind::Wait;
    step.wait = *wait;
  } else if (auto* handle = ToObject<Engine::RoutineHandle>(co, at)) {
    step.kind = Step::Kind::Handle;
    step.handle = *handle;
  } else if (auto* routine = ToObject<Engine::Routine>(co, at)) {
    step.kind = Step::Kind::Nested;
    // Moved out before the holder is destroyed, since the pointer from ToObject must not be used
    // after its holder.
    step.nested = std::make_unique<Engine::Routine>(std::move(*routine));
    // The box gives its routine away: a second use finds it empty.
    if (Box* box = ToBox(co, at); box && box->holder) {
      box->holder->~Holder();
      box->holder = nullptr;
    }
  } else {
    throw LuaException(std::string("a Lua routine yielded a ") + luaL_typename(co, at) +
                       "; yield nothing or an Engine.Routine wait, handle or core routine");
  }
  return step;
}

// Resumes the routine's thread once. Errors become LuaException with the traceback in the message
// (the engine logs a failing routine's message).
Step Resume(const LuaRef& thread) {
  lua_State* L = thread.Push();
  lua_State* co = lua_tothread(L, -1);
  // The registry reference keeps the thread from being collected, so its slot on the main stack
  // can go before the resume.
  lua_pop(L, 1);
  EnvCore& core = CoreOf(L);
  // For a function started with two arguments the thread holds 3 values, so args is 2. Later
  // resumes pass nothing, so coroutine.yield returns no values to the script.
  int args = lua_status(co) == LUA_OK ? lua_gettop(co) - 1 : 0;  // the first resume: function and arguments
  // The outermost call starts a new instruction count; a resume made inside another call goes on
  // with that call's count.
  if (core.callDepth++ == 0) core.instructionsUsed = 0;
  int results = 0;
  int status = lua_resume(co, L, args, &results);
  --core.callDepth;
  if (status == LUA_OK) {
    lua_settop(co, 0);
    return {};
  }
  if (status != LUA_YIELD) {
    const char* text = lua_tostring(co, -1);
    std::string message = text ? text : "(error object is not a text)";
    // A failed thread's stack is not unwound, so the traceback can still be read from co. Its text
    // is built on L, then popped.
    luaL_traceback(L, co, nullptr, 0);
    std::string traceback = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    lua_settop(co, 0);
    throw LuaException("Lua routine failed: " + message + "\n" + traceback, traceback);
  }
  // Takes the yielded values off the thread whether Classify returns or throws, as lua_resume
  // requires before the next resume. The Step is built before the destructor runs.
  struct Pop {
    lua_State* co;
    int n;
    ~Pop() { lua_pop(co, n); }
  } pop{co, results};
  return Classify(co, results);
}

// The routine's reference to its thread is uncounted: disposing the environment ends the routine
// at its next step, quietly.
Engine::Routine Drive(std::unique_ptr<LuaRef> thread) {
  for (;;) {
    if (!thread->Alive()) co_return;
    // The step lives in the coroutine frame, so an awaited handle or nested routine outlasts the
    // suspension. An exception from Resume leaves the loop and ends the routine.
    Step step = Resume(*thread);
    switch (step.kind) {
      case Step::Kind::Done:
        co_return;
      case Step::Kind::Handle:
        co_await step.handle;
        break;
      case Step::Kind::Nested:
        co_await std::move(*step.nested);
        break;
      case Step::Kind::Wait:
        switch (step.wait.kind) {
          case RoutineWait::Kind::Frame: co_await Engine::NextFrame{}; break;
          case RoutineWait::Kind::Seconds: co_await Engine::WaitSeconds(step.wait.seconds); break;
          case RoutineWait::Kind::RealSeconds: co_await Engine::WaitRealSeconds(step.wait.seconds); break;
          case RoutineWait::Kind::Until: co_await Engine::WaitUntil(std::move(step.wait.condition)); break;
          case RoutineWait::Kind::FixedStep: co_await Engine::WaitFixedStep{}; break;
          case RoutineWait::Kind::EndOfFrame: co_await Engine::WaitEndOfFrame{}; break;
        }
        break;
    }
  }
}

// Engine.Routine.Start(owner, fn or core routine, ...)
int Start(lua_State* L) {
  Engine::Component& owner = OwnerAt(L, 1);
  Engine::RoutineHandle handle;
  if (auto* routine = ToObject<Engine::Routine>(L, 2)) {
    Engine::Routine taken = std::move(*routine);
    Box* box = ToBox(L, 2);
    box->holder->~Holder();
    box->holder = nullptr;
    handle = owner.StartRoutine(std::move(taken));
  } else {
    if (!lua_isfunction(L, 2)) throw LuaException("Engine.Routine.Start: a function or a core routine expected");
    int top = lua_gettop(L);
    lua_State* co = lua_newthread(L);
    // Made before the pop: until the registry holds the thread, the stack slot is all that keeps
    // it from collection.
    auto thread = std::make_unique<LuaRef>(L, -1, false);
    lua_pop(L, 1);
    // Start(owner, fn, a, b) has top 4: values 2 to 4 are copied and top - 1 = 3 of them moved.
    // The function lands at the bottom of the new thread, where the first resume expects it.
    for (int i = 2; i <= top; ++i) lua_pushvalue(L, i);
    lua_xmove(L, co, top - 1);
    // Drive owns the reference through its by-value parameter, so the Lua thread is released when
    // the routine's frame is destroyed.
    handle = owner.StartRoutine(Drive(std::move(thread)));
  }
  Stack<Engine::RoutineHandle>::Push(L, handle);
  return 1;
}

int StopRoutine(lua_State* L) {
  Engine::Component& owner = OwnerAt(L, 1);
  owner.StopRoutine(Stack<Engine::RoutineHandle>::Get(L, 2));
  return 0;
}

bool HandleRunning(const Engine::RoutineHandle& handle) { return handle.Running(); }

RoutineWait Wait(RoutineWait::Kind kind, double seconds = 0, std::function<bool()> condition = {}) {
  RoutineWait wait;
  wait.kind = kind;
  wait.seconds = seconds;
  wait.condition = std::move(condition);
  return wait;
}
RoutineWait NextFrame() { return Wait(RoutineWait::Kind::Frame); }
RoutineWait WaitSeconds(double s) { return Wait(RoutineWait::Kind::Seconds, s); }
RoutineWait WaitRealSeconds(double s) { return Wait(RoutineWait::Kind::RealSeconds, s); }
// WaitUntil(f) and WaitWhile(f): the condition is an uncounted delegate, as the routine's thread; a
// condition whose environment is gone ends the wait, one that fails is logged and ends it too.
template <bool kWhile>
RoutineWait WaitCondition(lua_State* L) {
  if (!lua_isfunction(L, 1)) throw LuaException("Engine.Routine.WaitUntil / WaitWhile: a function expected");
  LuaFunction<bool()> f(L, 1, false);
  return Wait(RoutineWait::Kind::Until, 0, [f]() {
    // A condition that can no longer be called counts as met, or the routine would wait on it
    // forever.
    if (!f.Alive()) return true;
    try {
      // WaitUntil (kWhile false) ends once f gives true. WaitWhile ends once f gives false: while
      // f gives true, true != true is false and the wait goes on.
      return f() != kWhile;
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("Lua routine wait condition failed: ") + e.what());
      return true;
    }
  });
}
RoutineWait WaitFixedStep() { return Wait(RoutineWait::Kind::FixedStep); }
RoutineWait WaitEndOfFrame() { return Wait(RoutineWait::Kind::EndOfFrame); }

// An empty type that gives LuaClass something to hang the Engine.Routine functions on; the real
// Engine::Routine is bound as Engine.CoreRoutine.
struct RoutineTag {};

}  // namespace

void Stack<Engine::Routine>::PushRoutine(lua_State* L, Engine::Routine routine) {
  PushOwned(L, std::make_unique<Engine::Routine>(std::move(routine)));
}

void SetDefaultRoutineOwner(std::function<Engine::Component*()> owner) { DefaultOwner() = std::move(owner); }

void BindRoutines(lua_State* L) {
  LuaClass<Engine::Routine>(L, "Engine.CoreRoutine");
  LuaClass<RoutineWait>(L, "Engine.RoutineWait");
  LuaClass<Engine::RoutineHandle>(L, "Engine.RoutineHandle").Method("Running", Function<&HandleRunning>);
  LuaClass<RoutineTag>(L, "Engine.Routine")
      .Static("Start", Guarded<Start>)
      .Static("Stop", Guarded<StopRoutine>)
      .Static("NextFrame", Function<&NextFrame>)
      .Static("WaitSeconds", Function<&WaitSeconds>)
      .Static("WaitRealSeconds", Function<&WaitRealSeconds>)
      .Static("WaitUntil", Function<&WaitCondition<false>>)
      .Static("WaitWhile", Function<&WaitCondition<true>>)
      .Static("WaitFixedStep", Function<&WaitFixedStep>)
      .Static("WaitEndOfFrame", Function<&WaitEndOfFrame>);
}

}  // namespace Script
