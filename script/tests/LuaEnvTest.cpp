/*
 * Runs small Lua chunks in a LuaEnv and checks what comes back to C++: errors with tracebacks,
 * modules, globals, typed delegates, limits and the order of closing. Chunks define globals
 * through DoString, which the tests then read with PushGlobal or fetch as delegates with
 * GetFunction. A delegate counts as a live reference to its environment, so releasing it, ticking
 * and disposing have to happen in that order. Values pushed by PushGlobal are popped by hand, and
 * several tests end by comparing the stack top with kStackAtRest to show that nothing was left
 * behind.
 */
#include "script/lua/LuaEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "script/lua/LuaCall.h"
#include "script/lua/LuaFunction.h"

namespace {

using Script::GetFunction;
using Script::LuaEnv;
using Script::LuaException;
using Script::LuaFunction;

// Only LuaException is caught, so an exception of another type escapes and fails the test. The
// text returned when nothing was thrown contains none of the fragments the callers search for, so
// a missing error fails their find as well.
std::string MessageOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const LuaException& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(LuaEnv, DoStringRaisesWithMessageAndTraceback) {
  LuaEnv env;
  env.DoString("function inner() error('boom {0}') end function outer() inner() end");
  try {
    env.DoString("outer()", "chunk");
    FAIL() << "no exception";
  } catch (const LuaException& e) {
    // The braces come through unchanged, so text raised by a script must not be run through a
    // formatting step on its way into the exception.
    EXPECT_NE(std::string(e.what()).find("boom {0}"), std::string::npos);
    EXPECT_NE(e.Traceback().find("inner"), std::string::npos) << e.Traceback();
    EXPECT_NE(e.Traceback().find("outer"), std::string::npos);
  }
  EXPECT_NE(MessageOf([&] { env.DoString("this is not lua"); }).find("syntax error"), std::string::npos);
  // The raised value is a table, which has no text of its own, so the message names its type.
  EXPECT_NE(MessageOf([&] { env.DoString("error({})"); }).find("table value"), std::string::npos);
  // Three chunks have failed by now, one of them before it could run, and the stack must be back
  // at its resting height after each kind of failure.
  EXPECT_EQ(lua_gettop(env.State()), Script::kStackAtRest);
}

TEST(LuaEnv, LoadersComeBeforeTheFileSearchersAndNameTheChunk) {
  LuaEnv env;
  std::vector<std::string> asked;
  // The loader gets the module name by reference. Returning nullopt hands the request on to the
  // next searcher. Returning source accepts it, and whatever the loader left in name becomes the
  // chunk's name: "a.b" is rewritten to "a/b.lua", which Lua reports as "@a/b.lua".
  env.AddLoader([&](std::string& name) -> std::optional<std::string> {
    asked.push_back(name);
    if (name != "a.b") return std::nullopt;
    name = "a/b.lua";
    // Level 1 in debug.getinfo is the function that called it, here the module's main chunk, so
    // the module returns its own source name.
    return std::string("return { where = debug.getinfo(1, 'S').source }");
  });
  env.AddBuiltin("native", [](lua_State* L) -> int {
    lua_pushliteral(L, "opened");
    return 1;
  });
  env.DoString("m = require('a.b') n = require('native')");
  env.PushGlobal("m.where");
  EXPECT_STREQ(lua_tostring(env.State(), -1), "@a/b.lua");
  lua_pop(env.State(), 1);
  env.PushGlobal("n");
  EXPECT_STREQ(lua_tostring(env.State(), -1), "opened");
  lua_pop(env.State(), 1);
  EXPECT_EQ(asked, std::vector<std::string>{"a.b"});  // preload answered "native" first

  // When no searcher finds the module, require raises one error that joins their messages, so the
  // loader's refusal and the file searchers' "no file" lines can be looked for in the same text.
  std::string missing = MessageOf([&] { env.DoString("require('no.such')"); });
  EXPECT_NE(missing.find("no script asset for 'no.such'"), std::string::npos) << missing;
  EXPECT_NE(missing.find("no file"), std::string::npos);  // the file searchers ran after ours
}

TEST(LuaEnv, GlobalsByDottedPath) {
  LuaEnv env;
  env.DoString("a = { b = { c = 7 }, s = 'x' }");
  lua_State* L = env.State();
  // A path that runs into a missing field or a non-table gives nil instead of an error. In
  // "a.s.len" the value s is a string, where a plain Lua index would find string.len through the
  // string metatable, yet nil is expected.
  struct Case {
    const char* path;
    int type;
  } cases[] = {{"a.b.c", LUA_TNUMBER}, {"a.b", LUA_TTABLE}, {"a.s.len", LUA_TNIL}, {"a.none.c", LUA_TNIL}, {"zz", LUA_TNIL}};
  for (const Case& c : cases) {
    // One value is pushed even when the path leads nowhere, so the single pop below is right for
    // each case.
    env.PushGlobal(c.path);
    EXPECT_EQ(lua_type(L, -1), c.type) << c.path;
    lua_pop(L, 1);
  }
  EXPECT_EQ(lua_gettop(L), Script::kStackAtRest);
}

TEST(LuaEnv, DelegatesCallTypedAndRaiseScriptErrors) {
  LuaEnv env;
  env.DoString(R"(
    function add(a, b) return a + b end
    function greet(s) return 'hi ' .. s end
    function fail() error('bad thing') end
    function pair(m) local n = 0 for k, v in pairs(m) do n = n + #k + #v end return n end
    notfn = 5
  )");
  auto add = GetFunction<std::int64_t(std::int64_t, std::int64_t)>(env, "add");
  EXPECT_EQ(add(1LL << 40, 2), (1LL << 40) + 2);  // 64-bit integers pass unchanged
  EXPECT_EQ(GetFunction<std::string(std::string)>(env, "greet")("\xE4\xBD\xA0"), "hi \xE4\xBD\xA0");
  // The script adds the lengths of keys and values: "ab" and "c" give 3, "d" and the empty string
  // give 1, together 4. The extra parentheses keep the commas of the template arguments from
  // splitting the macro's arguments.
  EXPECT_EQ((GetFunction<int(std::map<std::string, std::string>)>(env, "pair")({{"ab", "c"}, {"d", ""}})), 4);

  EXPECT_NE(MessageOf([&] { GetFunction<void()>(env, "fail")(); }).find("bad thing"), std::string::npos);
  // greet itself succeeds and returns "hi x". The error comes from converting that result to int,
  // so a wrong return type shows up only after the script has run.
  EXPECT_NE(MessageOf([&] { GetFunction<int(std::string)>(env, "greet")("x"); }).find("integer expected"),
            std::string::npos);
  // A global that exists but is not a function fails while the delegate is being fetched. A global
  // that is absent gives an empty delegate instead, which tests false and throws only when called.
  EXPECT_NE(MessageOf([&] { GetFunction<void()>(env, "notfn"); }).find("notfn"), std::string::npos);
  EXPECT_FALSE(GetFunction<void()>(env, "absent"));
  EXPECT_THROW(GetFunction<void()>(env, "absent")(), LuaException);
  EXPECT_EQ(lua_gettop(env.State()), Script::kStackAtRest);
}

// Calls from the core's top level use the resident traceback handler, calls from inside a script
// push their own: both keep the caller's stack as it was and both carry a traceback.
TEST(LuaEnv, DelegateCallsKeepTheCallersStackAndTheirTracebacks) {
  LuaEnv env;
  env.DoString("function fail() error('deep') end function twice(x) return 2 * x end");
  auto fail = GetFunction<void()>(env, "fail");
  auto twice = GetFunction<std::int64_t(std::int64_t)>(env, "twice");
  lua_State* L = env.State();
  // The extra integers make the calls start at the resting height and at two and six slots above
  // it, so both ways of finding the traceback handler are used.
  for (int held : {0, 2, 6}) {
    for (int i = 0; i < held; ++i) lua_pushinteger(L, i);
    int top = lua_gettop(L);
    EXPECT_EQ(twice(21), 42);
    try {
      fail();
      ADD_FAILURE() << "no exception";
    } catch (const LuaException& e) {
      EXPECT_NE(e.Traceback().find("fail"), std::string::npos) << held << ": " << e.Traceback();
    }
    // top was read after the pushes, so equality means that neither the successful nor the failing
    // call added or removed a slot. The settop below then drops the held integers for the next
    // round.
    EXPECT_EQ(lua_gettop(L), top) << held;
    lua_settop(L, Script::kStackAtRest);
  }
  // From inside a script: a core function that calls the delegates.
  static LuaFunction<void()>* nested = nullptr;
  // A lambda used as a lua_CFunction cannot capture, so it reaches the delegate through a static
  // pointer, which has to be set before the script calls callFail.
  nested = &fail;
  lua_pushcfunction(L, [](lua_State* S) -> int {
    std::string traceback;
    // The exception is caught inside the C function so that it does not unwind through Lua's own
    // frames. Its traceback goes back to the script as a plain string.
    try {
      (*nested)();
    } catch (const LuaException& e) {
      traceback = e.Traceback();
    }
    lua_pushstring(S, traceback.c_str());
    return 1;
  });
  lua_setglobal(L, "callFail");
  env.DoString("local tb = callFail() assert(tb:find('fail'), tb)");
  EXPECT_EQ(lua_gettop(L), Script::kStackAtRest);
}

TEST(LuaEnv, DelegatesOfOneFunctionAreEqual) {
  LuaEnv env;
  env.DoString("function f() end function g() end h = f");
  auto f1 = GetFunction<void()>(env, "f");
  // h is a second name for the function f, so equality follows the function itself and not the
  // name it was fetched by.
  auto f2 = GetFunction<void()>(env, "h");
  auto g = GetFunction<void()>(env, "g");
  EXPECT_TRUE(f1 == f2);
  EXPECT_FALSE(f1 == g);
  LuaEnv other;
  other.DoString("function f() end");
  // Same name and same source text, but another environment, so the two delegates differ.
  EXPECT_FALSE(f1 == GetFunction<void()>(other, "f"));
}

TEST(LuaEnv, DisposeIsRefusedWhileDelegatesLiveAndLaterCallsThrow) {
  LuaEnv env;
  env.DoString("function f() return 1 end");
  auto f = GetFunction<int()>(env, "f");
  EXPECT_EQ(env.LiveReferences(), 1u);
  // The refused Dispose throws with the number of references still held and leaves the environment
  // working: a delegate is fetched from it again further down.
  EXPECT_NE(MessageOf([&] { env.Dispose(); }).find("1 reference"), std::string::npos);
  EXPECT_FALSE(env.Disposed());
  {
    auto copy = f;  // copies share the reference
    EXPECT_EQ(env.LiveReferences(), 1u);
  }
  f.Reset();
  EXPECT_EQ(env.LiveReferences(), 0u);

  auto g = GetFunction<int()>(env, "f");
  auto env2 = std::make_unique<LuaEnv>();
  env2->DoString("function f() return 2 end");
  auto h = GetFunction<int()>(*env2, "f");
  env2.reset();  // the host is gone: the delegate outlives it and refuses to run
  EXPECT_NE(MessageOf([&] { h(); }).find("disposed"), std::string::npos);
  // g belongs to the first environment, so closing the second one does not affect it.
  EXPECT_EQ(g(), 1);
}

TEST(LuaEnv, OtherThreadsCannotCallAndTheirReleasesWaitForTheTick) {
  LuaEnv env;
  env.DoString("function f() return 1 end");
  auto f = GetFunction<int()>(env, "f");
  std::string message;
  // join ends the thread before message is read and before Tick runs, so neither the string nor
  // the environment is used by two threads at once.
  std::thread([&] {
    message = MessageOf([&] { f(); });
    f.Reset();  // the last reference, dropped off the main thread
  }).join();
  EXPECT_NE(message.find("off the main thread"), std::string::npos);
  // The delegate is already empty, but its reference is still counted because the other thread
  // could only queue the release. Tick carries it out on the main thread, and only then can
  // Dispose succeed.
  EXPECT_EQ(env.LiveReferences(), 1u);
  env.Tick();
  EXPECT_EQ(env.LiveReferences(), 0u);
  env.Dispose();
  EXPECT_TRUE(env.Disposed());
}

TEST(LuaEnv, AnEndlessLoopFailsAtTheInstructionLimitAndTheEnvGoesOn) {
  Script::LuaEnvOptions options;
  options.instructionLimit = 5'000'000;
  LuaEnv env(options);
  env.DoString("function spin() while true do end end function sum(n) local s = 0 for i = 1, n do s = s + i end return s end");
  EXPECT_NE(MessageOf([&] { GetFunction<void()>(env, "spin")(); }).find("instruction limit exceeded"), std::string::npos);
  // A pcall inside the script does not buy more time.
  EXPECT_NE(MessageOf([&] { env.DoString("while true do pcall(spin) end"); }).find("instruction limit"), std::string::npos);
  // 1 to 1000 adds up to 1000 * 1001 / 2 = 500500. Two earlier calls used up their whole limit,
  // and this one still starts with a full budget.
  EXPECT_EQ(GetFunction<std::int64_t(int)>(env, "sum")(1000), 500500);  // the budget is per call
}

TEST(LuaEnv, TheMemoryCapFailsAllocationsAsLuaErrors) {
  Script::LuaEnvOptions options;
  // 4 << 20 is 4194304 bytes. The chunk asks for 1e8 strings of more than 100 characters each, so
  // it hits the cap long before the loop ends.
  options.memoryLimit = 4 << 20;
  LuaEnv env(options);
  std::string message = MessageOf([&] { env.DoString("local t = {} for i = 1, 1e8 do t[i] = ('x'):rep(100) .. i end"); });
  EXPECT_NE(message.find("not enough memory"), std::string::npos) << message;
  env.FullGc();
  // The table was local to the failed chunk, so after the error nothing refers to it and a full
  // collection brings the use down below 1 MiB.
  EXPECT_LT(env.MemoryInUse(), std::size_t(1) << 20);
  env.DoString("x = 1 + 1");  // still usable
}

TEST(LuaEnv, TheLeakCheckerCountsWhatTheRegistryGained) {
  LuaEnv env;
  env.DoString("function f() end function g() end");
  LuaEnv::Census baseline = env.RegistryCensus();
  EXPECT_TRUE(env.CompareCensus(baseline).empty());
  auto f = GetFunction<void()>(env, "f");
  auto g = GetFunction<void()>(env, "g");
  // Each delegate is counted twice, once under the type of the value it holds and once under
  // "references", so two functions give 2 in both rows.
  EXPECT_EQ(env.CompareCensus(baseline), (LuaEnv::Census{{"function", 2}, {"references", 2}}));
  f.Reset();
  g.Reset();
  EXPECT_TRUE(env.CompareCensus(baseline).empty());
}

TEST(LuaEnv, BinaryChunksAreRefused) {
  LuaEnv env;
  // load reports a refused binary chunk in Lua's usual way, as nil plus a message, while text
  // chunks keep working. Passing the mode "bt" is accepted for text, and the environment argument
  // still counts: v is found as 3 in the given table.
  env.DoString(R"(
    local f, err = load(string.dump(function() return 1 end))
    assert(f == nil and err:find("binary"), tostring(err))
    assert(load("return 2")() == 2)
    local env = { v = 3 }
    assert(load("return v", "c", "bt", env)() == 3)
  )");
  // These four bytes are the signature that opens a precompiled Lua chunk. DoString throws on
  // them, where load returned nil.
  std::string dumped = "\x1bLua";
  EXPECT_THROW(env.DoString(dumped), LuaException);
}

}  // namespace

namespace {

// A core callable kept by a Lua value whose finalizer runs while the environment closes.
TEST(LuaEnvClose, FinalizersThatDropOrCallDelegatesDuringTheCloseAreHarmless) {
  auto env = std::make_unique<Script::LuaEnv>();
  env->DoString("function f() return 1 end");
  auto f = Script::GetFunction<int()>(*env, "f");
  lua_State* L = env->State();
  // The delegate now lives inside a Lua value, so after f.Reset the environment itself holds the
  // last reference to its own function.
  Script::Stack<std::function<int()>>::Push(L, f.ToStd());  // a userdata holding a delegate
  lua_setglobal(L, "held");
  // The table is unreachable at once, so its finalizer runs at a collection or, at the latest,
  // during the close. pcall keeps an error from the held delegate inside the finalizer.
  env->DoString("setmetatable({}, {__gc = function() pcall(held) end})");
  f.Reset();
  env.reset();  // closes with held's delegate and the finalizer pending
  SUCCEED();
}

}  // namespace
