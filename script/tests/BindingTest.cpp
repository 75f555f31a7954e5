// The binding layer as scripts see it: constructors, methods, overloads, fields, statics, errors,
// weak handles of engine objects.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/tests/EngineTest.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaEnv.h"
#include "script/lua/LuaFunction.h"

namespace {

using Script::Function;
using Script::Getter;
using Script::LuaClass;
using Script::LuaEnv;
using Script::LuaException;
using Script::Overloads;
using Script::Setter;

struct Counter {
  Counter() = default;
  explicit Counter(std::int64_t start) : total(start) {}
  std::int64_t total = 0;
  std::string name = "c";
  std::function<void(std::int64_t)> onChange;
  static inline int created = 7;

  std::int64_t Add(std::int64_t a, std::int64_t b) {
    total += a + b;
    if (onChange) onChange(total);
    return total;
  }
  std::string Log2(std::string a, int b) { return "2:" + a + std::to_string(b); }
  std::string Log4(int a, bool b, std::string c, double d) {
    return "4:" + std::to_string(a) + (b ? "t" : "f") + c + std::to_string(int(d));
  }
  std::string LogText(std::string a, std::string b) { return "2s:" + a + b; }
  void Fail() { throw std::runtime_error("counter broke {0}"); }
  Counter& Self() { return *this; }
};

struct Special : Counter {
  int Extra() const { return 42; }
};

class Mover : public Engine::Component {
 public:
  int Speed() const { return 3; }
};

void Bind(lua_State* L) {
  LuaClass<Counter>(L, "Game.Counter")
      .Constructor<>()
      .Method("Add", Function<&Counter::Add>)
      .Method("Log", Overloads<&Counter::Log2, &Counter::LogText, &Counter::Log4>)
      .Method("Fail", Function<&Counter::Fail>)
      .Method("Self", Function<&Counter::Self>)
      .Property("total", Getter<&Counter::total>, Setter<&Counter::total>)
      .Property("name", Getter<&Counter::name>)
      .Property("onChange", Getter<&Counter::onChange>, Setter<&Counter::onChange>)
      .StaticProperty("created", Getter<&Counter::created>, Setter<&Counter::created>);
  LuaClass<Special, Counter>(L, "Game.Special").Constructor<>().Method("Extra", Function<&Special::Extra>);
  LuaClass<Mover>(L, "Game.Mover").Method("Speed", Function<&Mover::Speed>);
}

class BindingTest : public EngineTests::EngineTest {
 protected:
  BindingTest() { Bind(env_.State()); }
  std::string Error(const std::string& chunk) {
    try {
      env_.DoString(chunk);
    } catch (const LuaException& e) {
      return e.what();
    }
    return "(no error)";
  }
  LuaEnv env_;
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
  EXPECT_EQ(Counter::created, 8);
}

TEST_F(BindingTest, OverloadsAreChosenByCountAndType) {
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
    lua_pop(env_.State(), 1);
  }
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
  };
  for (const Case& c : cases) EXPECT_NE(Error(c.chunk).find(c.part), std::string::npos) << c.chunk << ": " << Error(c.chunk);
  // A C++ error caught by the script itself leaves the state usable.
  env_.DoString("local ok, err = pcall(function() Game.Counter():Fail() end) assert(not ok and err:find('broke'))");
}

TEST_F(BindingTest, DerivedClassesInheritTheirBase) {
  env_.DoString("local s = Game.Special() assert(s:Add(1, 2) == 3 and s:Extra() == 42 and s.total == 3)");
}

TEST_F(BindingTest, EngineObjectsAreWeakAndReadAsNullOnceDestroyed) {
  Engine::SceneObject& object = runtime_.CreateObject("m");
  Mover& mover = object.AddComponent<Mover>();
  lua_State* L = env_.State();
  Script::Stack<Mover*>::Push(L, &mover);
  lua_setglobal(L, "mover");
  env_.DoString("assert(mover:Speed() == 3)");
  runtime_.DestroyNow(object);
  env_.DoString("assert(tostring(mover):find('null'))");
  EXPECT_NE(Error("mover:Speed()").find("destroyed"), std::string::npos);
}

}  // namespace
