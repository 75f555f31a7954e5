// Generic calls through type handles (components) and the engine's routines started and awaited
// from Lua.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tests/EngineTest.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaEnv.h"
#include "script/lua/LuaRoutine.h"
#include "script/lua/LuaType.h"
#include "script/tests/EnvTest.h"

namespace {

using Script::Function;
using Script::LuaClass;
using Script::LuaEnv;
using Script::LuaException;

// The functions bound to Lua are plain functions without access to the fixture, so they reach its
// journal through this pointer. It is set only while a RoutineTest exists, and Note must not be
// called outside that time.
std::vector<std::string>* gJournal = nullptr;

void Note(std::string line) { gJournal->push_back(std::move(line)); }

class Owner : public Engine::Component {
 public:
  int Speed() const { return 3; }
};
// Bound without AddableComponent, so scripts can ask for it by type but cannot add it.
class Fixed : public Engine::Component {};

// A core routine: n frames, noting each.
Engine::Routine Ticks(std::int64_t n) {
  // The note comes before the wait, so the first one is written as soon as the routine starts.
  // After the last note one more frame passes before the routine is over.
  for (std::int64_t i = 1; i <= n; ++i) {
    Note("core " + std::to_string(i));
    co_await Engine::NextFrame{};
  }
}

class RoutineTest : public ScriptTests::EnvTest {
 protected:
  // The base types, routines and engine are bound before the test's own classes and functions.
  // PushNamespace leaves the Game table on the stack for the two setfield calls, and the pop
  // removes it. The globals go and owner made at the end are used by the tests.
  RoutineTest() {
    gJournal = &journal_;
    lua_State* L = env_.State();
    Script::BindScriptTypes(L);
    Script::BindRoutines(L);
    Script::BindEngine(L);
    LuaClass<Owner>(L, "Game.Owner").AddableComponent().Method("Speed", Function<&Owner::Speed>);
    LuaClass<Fixed>(L, "Game.Fixed");
    Script::PushNamespace(L, "Game");
    lua_pushcfunction(L, Function<&Note>);
    lua_setfield(L, -2, "Note");
    lua_pushcfunction(L, Function<&Ticks>);
    lua_setfield(L, -2, "Ticks");
    lua_pop(L, 1);
    env_.DoString("go = Engine.GameObject.New('o') owner = go:AddComponent(Game.Owner)");
  }
  ~RoutineTest() override { gJournal = nullptr; }
};

TEST_F(RoutineTest, ComponentsByTypeHandle) {
  env_.DoString(R"(
    assert(owner:Speed() == 3 and go:GetComponent(Game.Owner) == owner)
    assert(go:GetComponent(Game.Fixed) == nil)
  )");
  Engine::SceneObject* object = runtime_.Find("o");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->GetComponent<Owner>(), nullptr);
  // Three ways to fail: a type that was not bound as addable, a type name given as a string
  // instead of a handle, and a real handle that is not a component.
  EXPECT_NE(Error("go:AddComponent(Game.Fixed)").find("AddComponent: not possible with Game.Fixed"), std::string::npos);
  EXPECT_NE(Error("go:AddComponent('Game.Owner')").find("a type expected"), std::string::npos);
  EXPECT_NE(Error("go:AddComponent(Script.Type.integer)").find("not possible with integer"), std::string::npos);
}

