// Any bytes through rapidjson.decode from Lua, and what decodes back through encode.
#include <cstddef>
#include <cstdint>

#include "script/lua/LuaEnv.h"
#include "script/lua/LuaGuard.h"
#include "script/modules/RapidJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Script::LuaEnv* env = [] {
    auto* e = new Script::LuaEnv();
    e->AddBuiltin("rapidjson", Script::Guarded<Script::OpenRapidJson>);
    e->DoString("json = require('rapidjson') "
                "function check(s) local ok, v = pcall(json.decode, s) "
                "if ok then local o = {sort_keys = true} local t = json.encode(v, o) "
                "assert(json.encode(json.decode(t), o) == t) json.encode(v, {pretty = true}) end end");
    return e;
  }();
  lua_State* L = env->State();
  lua_getglobal(L, "check");
  lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
  Script::ProtectedCall(L, 1, 0);  // an assertion failure here is a finding: it escapes
  env->FullGc();
  return 0;
}
