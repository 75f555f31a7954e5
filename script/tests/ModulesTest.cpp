// The "rapidjson" and "pb" modules, checked against independent peers: python3's json, and
// protoc's own encoder and decoder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/tests/Shell.h"
#include "script/lua/LuaEnv.h"
#include "script/lua/LuaFunction.h"
#include "script/lua/LuaGuard.h"
#include "script/modules/Pb.h"
#include "script/modules/RapidJson.h"

namespace {

namespace fs = std::filesystem;
using Script::LuaEnv;
using Script::LuaException;

// The input travels through a temporary file named after the process id, so two test processes do
// not share it. Calls within one process must not overlap, since they use the same file. A nonzero
// exit status is recorded as a failure, but the output is still returned and the test goes on.
std::string Shell(const std::string& command, const std::string& input = "") {
  fs::path in = fs::temp_directory_path() / ("script-peer-in-" + std::to_string(::getpid()));
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before the command reads it.
  std::ofstream(in, std::ios::binary) << input;
  std::string full = command + " < " + in.string();
  EngineTests::ShellRun run = EngineTests::RunShellCommand(full);
  EXPECT_EQ(run.status, 0) << command;
  fs::remove(in);
  return run.out;
}

struct Refusal {
  const char* chunk;
  const char* part;
};

class ModulesTest : public ::testing::Test {
 protected:
  // The modules have to be registered before the chunk that requires them. The globals json and pb
  // it leaves behind are what the tests' own chunks use.
  ModulesTest() {
    env_.AddBuiltin("rapidjson", Script::Guarded<Script::OpenRapidJson>);
    env_.AddBuiltin("pb", Script::Guarded<Script::OpenPb>);
    env_.DoString("json = require('rapidjson') pb = require('pb')");
  }
  std::string Call(const char* function, const std::string& arg) {
    return Script::GetFunction<std::string(std::string)>(env_, function)(arg);
  }
  // Each chunk must raise an error whose text holds its part.
  void ExpectRefused(std::initializer_list<Refusal> cases) {
    for (const Refusal& c : cases) {
      try {
        env_.DoString(c.chunk);
        ADD_FAILURE() << c.chunk << ": no error";
      } catch (const LuaException& e) {
        EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << c.chunk << ": " << e.what();
      }
    }
  }
  LuaEnv env_;
};

// python3's canonical form of a JSON text: sorted keys, its own number spelling (1 and 1.0 differ).
std::string Canonical(const std::string& text) {
  // The JSON arrives on standard input, so its quotes need no shell escaping. python writes
  // non-ASCII characters as escapes, so an escaped and a raw spelling of the same character
  // compare equal.
  return Shell("python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin), sort_keys=True))'", text);
}

TEST_F(ModulesTest, JsonRoundTripsMatchPython) {
  env_.DoString("function roundtrip(s) return json.encode(json.decode(s)) end "
                "function pretty(s) return json.encode(json.decode(s), {pretty = true, sort_keys = true}) end");
  // The documents hold values that are easily lost on the way. 9007199254740993 is 2^53 + 1, which
  // a double cannot hold, so it survives only as an integer. 1.0 must not come back as 1, {} and
  // [] must stay apart although both are empty Lua tables, and an object with the keys "1" and "2"
  // must not turn into an array.
  const char* documents[] = {
      R"({"a":1,"b":1.0,"c":-0.5,"d":1e100,"e":9007199254740993,"f":-9223372036854775808})",
      R"({"empty_object":{},"empty_array":[],"nested":[[],{},[{}]]})",
      R"([null,true,false,"x",0])",
      R"({"text":"caf\u00e9 \ud83d\ude00 \"q\" \\ \n\t\u0001","\u4f60":"\u597d"})",
      R"({"ids":[1,2,3],"map":{"1":"one","2":"two"},"sparse":{"1":1,"3":3}})",
      R"("just text")",
      R"(123456789012)",
      R"({"big":9223372036854775807,"small":1e-300,"neg":-1.5e-7})",
  };
  for (const char* doc : documents) {
    std::string want = Canonical(doc);
    // Both outputs go through python as well, which removes differences of spacing and key order
    // and leaves only differences of value or type.
    EXPECT_EQ(Canonical(Call("roundtrip", doc)), want) << doc;
    EXPECT_EQ(Canonical(Call("pretty", doc)), want) << doc;
  }
}