TEST_F(RoutineTest, ALuaRoutineWaitsForFramesTimeConditionsAndCoreRoutines) {
  // Starting a routine runs it at once up to its first yield, so "core 1" and "lua start" are in
  // the journal before a frame has passed. core is started first and finishes during the frames
  // spent waiting for ready, so yielding it later finds it already over.
  env_.DoString(R"(
    ready = false
    local core = Engine.Routine.Start(owner, Game.Ticks(2))
    h = Engine.Routine.Start(owner, function(tag)
      Game.Note(tag .. " start")
      coroutine.yield()
      Game.Note(tag .. " next frame")
      coroutine.yield(Engine.Routine.WaitUntil(function() return ready end))
      Game.Note(tag .. " ready")
      coroutine.yield(Game.Ticks(1))             -- nested: runs now, this one goes on after it
      Game.Note(tag .. " after nested")
      coroutine.yield(core)                      -- already over: goes on
      coroutine.yield(Engine.Routine.WaitSeconds(0.05))
      Game.Note(tag .. " waited")
    end, "lua")
    assert(h:Running())
  )");
  EXPECT_EQ(journal_, (std::vector<std::string>{"core 1", "lua start"}));
  Frame();
  EXPECT_EQ(journal_.back(), "lua next frame");
  Frame(3);
  EXPECT_EQ(journal_.back(), "lua next frame");  // waiting for ready
  env_.DoString("ready = true");
  Frame();
  // When the condition turns true the routine goes on in that same frame, and the nested Ticks(1)
  // writes its first note at once. One frame later the nested routine ends and the outer one
  // continues without losing another frame.
  EXPECT_EQ((std::vector<std::string>(journal_.end() - 2, journal_.end())),
            (std::vector<std::string>{"lua ready", "core 1"}));
  Frame();
  EXPECT_EQ(journal_.back(), "lua after nested");
  Frame(2);
  // After two frames the 0.05 second wait is still running. Two more frames bring the routine to
  // its end, and the handle then reports that it is no longer running.
  env_.DoString("assert(h:Running())");
  Frame(2);
  EXPECT_EQ(journal_.back(), "lua waited");
  env_.DoString("assert(not h:Running())");
}

TEST_F(RoutineTest, FailuresEndTheRoutineWithALogLineAndOwnersStopThem) {
  // The first two routines end with an exception in the log, one through error and one because a
  // number is nothing to wait for. In the third only the condition fails: that is logged as an
  // error, the wait ends and the routine itself goes on.
  env_.DoString(R"(
    Engine.Routine.Start(owner, function() coroutine.yield() error("routine broke") end)
    Engine.Routine.Start(owner, function() coroutine.yield(42) end)
    Engine.Routine.Start(owner, function() coroutine.yield(Engine.Routine.WaitUntil(function() error("cond broke") end)) Game.Note("cond over") end)
    looping = Engine.Routine.Start(owner, function() while true do Game.Note("tick") coroutine.yield() end end)
  )");
  Frame();
  EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "routine broke"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "stack traceback"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "a Lua routine yielded a number"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "cond broke"));
  Frame();
  EXPECT_NE(std::find(journal_.begin(), journal_.end(), "cond over"), journal_.end());
  // Stop takes effect immediately, without a frame in between, and the unchanged journal shows
  // that the loop was not resumed afterwards.
  env_.DoString("Engine.Routine.Stop(owner, looping) assert(not looping:Running())");
  std::size_t ticks = journal_.size();
  Frame(2);
  EXPECT_EQ(journal_.size(), ticks);
  EXPECT_NE(Error("Engine.Routine.Start(nil, function() end)").find("no owner given"), std::string::npos);
  EXPECT_NE(Error("Engine.Routine.Start(owner, 5)").find("a function or a core routine expected"), std::string::npos);
  env_.DoString("l2 = Engine.Routine.Start(owner, function() while true do coroutine.yield() end end)");
  // Destroying the object stops the routines started for its component. The handle l2 can still be
  // asked, while the Lua value owner now stands for a destroyed object and is refused as an owner.
  runtime_.DestroyNow(*runtime_.Find("o"));
  env_.DoString("assert(not l2:Running())");
  EXPECT_NE(Error("Engine.Routine.Start(owner, function() end)").find("a destroyed object"), std::string::npos);
}

TEST_F(RoutineTest, APendingRoutineDoesNotHoldTheEnvironment) {
  env_.DoString(R"(
    Engine.Routine.Start(owner, function() while true do Game.Note("tick") coroutine.yield(Engine.Routine.WaitWhile(function() return true end)) end end)
  )");
  Frame();
  // The suspended routine and the condition it waits on do not count as live references. If they
  // did, Dispose would refuse to run, as it does for a delegate that is still held.
  EXPECT_EQ(env_.LiveReferences(), 0u);
  env_.Dispose();
  std::size_t before = journal_.size();
  // The engine keeps running frames after the environment is gone. The abandoned wait must neither
  // write a tick nor log an error about a disposed environment.
  Frame(2);
  EXPECT_EQ(journal_.size(), before);
  EXPECT_FALSE(Logged(Engine::LogLevel::Error, "disposed"));
}

}  // namespace
