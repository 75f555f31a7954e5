// The binding layer as scripts see it: constructors, methods, overloads, fields, statics, errors,
// weak handles of engine objects.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/tests/EngineTest.h"
#include "engine/tests/TempFolder.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaEnv.h"
#include "script/lua/LuaFunction.h"
#include "script/tests/EnvTest.h"

namespace {

using Script::Function;
using Script::Getter;
using Script::LuaClass;
using Script::LuaEnv;
using Script::LuaException;
using Script::Overloads;
using Script::Setter;

// Plain C++ class with no engine base, built to exercise one binding feature per member. The total
// is 64-bit so that script integers such as 1 << 40 survive the round trip.
struct Counter {
  Counter() = default;
  explicit Counter(std::int64_t start) : total(start) {}
  std::int64_t total = 0;
  std::string name = "c";
  std::function<void(std::int64_t)> onChange;
  // Shared by the whole process, and the fixture does not reset it. MethodsPropertiesAndStatics
  // expects 7 on entry and leaves 8 behind, so no later test in the same process may count on 7.
  static inline int created = 7;
  static inline int limit = 3;  // read-only from Lua

  std::int64_t Add(std::int64_t a, std::int64_t b) {
    total += a + b;
    if (onChange) onChange(total);
    return total;
  }
  // Each Log variant starts its result with its own tag, so a test can tell from the string alone
  // which overload ran. This one and LogText both take two arguments and differ only in the type
  // of the second.
  std::string Log2(std::string a, int b) { return "2:" + a + std::to_string(b); }
  std::string Log4(int a, bool b, std::string c, double d) {
    // The cast drops the fraction: (1, true, "x", 2.5) gives "4:1tx2".
    return "4:" + std::to_string(a) + (b ? "t" : "f") + c + std::to_string(int(d));
  }
  std::string LogText(std::string a, std::string b) { return "2s:" + a + b; }
  // The braces check that the message reaches Lua verbatim instead of being read as a format
  // placeholder.
  void Fail() { throw std::runtime_error("counter broke {0}"); }
  Counter& Self() { return *this; }
  // Covers two kinds of reference parameter. A script passes only text and parts: head and length
  // come back as extra results after the bool, while parts is the caller's own table, refilled.
  // For "abc" the call returns true, "a", 3.
  bool Split(std::string text, std::string& head, std::int64_t& length, std::vector<std::string>& parts) {
    // An empty text is fine here, since substr at position 0 of an empty string returns an empty
    // string and does not throw.
    head = text.substr(0, 1);
    length = std::int64_t(text.size());
    parts.clear();
    for (char c : text) parts.push_back(std::string(1, c));
    return !text.empty();
  }
};

struct Special : Counter {
  int Extra() const { return 42; }
};

class Mover : public Engine::Component {
 public:
  int Speed() const { return 3; }
};

void Bind(lua_State* L) {
  // Leaving out the Setter is what makes name and limit read-only, and the error cases depend on
  // it. Only the default constructor is registered, so scripts cannot pass a start value.
  LuaClass<Counter>(L, "Game.Counter")
      .Constructor<>()
      .Method("Add", Function<&Counter::Add>)
      .Method("Log", Overloads<&Counter::Log2, &Counter::LogText, &Counter::Log4>)
      .Method("Fail", Function<&Counter::Fail>)
      .Method("Self", Function<&Counter::Self>)
      .Method("Split", Function<&Counter::Split>)
      .Property("total", Getter<&Counter::total>, Setter<&Counter::total>)
      .Property("name", Getter<&Counter::name>)
      .Property("onChange", Getter<&Counter::onChange>, Setter<&Counter::onChange>)
      .StaticProperty("created", Getter<&Counter::created>, Setter<&Counter::created>)
      .StaticProperty("limit", Getter<&Counter::limit>);
  // Naming Counter as the base is what lets a Special reach Add and total, which are registered on
  // Counter alone.
  LuaClass<Special, Counter>(L, "Game.Special").Constructor<>().Method("Extra", Function<&Special::Extra>);
  // No constructor is registered: the test adds the component to a scene object in C++ and hands
  // Lua a pointer.
  LuaClass<Mover>(L, "Game.Mover").Method("Speed", Function<&Mover::Speed>);
}

class BindingTest : public ScriptTests::EnvTest {
 protected:
  // The base class is constructed first, so env_ already holds a state when the classes are
  // registered.
  BindingTest() { Bind(env_.State()); }
};

TEST_F(BindingTest, MethodsPropertiesAndStatics) {
  env_.DoString(R"(
    local c = Game.Counter()
    assert(c:Add(2, 3) == 5 and c.total == 5)
    c.total = 1 << 40
    assert(c:Add(0, 1) == (1 << 40) + 1)
    assert(math.type(c.total) == "integer")
    assert(c.name == "c")
    assert(Game.Counter.created == 7)
    Game.Counter.created = 8
    assert(c:Self() == c)          -- the same object, seen twice
    local d = Game.Counter.New()
    assert(d ~= c)
    local seen
    c.onChange = function(v) seen = v end
    c:Add(1, 1)
    assert(seen == (1 << 40) + 3, tostring(seen))
    assert(type(c.onChange) == "userdata")
    c.onChange(5); assert(seen == 5)  -- a core callable read back is callable
  )");
  // Read from C++ to prove that the script's assignment reached the static itself and did not just
  // leave a field in the class table.
  EXPECT_EQ(Counter::created, 8);
}

TEST(LuaStack, NumbersOutsideAFloatsRangeBecomeInfinities) {
  LuaEnv env;
  lua_State* L = env.State();
  // 1e300 is far beyond the largest float, about 3.4e38, while 2.5 is exact in both types and so
  // can be compared with equality.
  for (double v : {1e300, -1e300, 2.5}) {
    lua_pushnumber(L, v);
    float f = Script::Stack<float>::Get(L, -1);
    lua_pop(L, 1);
    EXPECT_EQ(double(f), v == 2.5 ? 2.5 : v > 0 ? HUGE_VAL : -HUGE_VAL);
  }
}

TEST_F(BindingTest, OutParametersComeBackAfterTheResultAndListsAreFilledInPlace) {
  // The list starts with four entries and must end with three, so a leftover "x" would show up at
  // parts[4]. Empty text still yields three results: false, "" and 0.
  env_.DoString(R"(
    local parts = {"old", "older", "oldest", "x"}
    local ok, head, length = Game.Counter():Split("abc", parts)
    assert(ok == true and head == "a" and length == 3)
    assert(#parts == 3 and parts[1] == "a" and parts[3] == "c" and parts[4] == nil)
    assert(select("#", Game.Counter():Split("", {})) == 3)
  )");
}

TEST_F(BindingTest, OverloadsAreChosenByCountAndType) {
  // The results are globals because locals would end with the chunk, before the C++ loop reads
  // them by name.
  env_.DoString(R"(
    local c = Game.Counter()
    r1 = c:Log("a", 1)
    r2 = c:Log("a", "b")
    r3 = c:Log(1, true, "x", 2.5)
  )");
  struct Case {
    const char* global;
    const char* want;
  } cases[] = {{"r1", "2:a1"}, {"r2", "2s:ab"}, {"r3", "4:1tx2"}};
  for (const Case& c : cases) {
    env_.PushGlobal(c.global);
    EXPECT_STREQ(lua_tostring(env_.State(), -1), c.want) << c.global;
    // Popped only after the comparison, because the pointer from lua_tostring is guaranteed only
    // while the string stays on the stack.
    lua_pop(env_.State(), 1);
  }
  // The overloads take two, two and four arguments, so a single one matches none.
  EXPECT_NE(Error("Game.Counter():Log(1)").find("no overload takes these"), std::string::npos);
}

TEST_F(BindingTest, ErrorsBecomeLuaErrorsWithTheirMessage) {
  struct Case {
    const char* chunk;
    const char* part;
  } cases[] = {
      {"Game.Counter():Fail()", "counter broke {0}"},
      {"Game.Counter():Add('x', 1)", "integer expected, got string"},
      {"Game.Counter():Nope()", "Game.Counter has no member 'Nope'"},
      {"Game.Counter().name = 'n'", "no settable member 'name'"},
      {"local add = Game.Counter().Add add({}, 1, 2)", "Game.Counter expected"},
      {"local add = Game.Counter().Add add(nil, 1, 2)", "got nil or a destroyed object"},
      {"Game.Special():Extra(); Game.Counter():Extra()", "no member 'Extra'"},
      {"Game.Counter.limit = 9", "Game.Counter.limit is read-only"},
  };
  // The streamed text is evaluated only when the check fails, so a failing chunk runs a second
  // time to show its message.
  for (const Case& c : cases) EXPECT_NE(Error(c.chunk).find(c.part), std::string::npos) << c.chunk << ": " << Error(c.chunk);
  // A C++ error caught by the script itself leaves the state usable.
  env_.DoString("local ok, err = pcall(function() Game.Counter():Fail() end) assert(not ok and err:find('broke'))");
  // The refused static keeps its getter; a name that is no property is still a plain field.
  env_.DoString("assert(Game.Counter.limit == 3) Game.Counter.extra = 5 assert(rawget(Game.Counter, 'extra') == 5)");
}

TEST_F(BindingTest, DerivedClassesInheritTheirBase) {
  env_.DoString("local s = Game.Special() assert(s:Add(1, 2) == 3 and s:Extra() == 42 and s.total == 3)");
}

TEST_F(BindingTest, SceneObjectsFromLua) {
  Script::BindCore(env_);
  // Child indices start at 0, and Find by path skips the inactive child. The last line stores the
  // child in a global so that the handle outlives the chunk.
  env_.DoString(R"(
    local G = Engine.GameObject
    local root = G.New("root")
    local child = G.New("child")
    child.parent = root
    child.localPosition = Engine.Vector3.New(1, 2, 3)
    assert(child.localPosition.y == 2 and root:ChildCount() == 1 and root:GetChild(0) == child)
    assert(G.Find("root/child") == child and root:FindChild("child") == child)
    child:SetActive(false)
    assert(not child.activeSelf and G.Find("root/child") == nil)
    G.Destroy(root)
    kept = child
  )");
  Frame();  // destruction at the end of the frame
  // The child was never destroyed by name; it went with its parent. Reading a member of the dead
  // handle raises an error, hence the pcall.
  env_.DoString("assert(Util.IsNull(kept) and not pcall(function() return kept.name end))");
}

TEST_F(BindingTest, EngineObjectsAreWeakAndReadAsNullOnceDestroyed) {
  Engine::SceneObject& object = runtime_.CreateObject("m");
  Mover& mover = object.AddComponent<Mover>();
  SetGlobal("mover", &mover);
  env_.DoString("assert(mover:Speed() == 3)");
  // Takes effect at once, without a Frame call. From here the C++ reference mover dangles, and
  // only the Lua handle may be used.
  runtime_.DestroyNow(object);
  env_.DoString("assert(tostring(mover):find('null'))");
  EXPECT_NE(Error("mover:Speed()").find("destroyed"), std::string::npos);
}

}  // namespace

namespace {

TEST(EngineBindings, TheStoreFromLua) {
  // Declared before the runtime so that it is destroyed after it, which keeps the data folder in
  // place for the runtime's whole life.
  EngineTests::TempFolder folder;
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.dataRoot = folder.path();
  Engine::Runtime runtime(std::move(options));
  LuaEnv env;
  Script::BindCore(env);
  env.DoString(R"(
    local S = Engine.Store
    S.SetInt("LANGUAGE", 3)
    S.SetString("name", "{x}")
    assert(S.GetInt("LANGUAGE") == 3 and S.GetInt("missing", 9) == 9 and S.GetInt("missing") == 0)
    assert(S.GetString("name") == "{x}" and S.HasKey("name") and S.GetString("none", "d") == "d")
    S.DeleteKey("name")
    assert(not S.HasKey("name") and S.Save())
  )");
  // The script never names a runtime, so this confirms that its writes landed in the store of the
  // one created above.
  EXPECT_EQ(runtime.store().GetInt("LANGUAGE"), 3);
}

}  // namespace

namespace {

TEST(BattleBindings, EventsAddAndRemoveByFunction) {
  LuaEnv env;
  Script::BindCore(env);
  // The first rate change calls both handlers, giving "30/12" and "other". Once onFps is removed,
  // the second adds only "other". Removing the same function again returns false.
  env.DoString(R"(
    manager = Game.GameManager()
    assert(manager.LogicManager == nil)
    manager:Init()
    local logic = manager.LogicManager
    seen = {}
    function onFps(rate, duration) seen[#seen + 1] = rate .. "/" .. duration end
    function other() seen[#seen + 1] = "other" end
    logic.onChangeFps:Add(onFps)
    logic.onChangeFps:Add(other)
    logic:GameChangeFps(30, 12)
    assert(logic.onChangeFps:Remove(onFps) and not logic.onChangeFps:Remove(onFps))
    logic:GameChangeFps(20, 1)
    assert(table.concat(seen, ",") == "30/12,other,other", table.concat(seen, ","))
    assert(logic.onChangeFps:Count() == 2)  -- the driver's own handler and ours
    assert(manager.gameData.curFps == 20)
    logic.onAddChangeNewAct:Add(function(side, act) seen.act = side .. act end)
    local p = Game.PlayerInfo() p.playerRoleID = "1001" p.hp = 100
    assert(p.hp == 100 and Game.RoleType.Right == 2 and Game.RoleType.__names[1] == "Left")
  )");
  // These are other and the closure on onAddChangeNewAct. onFps is still a Lua global, but its
  // removal gave up the reference held for it.
  EXPECT_EQ(env.LiveReferences(), 2u);  // the two functions still subscribed
  // Release has to come first, while the global still leads to the logic manager. The locals of
  // the earlier chunk are already out of scope, so they do not keep it alive through the
  // collection.
  env.DoString("manager.LogicManager:Release() manager = nil collectgarbage()");
  EXPECT_EQ(env.LiveReferences(), 0u);
}

}  // namespace