TEST_F(ModulesTest, JsonEncodesLuaTablesByTheirShapeOrMarking) {
  env_.DoString(R"(
    function cases()
      return {
        json.encode({1, 2, 3}),
        json.encode({a = 1}),
        json.encode({}),
        json.encode({}, {empty_table_as_array = true}),
        json.encode(json.array()),
        json.encode(json.object({})),
        json.encode({[1] = "a", [3] = "c"}),
        json.encode({x = json.null, y = {n = 2^53}}),
        json.encode({b = 1, a = {d = 1, c = 2}}, {sort_keys = true}),
        json.encode(json.decode('{"k":[]}')),
      }
    end
  )");
  lua_State* L = env_.State();
  env_.PushGlobal("cases");
  // The call takes the function off the stack and leaves the table of results in its place. That
  // table stays at the top between rounds of the loop and is popped after it.
  Script::ProtectedCall(L, 0, 1);
  // A table with a hole, such as keys 1 and 3, is written as an object with text keys. 2^53 is a
  // float in Lua, so it keeps its ".0". A plain {} is written as an object, while an empty array
  // that came from decode is still written as [].
  const char* want[] = {"[1,2,3]",         R"({"a":1})", "{}",  "[]", "[]", "{}", R"({"1":"a","3":"c"})",
                        R"({"x":null,"y":{"n":9007199254740992.0}})", R"({"a":{"c":2,"d":1},"b":1})",
                        R"({"k":[]})"};
  for (int i = 0; i < int(std::size(want)); ++i) {
    lua_rawgeti(L, -1, i + 1);
    // The text is copied before the pop, since Lua may free a string that is no longer on the
    // stack or referenced elsewhere.
    std::string got = lua_tostring(L, -1);
    lua_pop(L, 1);
    if (i == 7) {
      EXPECT_EQ(Canonical(got), Canonical(want[i]));  // member order of an unmarked table is Lua's
    } else {
      EXPECT_EQ(got, want[i]) << i;
    }
  }
  lua_pop(L, 1);
}

TEST_F(ModulesTest, JsonRefusesWhatItCannotReadOrWrite) {
  // Offsets count from zero. The text {"a": is five characters long, so offset 5 is its end, and
  // in "[1] [2]" offset 4 is the second bracket, found after a complete value. A table that
  // contains itself runs into the depth limit instead of recursing without end.
  ExpectRefused({
      {"json.decode('{\"a\":')", "malformed JSON at offset 5"},
      {"json.decode('[1] [2]')", "offset 4"},
      {"json.decode(string.rep('[', 600) .. string.rep(']', 600))", "nested too deep"},
      {"json.decode('')", "malformed JSON"},
      {"json.encode({f = print})", "type function cannot be written"},
      {"json.encode(0/0)", "NaN"},
      {"local t = {} t.t = t json.encode(t)", "nested too deep"},
      {"json.encode({[true] = 1})", "key of type boolean"},
  });
  // White space around the value is accepted, unlike the second value above. 7 is checked with
  // math.type because 7 == 7.0 holds in Lua and would hide a float.
  env_.DoString("assert(json.decode('  [1, 2.5, \"x\"]  ')[2] == 2.5) assert(math.type(json.decode('[7]')[1]) == 'integer')");
}

class PbTest : public ModulesTest {
 protected:
  // The base constructor has already loaded pb into the environment. protoc compiles the schema
  // into a descriptor set on disk, and pb.load then gets its bytes, so both sides work from the
  // same message definitions.
  PbTest() {
    fs::path dir = fs::path(FIGHTCORE_SOURCE_DIR) / "script/tests/data";
    set_ = fs::temp_directory_path() / ("script-peer-" + std::to_string(::getpid()) + ".pb");
    protoc_ = "protoc -I" + dir.string() + " " + (dir / "peer.proto").string();
    // With --include_imports the files that the schema imports are part of the set, so it can be
    // loaded on its own.
    Shell(protoc_ + " --include_imports --descriptor_set_out=" + set_.string());
    std::ifstream in(set_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    lua_State* L = env_.State();
    lua_getglobal(L, "pb");
    lua_getfield(L, -1, "load");
    std::string set = bytes.str();
    // The set is binary and may contain zero bytes, so it is pushed with its length.
    lua_pushlstring(L, set.data(), set.size());
    Script::ProtectedCall(L, 1, 1);
    EXPECT_TRUE(lua_toboolean(L, -1));
    // Two values go: the result of load and the pb table below it.
    lua_pop(L, 2);
  }
  ~PbTest() override { fs::remove(set_); }
  fs::path set_;
  std::string protoc_;
};

// This is laid out exactly as protoc prints the message, since the decoding test compares its
// output with this text character for character. The value of big is 2^64 - 1, the largest
// unsigned 64-bit number.
constexpr const char* kFrameText = R"(index: -5
stamp: 1700000000123
big: 18446744073709551615
delta: -300
name: "caf\303\251"
blob: "\000\001\377"
last: true
ratio: 0.25
scale: 1.5
kind: KIND_KICK
keys {
  frame: 1
  word: 4294967295
}
keys {
  frame: 2
}
packed: 1
packed: -1
packed: 300
first {
  word: 9
}
)";

