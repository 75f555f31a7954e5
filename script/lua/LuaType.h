#pragma once
// Type handles: a value that names a C++ type in Lua, for the core's generic calls (add a component
// of type T, make a pool or a list of T). Every bound class table is the handle of its class
// (Engine.GameObject.AddComponent(go, Game.Mover)); Script.Type.integer, int32, number, float,
// string and boolean name the plain value types.
//
// A generic operation is made per type at compile time and registered under a name in the type's
// ClassInfo (AddGeneric); CallGeneric finds it from the handle. Operations that come with the layer:
//   Script.List(type [, table])           a list of that type that the script owns
//   Script.Map(keyType, valueType [, t])  a map (string or integer keys, plain values)
//   Script.ToTable(listOrMap)             a plain table copy (a table is returned as it is)
//   Script.TypeName(handle)               the type's name
#include <lua.hpp>

#include <string_view>

#include "script/lua/LuaObject.h"

namespace Script {

// The type the value at index names; null when it is not a type handle.
const ClassInfo* ToTypeHandle(lua_State* L, int index);
// The same, raising LuaException("<what>: a type expected, got ...") for anything else.
const ClassInfo& CheckTypeHandle(lua_State* L, int index, std::string_view what);

// Registers the generic operation op of a type. f reads its arguments from index 1 (the handle
// removed) and throws on failure.
void AddGeneric(ClassInfo& info, std::string_view op, lua_CFunction f);

// Runs the generic operation op of the type whose handle is at typeIndex, with the other values
// on the stack as its arguments. A type without that operation raises LuaException naming both.
int CallGeneric(lua_State* L, int typeIndex, std::string_view op);

// Marks a table as the handle of a type (the class tables get this from LuaClass).
void SetTypeHandle(lua_State* L, int table, const ClassInfo* info);

// The Script namespace: Script.Type.*, List, Map, ToTable, TypeName.
void BindScriptTypes(lua_State* L);

}  // namespace Script
