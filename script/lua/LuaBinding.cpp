/*
 * Builds the Lua side of bound C++ classes, containers, enums, events and std::function values.
 * BeginClass makes a metatable and a class table and leaves both on the stack, AddMember and
 * AddStatic fill them, and EndClass then picks the final lookup path, so the calls must run in
 * that order. Metatables live in the registry under the ClassInfo address, where derived classes
 * and new boxes find them. At run time the Box* and Static* functions serve script access from
 * tables captured as upvalues, and ToBox tells core boxes from other userdata by a tag in the
 * metatable.
 */
#include <cstring>
#include <string>

#include "script/lua/LuaCall.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaEvent.h"
#include "script/lua/LuaObject.h"
#include "script/lua/LuaStack.h"
#include "script/lua/LuaType.h"

namespace Script {

namespace {

// Every class metatable holds true under this key's address.
const char kBoxTagKey = 0;

// Runs the holder's destructor without freeing memory, then clears the pointer so that a second
// run does nothing and later box functions see an empty box.
int BoxGc(lua_State* L) {
  auto* box = static_cast<Box*>(lua_touserdata(L, 1));
  if (box && box->holder) {
    box->holder->~Holder();
    box->holder = nullptr;
  }
  return 0;
}

// Identity is the address of the object behind the box, so two separate boxes for one object are
// equal. The declared types are not compared.
int BoxEq(lua_State* L) {
  Box* a = ToBox(L, 1);
  Box* b = ToBox(L, 2);
  lua_pushboolean(L, a && b && a->holder && b->holder && a->holder->Get() == b->holder->Get());
  return 1;
}

int BoxToString(lua_State* L) {
  Box* box = ToBox(L, 1);
  const char* name = box && box->type ? box->type->name.c_str() : "object";
  void* object = box && box->holder ? box->holder->Get() : nullptr;
  if (object) lua_pushfstring(L, "%s: %p", name, object);
  else lua_pushfstring(L, "%s: null", name);
  return 1;
}

// __index(self, key): upvalues methods, getters.
int BoxIndex(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, 2);
  // Methods are tried first, so a method hides a getter of the same name.
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TFUNCTION) {
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
  }
  Box* box = ToBox(L, 1);
  return luaL_error(L, "%s has no member '%s'", box && box->type ? box->type->name.c_str() : "object",
                    luaL_tolstring(L, 2, nullptr));
}

// The methods table's __index(methods, key): upvalue the class name.
int MissingMember(lua_State* L) {
  // The first argument here is the methods table, not the object, which is why the class name has
  // to come from an upvalue.
  return luaL_error(L, "%s has no member '%s'", lua_tostring(L, lua_upvalueindex(1)), luaL_tolstring(L, 2, nullptr));
}

// __newindex(self, key, value): upvalue setters.
int BoxNewIndex(lua_State* L) {
  lua_settop(L, 3);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
  }
  Box* box = ToBox(L, 1);
  return luaL_error(L, "%s has no settable member '%s'", box && box->type ? box->type->name.c_str() : "object",
                    luaL_tolstring(L, 2, nullptr));
}

// The class table's __index(table, key): upvalue static getters.
int StaticIndex(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
  }
  return 0;  // a class table is also a namespace: absent names read as nil
}

// The class table's __newindex(table, key, value): upvalues static setters, static getters, the
// class name. A static property without a setter refuses the value (stored raw, it would hide the
// getter from then on); any other name becomes a plain field of the table.
int StaticNewIndex(lua_State* L) {
  lua_settop(L, 3);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
  }
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TFUNCTION)
    return luaL_error(L, "%s.%s is read-only", lua_tostring(L, lua_upvalueindex(3)), luaL_tolstring(L, 2, nullptr));
  lua_pop(L, 1);
  // The stack is back to table, key, value. The store must be raw, since an ordinary one would
  // enter this same __newindex again.
  lua_rawset(L, 1);
  return 0;
}

