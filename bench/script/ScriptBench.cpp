// Figures of the scripting host: a bound method called from Lua beside a hand-written C function,
// a typed delegate beside a raw protected call, heap allocations per call, our JSON module beside
// lua-cjson on the same document, 200 requires through the loader, a full collection of 50 MB.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "script/FolderAssetCache.h"
#include "script/LuaHostManager.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaEnv.h"
#include "script/lua/LuaFunction.h"
#include "script/lua/LuaGuard.h"
#include "script/modules/RapidJson.h"

namespace {

using bench::BestSeconds;

struct Adder {
  std::int64_t Add(std::int64_t a, std::int64_t b) { return total += a + b; }
  std::int64_t total = 0;
};

// The baseline: what one would write by hand for the same method.
int HandAdd(lua_State* L) {
  // The Adder sits at the very start of the userdata block, placed there by CallFigures, so the
  // block's address is the object's address.
  auto* adder = static_cast<Adder*>(lua_touserdata(L, 1));
  lua_Integer a = lua_tointeger(L, 2), b = lua_tointeger(L, 3);
  lua_pushinteger(L, adder->total += a + b);
  return 1;
}

void Chunk(Script::LuaEnv& env, const std::string& text) { env.DoString(text, "bench"); }

void CallFigures() {
  Script::LuaEnv env;
  lua_State* L = env.State();
  Script::LuaClass<Adder>(L, "Bench.Adder").Constructor<>().Method("Add", Script::Function<&Adder::Add>);
  // The hand-written twin: a plain userdata whose metatable indexes a table of C functions.
  new (lua_newuserdatauv(L, sizeof(Adder), 0)) Adder();
  // The stack now grows to userdata, metatable, method table. Each setfield pops the value on top
  // into the table below it, setmetatable pops the metatable, and setglobal takes the userdata,
  // which leaves the stack as it was.
  lua_newtable(L);
  lua_newtable(L);
  lua_pushcfunction(L, HandAdd);
  lua_setfield(L, -2, "Add");
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  lua_setglobal(L, "hand");
  // Bound and hand-written objects run through this same Lua loop, so its own cost is part of both
  // figures and pulls their ratio towards 1.
  Chunk(env, "bound = Bench.Adder() "
             "function loop(o, n) for i = 1, n do o:Add(i, 2) end end");
  constexpr int kCalls = 2'000'000;
  auto loop = Script::GetFunction<void(int)>(env, "loop");
  Chunk(env, "function runBound(n) loop(bound, n) end function runHand(n) loop(hand, n) end");
  auto runBound = Script::GetFunction<void(int)>(env, "runBound");
  auto runHand = Script::GetFunction<void(int)>(env, "runHand");
  // Seconds for the whole loop become nanoseconds a call: 0.1 s over 2,000,000 calls is 50 ns.
  double bound = BestSeconds(5, [&] { runBound(kCalls); }) / kCalls * 1e9;
  double hand = BestSeconds(5, [&] { runHand(kCalls); }) / kCalls * 1e9;
  bench::Figure("script.call_ns", bound, "ns");
  bench::Figure("script.call_hand_ns", hand, "ns");
  bench::Figure("script.call_ratio", bound / hand, "x");

  // C++ to Lua.
  Chunk(env, "function add(a, b) return a + b end");
  auto add = Script::GetFunction<std::int64_t(std::int64_t, std::int64_t)>(env, "add");
  lua_getglobal(L, "add");
  // luaL_ref pops the function and stores it under an integer key, so the raw loop fetches it
  // without a lookup by name. The reference is held until luaL_unref at the end.
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  constexpr int kDelegates = 1'000'000;
  std::int64_t sink = 0;
  double delegate = BestSeconds(5, [&] {
    for (int i = 0; i < kDelegates; ++i) sink += add(i, 2);
  }) / kDelegates * 1e9;
  double raw = BestSeconds(5, [&] {
    for (int i = 0; i < kDelegates; ++i) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
      lua_pushinteger(L, i);
      lua_pushinteger(L, 2);
      // The call consumes the function and both arguments and leaves one result; popping that
      // keeps the stack level over a million rounds.
      if (lua_pcall(L, 2, 1, 0) != LUA_OK) std::abort();
      sink += lua_tointeger(L, -1);
      lua_pop(L, 1);
    }
  }) / kDelegates * 1e9;
  bench::Figure("script.delegate_ns", delegate, "ns");
  bench::Figure("script.delegate_raw_ns", raw, "ns");
  bench::Figure("script.delegate_ratio", delegate / raw, "x");

  // Opened after the timed loops, so their first-call allocations are not counted. It covers 1,000
  // calls from C++ into Lua and 1,000 from Lua into C++, hence the division by 2,000.
  bench::AllocScope scope;
  for (int i = 0; i < 1000; ++i) sink += add(i, 1);
  runBound(1000);
  bench::Figure("script.allocs_per_call", double(scope.Count()) / 2000.0, "allocations");
  luaL_unref(L, LUA_REGISTRYINDEX, ref);
  // Uses the sum so the calls cannot be dropped as dead code. The counted loop alone adds 500,500
  // and no other term is negative, so the branch is not taken.
  if (sink == 42) std::puts("");
}

