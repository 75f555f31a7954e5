// Lists and maps seen from Lua as references to the C++ containers, and type handles.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/tests/EngineTest.h"
#include "battle/base/Event.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaEvent.h"
#include "script/lua/LuaEnv.h"
#include "script/lua/LuaFunction.h"
#include "script/lua/LuaType.h"
#include "script/tests/EnvTest.h"

namespace {

using Script::Function;
using Script::Getter;
using Script::LuaClass;
using Script::LuaEnv;
using Script::LuaException;
using Script::Setter;

// Runs Lua chunks against C++ vectors, maps and events that fields, methods and static functions
// hand to scripts. Bind registers Board and Holder in the environment that the fixture inherits; a
// test then puts an object under a Lua global or lets the script construct one. A failed Lua
// assert raises a LuaException that leaves DoString and fails the test, so the checks inside the
// chunks count as much as the EXPECT lines. Those lines read the C++ side afterwards, to show
// whether a script changed the object's own container or a copy.
struct Board {
  std::vector<int> scores;
  std::map<std::string, std::int64_t> ranks;
  std::unordered_map<std::int64_t, std::string> names;
  std::vector<std::string> tags;
  // Returns a reference so that a script's Add reaches this vector; Copy below is the by-value
  // counterpart, whose result the script can change without touching the board.
  std::vector<std::string>& Tags() { return tags; }
  std::vector<int> Copy() const { return scores; }
  static std::int64_t Sum(const std::vector<std::int64_t>& v) {
    std::int64_t total = 0;
    for (auto x : v) total += x;
    return total;
  }
  // Appends without clearing, so existing elements stay in front: a table of four zeros filled
  // with n = 2 ends with six entries, 10 at index 5 and 20 at index 6.
  static void Fill(std::vector<std::int64_t>& out, std::int64_t n) {
    for (std::int64_t i = 1; i <= n; ++i) out.push_back(i * 10);
  }
  static void Rank(std::map<std::string, std::int64_t>& out) { out["filled"] = 1; }
};

// A component, so that the runtime can destroy it while a script still holds its list or its
// event.
class Holder : public Engine::Component {
 public:
  std::vector<int> items{1, 2, 3};
  Game::Event<int> changed;
};

// `names` gets no setter, and `tags` is no property at all: scripts reach it through Tags().
void Bind(lua_State* L) {
  Script::BindScriptTypes(L);
  LuaClass<Board>(L, "Game.Board")
      .Constructor<>()
      .Property("scores", Getter<&Board::scores>, Setter<&Board::scores>)
      .Property("ranks", Getter<&Board::ranks>, Setter<&Board::ranks>)
      .Property("names", Getter<&Board::names>)
      .Method("Tags", Function<&Board::Tags>)
      .Method("Copy", Function<&Board::Copy>)
      .Static("Sum", Function<&Board::Sum>)
      .Static("Fill", Function<&Board::Fill>)
      .Static("Rank", Function<&Board::Rank>);
  LuaClass<Holder>(L, "Game.Holder")
      .Property("items", Getter<&Holder::items>)
      .Property("changed", Script::EventProperty<&Holder::changed>);
}

class ContainerTest : public ScriptTests::EnvTest {
 protected:
  // The base part, and with it env_, is already built when this body runs. The test framework
  // makes a new fixture for each test, so globals of one test do not reach the next.
  ContainerTest() { Bind(env_.State()); }
};

TEST_F(ContainerTest, AListFieldIsTheObjectsOwnList) {
  Board board;
  board.scores = {5, 6};
  SetGlobal("board", &board);
  // The list goes from {5, 6} to {50, 6, 7, 8} by the assignments and Add, to {1, 50, 6, 7, 8} by
  // Insert, and to {1, 6, 7, 8} by RemoveAt, which sums to 22. Writing one past the end appends,
  // and writing nil to the last index shortens the list.
  env_.DoString(R"(
    local s = board.scores
    assert(#s == 2 and s[1] == 5 and s[2] == 6 and s[0] == nil and s[3] == nil)
    s[1] = 50
    s[#s + 1] = 7          -- appends
    s:Add(8)
    s:Insert(1, 1)
    s:RemoveAt(2)          -- the 50
    local seen = {}
    for i, v in ipairs(s) do seen[#seen + 1] = i .. "=" .. v end
    assert(table.concat(seen, " ") == "1=1 2=6 3=7 4=8", table.concat(seen, " "))
    local n = 0
    for i, v in pairs(s) do n = n + v end
    assert(n == 22)
    table.sort(s, function(a, b) return a > b end)
    assert(table.concat(s, ",") == "8,7,6,1")
    s[#s] = nil             -- drops the last
    assert(board.scores == s and #board.scores == 3)
    local t = s:ToTable()
    assert(type(t) == "table" and #t == 3 and Script.ToTable(s)[1] == 8)
    t[1] = 0
    assert(s[1] == 8)       -- the copy is the script's own
  )");
  // Read from the C++ field itself, which shows that the sort and the removal worked in place.
  EXPECT_EQ(board.scores, (std::vector<int>{8, 7, 6}));

  board.tags = {"a"};
  env_.DoString(R"(
    board:Tags():Add("b")              -- a reference a method returns
    local copy = board:Copy()          -- a by-value result is the script's own list
    copy:Add(99)
    assert(#copy == 4 and #board.scores == 3)
    board.scores = {4, 5}              -- set from a table
  )");
  EXPECT_EQ(board.tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(board.scores, (std::vector<int>{4, 5}));
}

TEST_F(ContainerTest, MapsIndexSetEraseAndWalk) {
  Board board;
  // The ranks are given out of order on purpose: std::map walks by key, so after `a` is erased the
  // walk must give "b2,c3". An unordered_map promises no order, so the walk over `names` checks
  // only the sum of its keys, 7 + 8 = 15.
  board.ranks = {{"b", 2}, {"a", 1}};
  board.names = {{7, "seven"}, {8, "eight"}};
  SetGlobal("board", &board);
  env_.DoString(R"(
    local r = board.ranks
    assert(r.a == 1 and r["b"] == 2 and r.c == nil and #r == 2 and r[1] == nil)
    r.c = 3
    r.a = nil
    local keys = {}
    for k, v in pairs(r) do keys[#keys + 1] = k .. v end
    assert(table.concat(keys, ",") == "b2,c3")
    -- removing entries while walking, as with tables
    for k in pairs(r) do r[k] = nil end
    assert(#r == 0)
    r.z = 26
    local names, total = board.names, 0
    for k, v in pairs(names) do total = total + k; assert(names[k] == v) end
    assert(total == 15 and names[7] == "seven" and names["7"] == nil)
  )");
  EXPECT_EQ(board.ranks, (std::map<std::string, std::int64_t>{{"z", 26}}));
}

TEST_F(ContainerTest, ScriptListsAndTablesCanBeHandedInForTheCoreToFill) {
  // A List passes its own storage, and a plain table must show the added entries after the call
  // too. Sum(l) is 10 + 20 + 30 = 60.
  env_.DoString(R"(
    local l = Script.List(Script.Type.integer)
    Game.Board.Fill(l, 3)
    assert(#l == 3 and l[3] == 30)
    local t = {0, 0, 0, 0}
    Game.Board.Fill(t, 2)
    assert(#t == 6 and t[1] == 0 and t[5] == 10 and t[6] == 20)
    assert(Game.Board.Sum(l) == 60 and Game.Board.Sum({1, 2}) == 3)
    local m = Script.Map(Script.Type.string, Script.Type.integer, {x = 1})
    Game.Board.Rank(m)
    assert(m.x == 1 and m.filled == 1)
    local t2 = {}
    Game.Board.Rank(t2)
    assert(t2.filled == 1)
    assert(Script.TypeName(Script.Type.int32) == "int32" and Script.TypeName(Game.Board) == "Game.Board")
    local boards = Script.List(Game.Board)
    boards:Add(Game.Board())
    assert(#boards == 1 and tostring(boards):find("List<Game.Board>", 1, true))
  )");
}

TEST_F(ContainerTest, ARefOutlivingItsObjectReadsAsGone) {
  Engine::SceneObject& object = runtime_.CreateObject("h");
  Holder& holder = object.AddComponent<Holder>();
  SetGlobal("holder", &holder);
  // `items` is a global, not a local, because later chunks must still find the reference after the
  // object is destroyed.
  env_.DoString("items = holder.items assert(#items == 3)");
  runtime_.DestroyNow(object);
  EXPECT_NE(Error("return #items").find("the list behind this reference is gone"), std::string::npos);
  EXPECT_NE(Error("items[1] = 2").find("is gone"), std::string::npos);
  // Turning a dead reference into text must still work, unlike reading or writing through it.
  env_.DoString("assert(tostring(items):find('null'))");
  // So does an event of it that a script kept.
  Engine::SceneObject& other = runtime_.CreateObject("e");
  Holder& eventHolder = other.AddComponent<Holder>();
  SetGlobal("holder", &eventHolder);
  env_.DoString("heard = 0 changed = holder.changed changed:Add(function(n) heard = heard + n end)");
  // The invoke before the destruction proves that the kept event was connected, so the errors
  // below come from the object's end and not from a failed subscription.
  eventHolder.changed.Invoke(2);
  env_.DoString("assert(heard == 2 and changed:Count() == 1)");
  runtime_.DestroyNow(other);
  EXPECT_NE(Error("changed:Add(function() end)").find("the event behind this reference is gone"), std::string::npos);
  EXPECT_NE(Error("return changed:Count()").find("is gone"), std::string::npos);
  // A list of an object that Lua owns keeps the object alive.
  env_.DoString(R"(
    local s = Game.Board().scores
    collectgarbage() collectgarbage()
    s:Add(1)
    assert(#s == 1)
  )");
}

TEST_F(ContainerTest, BadUseIsAnErrorWithAMessage) {
  // Two elements fix the ranges in the messages: writing and Insert accept 1..3, since 3 is the
  // append position, while RemoveAt accepts 1..2.
  env_.DoString("board = Game.Board() board.scores = {1, 2}");
  struct Case {
    const char* chunk;
    const char* message;
  } cases[] = {
      {"board.scores[5] = 1", "index 5 is outside 1..3"},
      {"board.scores.x = 1", "index x is outside"},
      {"board.scores[1] = 'x'", "integer expected"},
      {"board.scores:RemoveAt(0)", "index 0 is outside 1..2"},
      {"board.scores:Insert(4, 1)", "index 4 is outside 1..3"},
      {"board.ranks[1] = 1", "Map<string,integer>: a string key expected, got number"},
      {"Game.Board.Fill(Script.List(Script.Type.int32), 1)", "a table or List<integer> expected"},
      {"Game.Board.Fill(5, 1)", "a table or List<integer> expected, got number"},
      {"Script.List('integer')", "List: a type expected"},
      {"Script.List(Script.Type.integer, {1, 'x'})", "integer expected"},
      {"Script.Map(Script.Type.boolean, Script.Type.integer)", "no map from boolean to integer"},
      {"Script.ToTable({}) Script.ToTable(board)", "a list or map expected"},
  };
  // The chunk is run again for the failure text, so a chunk that changes state may report a
  // different message there than the one that was compared.
  for (const Case& c : cases) EXPECT_NE(Error(c.chunk).find(c.message), std::string::npos) << c.chunk << ": " << Error(c.chunk);
  // The rejected writes, removals and insertions must leave the list at its two elements.
  env_.DoString("assert(#board.scores == 2)");
}

TEST_F(ContainerTest, DelegatesGetCopiesAndGiveBackListsOrTables) {
  // `keep` stores its argument in a global so that a later chunk can look at the list after the
  // call has returned.
  env_.DoString(R"(
    function keep(l) kept = l; l:Add(9); return #l end
    function give() local l = Script.List(Script.Type.integer, {4}); l:Add(5); return l end
    function giveTable() return {6, 7, 8} end
  )");
  auto keep = Script::GetFunction<std::int64_t(std::vector<std::int64_t>)>(env_, "keep");
  std::vector<std::int64_t> mine{1, 2};
  // Three is the length after the script's Add(9), while `mine` keeps its two elements.
  EXPECT_EQ(keep(mine), 3);
  EXPECT_EQ(mine.size(), 2u);  // the script got a copy
  env_.DoString("assert(kept[3] == 9)");
  EXPECT_EQ(Script::GetFunction<std::vector<std::int64_t>()>(env_, "give")(), (std::vector<std::int64_t>{4, 5}));
  // The function's result type decides the conversion, so a plain table also arrives as a vector,
  // here with int elements.
  EXPECT_EQ(Script::GetFunction<std::vector<int>()>(env_, "giveTable")(), (std::vector<int>{6, 7, 8}));
}

}  // namespace