// Makes Class(a, b) mean Class.New(a, b). The stack goes from [class, a, b] to [class, a, b,
// statics, New], then [New, a, b, statics], then [New, a, b], which is called with 3 - 1 = 2
// arguments.
int StaticCall(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));  // the statics table
  if (lua_getfield(L, -1, "New") != LUA_TFUNCTION) return luaL_error(L, "this class has no constructor");
  lua_replace(L, 1);  // the class table gives way to New
  lua_pop(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// Lives inside a userdata block: PushStdFunctionBox constructs it in place and FunctionBoxGc
// destroys it, while Lua owns the memory.
struct FunctionBox {
  std::function<int(lua_State*)> call;
};

int FunctionBoxCall(lua_State* L) {
  auto* box = static_cast<FunctionBox*>(luaL_testudata(L, 1, "fightcore.function"));
  if (!box) throw LuaException("not a core function");
  // The box itself stays at index 1, so the wrapped callable finds its arguments from index 2 on.
  return box->call(L);
}

int FunctionBoxGc(lua_State* L) {
  static_cast<FunctionBox*>(lua_touserdata(L, 1))->~FunctionBox();
  return 0;
}

// Both indices must be absolute, because the loop pushes onto the stack. Entries already in the
// target under the same key are overwritten.
void CopyTable(lua_State* L, int from, int to) {
  lua_pushnil(L);
  while (lua_next(L, from)) {
    // Turns key, value into key, key, value: the store consumes the upper pair and leaves one key
    // for lua_next to continue from.
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, to);
  }
}

}  // namespace

[[noreturn]] void ThrowBadValue(lua_State* L, int index, const char* expected) {
  throw LuaException("bad argument #" + std::to_string(index) + " (" + expected + " expected, got " +
                     luaL_typename(L, index) + ")");
}

// Returns null instead of raising for anything that is not a core box, including the userdata made
// by PushStdFunctionBox, whose metatable has no tag. The stack is left as it was.
Box* ToBox(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
  bool ours = lua_rawgetp(L, -1, &kBoxTagKey) == LUA_TBOOLEAN;
  lua_pop(L, 2);
  return ours ? static_cast<Box*>(lua_touserdata(L, index)) : nullptr;
}