// The same message as a Lua table. Lua integers are signed, so 2^64 - 1 is written as -1, which
// has the same 64 bits. The raw string leaves the escapes to Lua, where \255 is decimal.
// unknown_name has no counterpart in the text, so the bytes match only if the encoder skips it.
constexpr const char* kFrameLua = R"({
  index = -5, stamp = 1700000000123, big = -1, delta = -300, name = "caf\xC3\xA9", blob = "\0\1\255",
  last = true, ratio = 0.25, scale = 1.5, kind = "KIND_KICK",
  keys = {{frame = 1, word = 4294967295}, {frame = 2}}, packed = {1, -1, 300}, first = {word = 9},
  unknown_name = "skipped",
})";

TEST_F(PbTest, EncodingMatchesProtoc) {
  std::string theirs = Shell(protoc_ + " --encode=peer.Frame", kFrameText);
  env_.DoString(std::string("ours = pb.encode('peer.Frame', ") + kFrameLua + ")");
  env_.PushGlobal("ours");
  std::size_t n = 0;
  const char* bytes = lua_tolstring(env_.State(), -1, &n);
  // blob contains a zero byte, so the comparison uses the length from lua_tolstring and not a
  // terminator.
  EXPECT_EQ(std::string(bytes, n), theirs);
  lua_pop(env_.State(), 1);
}

TEST_F(PbTest, DecodingProtocBytesGivesTheFieldsSet) {
  std::string theirs = Shell(protoc_ + " --encode=peer.Frame", kFrameText);
  lua_State* L = env_.State();
  lua_pushlstring(L, theirs.data(), theirs.size());
  lua_setglobal(L, "bytes");
  // The type name works with and without a leading dot. Only frame was set in the second key, so
  // its word reads nil and not 0. The unsigned big comes back as -1, the same way it went in.
  env_.DoString(R"(
    local f = pb.decode('.peer.Frame', bytes)
    assert(f.index == -5 and f.stamp == 1700000000123 and f.big == -1 and f.delta == -300)
    assert(f.name == "caf\xC3\xA9" and f.blob == "\0\1\255" and f.last == true)
    assert(f.ratio == 0.25 and f.scale == 1.5 and f.kind == "KIND_KICK")
    assert(#f.keys == 2 and f.keys[1].word == 4294967295 and f.keys[2].frame == 2 and f.keys[2].word == nil)
    assert(#f.packed == 3 and f.packed[2] == -1 and f.first.word == 9)
    assert(f.counts == nil)  -- fields not set are left out
    local m = pb.decode('peer.Frame', pb.encode('peer.Frame', {counts = {a = 1, b = -2}, kind = 7}))
    assert(m.counts.a == 1 and m.counts.b == -2 and m.kind == 7)  -- an unknown enum number stays a number
  )");
  // And protoc reads our bytes back to the same text.
  env_.DoString(std::string("ours = pb.encode('peer.Frame', ") + kFrameLua + ")");
  env_.PushGlobal("ours");
  std::size_t n = 0;
  const char* bytes = lua_tolstring(L, -1, &n);
  EXPECT_EQ(Shell(protoc_ + " --decode=peer.Frame", std::string(bytes, n)), kFrameText);
  lua_pop(L, 1);
}

TEST_F(PbTest, BadInputIsRefusedWithAReason) {
  // The doubled backslashes leave the escapes to Lua, which makes three bytes of 255. Each has the
  // high bit that says another varint byte follows, so the number has no end. Errors in nested
  // messages name the inner type, as in peer.Key.frame.
  ExpectRefused({
      {"pb.encode('peer.Nope', {})", "unknown message type 'peer.Nope'"},
      {"pb.encode('peer.Frame', {index = 'x'})", "peer.Frame.index: an integer expected, got string"},
      {"pb.encode('peer.Frame', {index = 1 << 40})", "out of range"},
      {"pb.encode('peer.Frame', {keys = {{frame = -1}}})", "peer.Key.frame"},
      {"pb.encode('peer.Frame', {kind = 'KIND_X'})", "no enum value 'KIND_X'"},
      {"pb.encode('peer.Frame', {keys = 5})", "repeated field"},
      {"pb.decode('peer.Frame', '\\255\\255\\255')", "malformed bytes"},
      {"pb.decode('peer.Frame', 5)", "the message bytes expected"},
  });
  // load reports bad input by returning false and a reason, where encode and decode raise.
  // pb.clear drops the loaded types, so encoding a name that worked before fails. It comes last
  // here, and the next test loads the set again in its constructor.
  env_.DoString(R"(
    local ok, why = pb.load("not a descriptor set")
    assert(ok == false and why:find("FileDescriptorSet"), why)
    pb.clear()
    assert(not pcall(pb.encode, 'peer.Frame', {}))
  )");
}

}  // namespace
