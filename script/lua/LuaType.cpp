/*
 * Lets scripts name C++ types and run operations made for them at compile time. A table is a type
 * handle when its metatable holds a ClassInfo pointer under a private key; CallGeneric reads that
 * pointer, finds the operation by name in the ClassInfo and runs it with the handle taken off the
 * stack. BindScriptTypes registers the plain types with their list and map operations.
 */
#include "script/lua/LuaType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "script/lua/LuaClass.h"
#include "script/lua/LuaGuard.h"
#include "script/lua/LuaStack.h"

namespace Script {

namespace {

const char* const kClassKey = "__class";

template <class K, class V>
int NewMap(lua_State* L) {
  using C = std::map<K, V>;
  // Both type handles are off the stack by now, so index 1 is the optional table; without a table
  // the map starts empty.
  PushContainerCopy<C>(L, lua_istable(L, 1) ? FromTable<C>(L, 1) : C{});
  return 1;
}

int ListOf(lua_State* L) { return CallGeneric(L, 1, "List"); }

int MapOf(lua_State* L) {
  const ClassInfo& key = CheckTypeHandle(L, 1, "Script.Map");
  const ClassInfo& value = CheckTypeHandle(L, 2, "Script.Map");
  // An operation belongs to one type, so the second type goes into its name: Script.Map(string,
  // int32) looks for "Map int32" on the string type. AddMap must spell the name the same way.
  std::string op = "Map " + value.name;
  if (!key.generics.count(op))
    throw LuaException("Script.Map: no map from " + key.name + " to " + value.name +
                       " (keys are strings or integers, values plain)");
  // Only the key's handle may remain for CallGeneric to remove: key, value, t becomes key, t here
  // and t there.
  lua_remove(L, 2);
  return CallGeneric(L, 1, op);
}

// Not guarded: it calls the container's own ToTable, and holds no C++ object meanwhile.
int ToTable(lua_State* L) {
  lua_settop(L, 1);
  if (lua_istable(L, 1)) return 1;
  if (ToBox(L, 1) && luaL_getmetafield(L, 1, "methods") == LUA_TTABLE) {
    lua_pushliteral(L, "ToTable");
    if (lua_rawget(L, -2) == LUA_TFUNCTION) {
      lua_pushvalue(L, 1);
      lua_call(L, 1, 1);
      return 1;
    }
  }
  return luaL_error(L, "Script.ToTable: a list or map expected, got %s", luaL_typename(L, 1));
}

int TypeName(lua_State* L) {
  lua_pushstring(L, CheckTypeHandle(L, 1, "Script.TypeName").name.c_str());
  return 1;
}

template <class K, class V>
void AddMap() {
  AddGeneric(InfoOf<K>(), "Map " + InfoOf<V>().name, NewMap<K, V>);
}

template <class T>
void AddPlain(lua_State* L, const char* name) {
  ClassInfo& info = InfoOf<T>();
  info.name = name;
  AddGeneric(info, "List", NewList<T>);
  // Expects the namespace table on top of the stack and leaves it there.
  lua_newtable(L);
  SetTypeHandle(L, -1, &info);
  lua_setfield(L, -2, name);
}

template <class V>
void AddMaps() {
  AddMap<std::string, V>();
  AddMap<std::int64_t, V>();
}

}  // namespace

const ClassInfo* ToTypeHandle(lua_State* L, int index) {
  if (!lua_istable(L, index) || !lua_getmetatable(L, index)) return nullptr;
  lua_pushstring(L, kClassKey);
  lua_rawget(L, -2);
  // Null for a table whose metatable lacks the key, so an ordinary table with a metatable is no
  // handle.
  auto* info = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  return info;
}

const ClassInfo& CheckTypeHandle(lua_State* L, int index, std::string_view what) {
  if (const ClassInfo* info = ToTypeHandle(L, index)) return *info;
  throw LuaException(std::string(what) + ": a type expected as argument #" + std::to_string(index) + ", got " +
                     luaL_typename(L, index));
}

void AddGeneric(ClassInfo& info, std::string_view op, lua_CFunction f) { info.generics.insert_or_assign(std::string(op), f); }

int CallGeneric(lua_State* L, int typeIndex, std::string_view op) {
  const ClassInfo& info = CheckTypeHandle(L, typeIndex, op);
  auto it = info.generics.find(op);
  if (it == info.generics.end()) throw LuaException(std::string(op) + ": not possible with " + info.name);
  lua_CFunction f = it->second;
  lua_remove(L, typeIndex);
  return f(L);
}

void SetTypeHandle(lua_State* L, int table, const ClassInfo* info) {
  table = lua_absindex(L, table);
  // An existing metatable is kept and only gains the key. A new one is pushed twice, as
  // lua_setmetatable pops one, so both paths reach the write with the metatable on top.
  if (!lua_getmetatable(L, table)) {
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setmetatable(L, table);
  }
  lua_pushstring(L, kClassKey);
  // A bare pointer, so the ClassInfo must outlive the table.
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(info));
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

void BindScriptTypes(lua_State* L) {
  PushNamespace(L, "Script.Type");
  AddPlain<std::int64_t>(L, "integer");
  AddPlain<std::int32_t>(L, "int32");
  AddPlain<double>(L, "number");
  AddPlain<float>(L, "float");
  AddPlain<std::string>(L, "string");
  AddPlain<bool>(L, "boolean");
  lua_pop(L, 1);
  // Comes after the AddPlain calls, which set the type names that AddMap builds its operation
  // names from.
  AddMaps<std::int64_t>();
  AddMaps<std::int32_t>();
  AddMaps<double>();
  AddMaps<float>();
  AddMaps<std::string>();
  AddMaps<bool>();

  PushNamespace(L, "Script");
  lua_pushcfunction(L, Guarded<ListOf>);
  lua_setfield(L, -2, "List");
  lua_pushcfunction(L, Guarded<MapOf>);
  lua_setfield(L, -2, "Map");
  lua_pushcfunction(L, ToTable);
  lua_setfield(L, -2, "ToTable");
  lua_pushcfunction(L, Guarded<TypeName>);
  lua_setfield(L, -2, "TypeName");
  lua_pop(L, 1);
}

}  // namespace Script