void PushStdFunctionBox(lua_State* L, std::function<int(lua_State*)> call) {
  void* memory = lua_newuserdatauv(L, sizeof(FunctionBox), 0);
  new (memory) FunctionBox{std::move(call)};
  // The metatable is filled only on first use in a Lua state. Later calls get the existing one
  // pushed, so the lua_setmetatable below works in both cases.
  if (luaL_newmetatable(L, "fightcore.function")) {
    lua_pushcfunction(L, Guarded<FunctionBoxCall>);
    lua_setfield(L, -2, "__call");
    lua_pushcfunction(L, FunctionBoxGc);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
}

// Leaves exactly one value, the table at the end of the path. For "GameView.GameViewManager" it
// finds or makes GameView among the globals, then GameViewManager inside it. Existing tables are
// reused with their contents; a value of another type at a step is replaced by a new table.
void PushNamespace(lua_State* L, std::string_view path) {
  lua_pushglobaltable(L);
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string step(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (lua_getfield(L, -1, step.c_str()) != LUA_TTABLE) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushvalue(L, -1);
      lua_setfield(L, -3, step.c_str());
    }
    lua_remove(L, -2);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
}

namespace detail {

// Leaves the metatable at -2 and the class table at -1, the layout AddMember, AddStatic and
// EndClass index by. Inheritance is a copy made now, so the base must already be registered with
// its members; members added to it later do not reach this class.
void BeginClass(lua_State* L, const ClassInfo* info, const ClassInfo* base, std::string_view path) {
  lua_newtable(L);  // the metatable
  int meta = lua_gettop(L);
  for (const char* name : {"methods", "getters", "setters", "statics", "sgetters", "ssetters"}) {
    lua_newtable(L);
    if (base && lua_rawgetp(L, LUA_REGISTRYINDEX, base) == LUA_TTABLE) {
      // Only methods, getters and setters are inherited. The test on 's' rules out statics,
      // sgetters and ssetters, and the strcmp lets setters back in.
      bool instanceSide = name[0] != 's' || std::strcmp(name, "setters") == 0;
      // The base's table is on top, its metatable below it and the new table below that, hence top
      // - 2 as the target.
      if (lua_getfield(L, -1, name) == LUA_TTABLE && instanceSide) CopyTable(L, lua_gettop(L), lua_gettop(L) - 2);
      lua_pop(L, 2);
    } else if (base) {
      lua_pop(L, 1);
    }
    lua_setfield(L, meta, name);
  }
  lua_pushboolean(L, 1);
  lua_rawsetp(L, meta, &kBoxTagKey);
  lua_pushstring(L, info->name.c_str());
  lua_setfield(L, meta, "__name");
  lua_getfield(L, meta, "methods");
  lua_getfield(L, meta, "getters");
  lua_pushcclosure(L, BoxIndex, 2);
  lua_setfield(L, meta, "__index");
  lua_getfield(L, meta, "setters");
  lua_pushcclosure(L, BoxNewIndex, 1);
  lua_setfield(L, meta, "__newindex");
  lua_pushcfunction(L, BoxGc);
  lua_setfield(L, meta, "__gc");
  lua_pushcfunction(L, BoxEq);
  lua_setfield(L, meta, "__eq");
  lua_pushcfunction(L, BoxToString);
  lua_setfield(L, meta, "__tostring");
  lua_pushvalue(L, meta);
  lua_rawsetp(L, LUA_REGISTRYINDEX, info);

  // The class table: statics are its own fields; static properties through its metatable.
  PushNamespace(L, path);
  int table = lua_gettop(L);
  lua_newtable(L);
  lua_getfield(L, meta, "sgetters");
  lua_pushcclosure(L, StaticIndex, 1);
  lua_setfield(L, -2, "__index");
  lua_getfield(L, meta, "ssetters");
  lua_getfield(L, meta, "sgetters");
  lua_pushstring(L, info->name.c_str());
  lua_pushcclosure(L, StaticNewIndex, 3);
  lua_setfield(L, -2, "__newindex");
  // The captured table is the class table itself, where AddStatic puts New, so StaticCall can find
  // the constructor there.
  lua_pushvalue(L, table);
  lua_pushcclosure(L, StaticCall, 1);
  lua_setfield(L, -2, "__call");
  lua_setmetatable(L, table);
  SetTypeHandle(L, table, info);
}

// Pushes the metatable either way. True means it was just created and the caller still has its own
// members to add; false means it was already registered.
bool NewBoxMetatable(lua_State* L, const ClassInfo* info) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, info) == LUA_TTABLE) return false;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushboolean(L, 1);
  lua_rawsetp(L, -2, &kBoxTagKey);
  lua_pushstring(L, info->name.c_str());
  lua_setfield(L, -2, "__name");
  lua_pushcfunction(L, BoxGc);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, BoxEq);
  lua_setfield(L, -2, "__eq");
  lua_pushcfunction(L, BoxToString);
  lua_setfield(L, -2, "__tostring");
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, info);
  return true;
}

void* NewContainerBox(lua_State* L, const ClassInfo* info, std::size_t size, std::size_t align) {
  // Rounds the header size up to a multiple of align. If Box took 24 bytes and align were 16, (24
  // + 15) / 16 * 16 gives 32.
  std::size_t offset = (sizeof(Box) + align - 1) / align * align;
  void* memory = lua_newuserdatauv(L, offset + size, 1);
  auto* box = static_cast<Box*>(memory);
  box->type = info;
  // Must be null before the metatable is attached: if the box is collected before the caller has
  // built its holder, BoxGc then skips it.
  box->holder = nullptr;
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, info) != LUA_TTABLE) {
    lua_pop(L, 2);
    throw LuaException("the container type " + info->name + " is not registered in this environment");
  }
  lua_setmetatable(L, -2);
  // This memory is still raw; BoxGc destroys only what box->holder points to, so the caller has to
  // construct the contents and set that pointer.
  return static_cast<char*>(memory) + offset;
}

