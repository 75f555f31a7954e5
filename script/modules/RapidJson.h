#pragma once
// The "rapidjson" Lua module, on the core's JSON library:
//   rapidjson.decode(text)            -> value (objects and arrays are marked tables), or raises
//   rapidjson.encode(value [, {pretty = bool, sort_keys = bool, empty_table_as_array = bool}])
//   rapidjson.null                    the JSON null (a light userdata)
//   rapidjson.object(t), rapidjson.array(t)   mark a table (t, or a new one) as one or the other
// Integers stay integers both ways; an unmarked table is an array when its keys are exactly 1..n,
// else an object (an empty one is an object unless empty_table_as_array).
#include <lua.hpp>

namespace Script {

int OpenRapidJson(lua_State* L);

// Decodes the JSON text at index as rapidjson.decode does and pushes the value (raises
// LuaException on malformed text). Returns 1.
int PushJson(lua_State* L, int index);

}  // namespace Script