// About 100 KB of JSON: records with integers, floats, texts, arrays and nested objects.
std::string Document() {
  // The size is tested before each record, so the text passes 100,000 bytes by at most one record
  // and the closing brackets. Record 150, for example, has id 100150, hp 50.5 (1050 % 1000, then
  // \".5\"), x 1950 and y -150.
  std::string text = "{\"rows\":[";
  for (int i = 0; text.size() < 100'000; ++i) {
    if (i) text += ",";
    text += "{\"id\":" + std::to_string(100000 + i) + ",\"name\":\"role_" + std::to_string(i) +
            "\",\"hp\":" + std::to_string(i * 7 % 1000) + ".5,\"keys\":[1,2,3,4,5,6],\"pos\":{\"x\":" +
            std::to_string(i * 13) + ",\"y\":-" + std::to_string(i) + "},\"alive\":true,\"tag\":null}";
  }
  return text + "]}";
}

void JsonFigures() {
  Script::LuaEnv env;
  env.AddBuiltin("rapidjson", Script::Guarded<Script::OpenRapidJson>);
  // The helpers look up m.decode and m.encode inside the loop, so both modules pay for the same
  // field access. They read the global doc when called, which is why it may be assigned after they
  // are defined.
  Chunk(env, "ours = require('rapidjson') cjson = require('cjson') "
             "function dec(m, s, n) for i = 1, n do m.decode(s) end end "
             "function enc(m, v, n) for i = 1, n do m.encode(v) end end "
             "function decOurs(s, n) dec(ours, s, n) end function decTheirs(s, n) dec(cjson, s, n) end "
             "function encOurs(n) enc(ours, doc, n) end function encTheirs(n) enc(cjson, doc, n) end");
  std::string text = Document();
  lua_State* L = env.State();
  lua_pushlstring(L, text.data(), text.size());
  lua_setglobal(L, "text");
  // Decoded once, by cjson; both encoders then walk this same table.
  Chunk(env, "doc = cjson.decode(text)");
  auto decOurs = Script::GetFunction<void(std::string, int)>(env, "decOurs");
  auto decTheirs = Script::GetFunction<void(std::string, int)>(env, "decTheirs");
  auto encOurs = Script::GetFunction<void(int)>(env, "encOurs");
  auto encTheirs = Script::GetFunction<void(int)>(env, "encTheirs");
  constexpr int kRounds = 50;
  // The text is handed over once per call and decoded kRounds times, so the cost of passing it is
  // spread over 50 decodes.
  double ourDecode = BestSeconds(5, [&] { decOurs(text, kRounds); });
  double theirDecode = BestSeconds(5, [&] { decTheirs(text, kRounds); });
  double ourEncode = BestSeconds(5, [&] { encOurs(kRounds); });
  double theirEncode = BestSeconds(5, [&] { encTheirs(kRounds); });
  bench::Figure("script.json_document_kb", double(text.size()) / 1024.0, "KB");
  bench::Figure("script.json_decode_ms", ourDecode / kRounds * 1e3, "ms");
  bench::Figure("script.json_decode_cjson_ms", theirDecode / kRounds * 1e3, "ms");
  // Ours over theirs: above 1 means our module takes longer.
  bench::Figure("script.json_decode_ratio", ourDecode / theirDecode, "x");
  bench::Figure("script.json_encode_ms", ourEncode / kRounds * 1e3, "ms");
  bench::Figure("script.json_encode_cjson_ms", theirEncode / kRounds * 1e3, "ms");
  bench::Figure("script.json_encode_ratio", ourEncode / theirEncode, "x");
}

void RequireFigure() {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("bench-script-" + std::to_string(::getpid()));
  fs::create_directories(root / "Lua/mods");
  // Each module builds a table of 20 closures, f1 to f20, and an id, so a require has to compile
  // and run real code.
  for (int i = 0; i < 200; ++i) {
    std::ofstream(root / "Lua/mods" / ("m" + std::to_string(i) + ".lua.bytes"))
        << "local M = {}\nfor i = 1, 20 do M['f' .. i] = function(x) return x + i end end\nM.id = " << i << "\nreturn M\n";
  }
  Script::FolderAssetCache cache(root);
  cache.LoadAll("Lua/");
  // Has to be in place before the loader runs. The member is static and outlives the local cache,
  // so it is emptied again below.
  Script::LuaHostManager::assets = cache.Lookups();
  // A new environment each round, because require keeps loaded modules in package.loaded and a
  // second round in the same state would load nothing. The time therefore includes creating and
  // closing the environment.
  double best = BestSeconds(5, [&] {
    Script::LuaEnv env;
    env.AddLoader(&Script::LuaHostManager::CustomLoader);
    env.DoString("for i = 0, 199 do require('mods.m' .. i) end");
  });
  Script::LuaHostManager::assets = {};
  fs::remove_all(root);
  bench::Figure("script.require_200_modules_ms", best * 1e3, "ms");
}

void GcFigure() {
  Script::LuaEnv env;
  // collectgarbage('count') answers in KB, so the loop stops at 50 MB. The records hang from the
  // global heap, so each full collection has to mark them all and cannot free them.
  env.DoString("heap = {} local i = 0 while collectgarbage('count') < 50 * 1024 do i = i + 1 "
               "heap[i] = { id = i, name = 'n' .. i, list = { i, i + 1 } } end");
  double best = BestSeconds(3, [&] { env.FullGc(); });
  bench::Figure("script.heap_mb", double(env.MemoryInUse()) / (1 << 20), "MB");
  bench::Figure("script.full_gc_ms", best * 1e3, "ms");
}

}  // namespace

// Every step builds its own LuaEnv and drops it on return, so the collected heap in GcFigure holds
// nothing from the earlier steps.
int main() {
  CallFigures();
  JsonFigures();
  RequireFigure();
  GcFigure();
  return 0;
}