void ThrowGone(lua_State* L, int index) {
  Box* box = ToBox(L, index);
  std::string name = box && box->type ? box->type->name : "container";
  // A prefix test: rfind limited to position 0 matches only names that begin with "Map<".
  const char* kind = name.rfind("Map<", 0) == 0 ? "map" : "list";
  throw LuaException(std::string("the ") + kind + " behind this reference is gone (" + name + ")");
}

std::string KeyText(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TNUMBER || lua_type(L, index) == LUA_TSTRING) {
    // lua_tostring turns a number into a string in its stack slot. Working on a copy keeps the
    // original key intact, which a lua_next traversal depends on.
    lua_pushvalue(L, index);
    std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
  }
  return std::string("(") + luaL_typename(L, index) + ")";
}

// A class without instance properties indexes its methods table directly (the interpreter's own
// fast path); that table's metatable reports a missing member.
void EndClass(lua_State* L) {
  // Call this after the last member is added: the choice depends on whether the getters table is
  // empty, inherited getters included, and a getter added afterwards to a class without any would
  // not be consulted.
  int meta = lua_absindex(L, -2);
  lua_getfield(L, meta, "getters");
  lua_pushnil(L);
  bool hasGetters = lua_next(L, -2) != 0;
  if (hasGetters) lua_pop(L, 2);
  lua_pop(L, 1);
  if (hasGetters) return;
  lua_getfield(L, meta, "methods");
  lua_newtable(L);
  lua_getfield(L, meta, "__name");
  lua_pushcclosure(L, MissingMember, 1);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  lua_setfield(L, meta, "__index");
}

// Expects the metatable at -2 and the class table on top, and leaves them so. A name added again
// replaces the earlier entry, which is how a derived class overrides a copied base member.
void AddMember(lua_State* L, const char* table, const char* name, lua_CFunction f) {
  lua_getfield(L, -2, table);
  lua_pushcfunction(L, f);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

void AddStatic(lua_State* L, const char* table, const char* name, lua_CFunction f) {
  if (std::strcmp(table, "statics") == 0) {
    lua_pushstring(L, name);
    lua_pushcfunction(L, f);
    // The raw store bypasses the class table's __newindex, which would refuse a name that has a
    // static getter but no setter.
    lua_rawset(L, -3);  // on the class table itself
  }
  AddMember(L, table, name, f);
}

}  // namespace detail

// Pushes the table kept for this event's address, creating it on first use. The registry holds it
// strongly, so it outlives the call.
void PushEventBook(lua_State* L, const void* event) {
  static const char kBooksKey = 0;
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kBooksKey) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kBooksKey);
  }
  if (lua_rawgetp(L, -1, event) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, event);
  }
  lua_remove(L, -2);
}

// Uses whatever is at absolute index 2 of the calling Lua function as the key, which must not be
// nil or the store raises an error. Pushes two values: the event's book at -2 and the list at -1.
void PushHandlerList(lua_State* L, const void* event) {
  PushEventBook(L, event);
  lua_pushvalue(L, 2);
  if (lua_rawget(L, -2) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
}

// Fills both directions: a member {"Run", 1} gives table.Run = 1 and table.__names[1] = "Run".
// When two members share a value, the later name wins in __names.
void BindEnum(lua_State* L, std::string_view path, std::initializer_list<std::pair<const char*, lua_Integer>> members) {
  PushNamespace(L, path);
  lua_newtable(L);
  for (const auto& [name, value] : members) {
    lua_pushinteger(L, value);
    lua_setfield(L, -3, name);
    lua_pushstring(L, name);
    lua_rawseti(L, -2, value);
  }
  lua_setfield(L, -2, "__names");
  lua_pop(L, 1);
}

}  // namespace Script
