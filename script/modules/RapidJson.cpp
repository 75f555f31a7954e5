/*
 * Converts JSON text to Lua values and Lua values back to JSON text. Decoding runs a streaming
 * reader whose events LuaHandler turns into tables on the Lua stack; encoding walks a value
 * recursively and feeds a writer. Both directions share two registry metatables: decoding puts one
 * on each table it builds, and KindOf looks for them before it studies the keys, so an empty array
 * comes out again as []. They must be registered before a table is marked, which OpenRapidJson and
 * PushJson both see to. Failures are thrown as LuaException.
 */
#include "script/modules/RapidJson.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "json/Json.h"
#include "script/lua/LuaError.h"
#include "script/lua/LuaGuard.h"

namespace Script {

namespace {

constexpr const char* kObjectMeta = "rapidjson.object";
constexpr const char* kArrayMeta = "rapidjson.array";

// Pushing the metatable moves the target one slot down, so a negative index is lowered by one: -1
// becomes -2. The mark replaces whatever metatable the table had.
void Mark(lua_State* L, int index, const char* meta) {
  luaL_getmetatable(L, meta);
  lua_setmetatable(L, index < 0 ? index - 1 : index);
}

// Builds Lua values straight from the reader's events.
struct LuaHandler {
  lua_State* L;
  // Stays above the limit when Start refuses a container, which is how PushJson recognizes that
  // failure.
  int depth = 0;
  // Per open container: true for an array, with its next index.
  struct Open {
    bool array;
    lua_Integer next;
  };
  std::vector<Open> open;

  // An array's table lies just below the value; an object's has the key in between. Raw sets pop
  // what they store, so the table is on top again for the next event. With no open container the
  // value is the root and stays on the stack as the result.
  bool Value() {  // the value on top goes into its container
    if (open.empty()) return true;
    Open& top = open.back();
    if (top.array) {
      lua_rawseti(L, -2, ++top.next);
    } else {
      lua_rawset(L, -3);  // key below the value
    }
    return true;
  }
  bool Room() { return lua_checkstack(L, 4) != 0; }
  // A nil would erase an object's key or leave a hole in an array, so null becomes a light
  // userdata.
  bool Null() { return Room() && (lua_pushlightuserdata(L, nullptr), Value()); }
  bool Bool(bool b) { return Room() && (lua_pushboolean(L, b), Value()); }
  bool Int(int i) { return Room() && (lua_pushinteger(L, i), Value()); }
  bool Uint(unsigned u) { return Room() && (lua_pushinteger(L, lua_Integer(u)), Value()); }
  bool Int64(int64_t i) { return Room() && (lua_pushinteger(L, i), Value()); }
  // The reader sends larger positive integers here: 5000000000 stays an integer, while
  // 18446744073709551615 exceeds INT64_MAX and becomes a rounded float.
  bool Uint64(uint64_t u) {
    if (!Room()) return false;
    if (u <= uint64_t(INT64_MAX)) lua_pushinteger(L, lua_Integer(u));
    else lua_pushnumber(L, lua_Number(u));
    return Value();
  }
  bool Double(double d) { return Room() && (lua_pushnumber(L, d), Value()); }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
  bool String(const char* s, rapidjson::SizeType n, bool) { return Room() && (lua_pushlstring(L, s, n), Value()); }
  bool StartObject() { return Start(false); }
  // The key stays on the stack until the Value call of its member consumes it.
  bool Key(const char* s, rapidjson::SizeType n, bool) { return Room() && (lua_pushlstring(L, s, n), true); }
  bool EndObject(rapidjson::SizeType) { return End(); }
  bool StartArray() { return Start(true); }
  bool EndArray(rapidjson::SizeType) { return End(); }

  bool Start(bool array) {
    // Returning false stops the reader. The depth is raised before the test, so exactly kMaxDepth
    // nested containers still pass.
    if (++depth > Json::kMaxDepth || !Room()) return false;
    lua_newtable(L);
    Mark(L, -1, array ? kArrayMeta : kObjectMeta);
    open.push_back({array, 0});
    return true;
  }
  bool End() {
    --depth;
    // The finished container must leave the list first, so that Value stores it in its parent and
    // not in itself.
    open.pop_back();
    return Value();
  }
};

int Decode(lua_State* L) {
  // Numbers are refused here because lua_tolstring in PushJson would accept and convert them.
  if (lua_type(L, 1) != LUA_TSTRING) throw LuaException("rapidjson.decode: a string expected");
  lua_settop(L, 1);
  return PushJson(L, 1);
}

}  // namespace

int PushJson(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  if (!text) throw LuaException("rapidjson.decode: a string expected");
  // Markings used by the decoded tables.
  luaL_getmetatable(L, kObjectMeta);
  // Covers a state where OpenRapidJson has not run. Testing one name is enough, since both are
  // registered together.
  bool ready = lua_istable(L, -1);
  lua_pop(L, 1);
  if (!ready) {
    luaL_newmetatable(L, kObjectMeta);
    luaL_newmetatable(L, kArrayMeta);
    lua_pop(L, 2);
  }
  int base = lua_gettop(L);
  rapidjson::MemoryStream stream(text, length);
  rapidjson::Reader reader;
  LuaHandler handler{L, 0, {}};
  // The reader stops after the first value and leaves the rest to the loop below. In "1 2" it
  // stops at offset 1, and the loop reports offset 2.
  rapidjson::ParseResult ok = reader.Parse<rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseFullPrecisionFlag>(stream, handler);
  if (!ok) {
    // Drops the half-built tables and keys, so the caller's stack is as it was.
    lua_settop(L, base);
    const char* why = handler.depth > Json::kMaxDepth ? "nested too deep" : rapidjson::GetParseError_En(ok.Code());
    throw LuaException("rapidjson.decode: malformed JSON at offset " + std::to_string(ok.Offset()) + ": " + why);
  }
  // Only blanks may follow the value.
  for (std::size_t at = stream.Tell(); at < length; ++at) {
    char c = text[at];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      lua_settop(L, base);
      throw LuaException("rapidjson.decode: malformed JSON at offset " + std::to_string(at) +
                         ": The document root must not be followed by other values.");
    }
  }
  if (lua_gettop(L) != base + 1) {
    lua_settop(L, base);
    throw LuaException("rapidjson.decode: no value");
  }
  return 1;
}

namespace {

struct EncodeOptions {
  bool pretty = false;
  bool sortKeys = false;
  bool emptyAsArray = false;
};

// Kind of a table: the marking first, then its keys.
enum class Kind { Array, Object };

bool IsMarked(lua_State* L, int index, const char* meta) {
  if (!lua_getmetatable(L, index)) return false;
  luaL_getmetatable(L, meta);
  bool same = lua_rawequal(L, -1, -2);
  lua_pop(L, 2);
  return same;
}

// Needs an absolute index, because it pushes while it reads. A marked array takes its raw length,
// and its other keys are not written.
Kind KindOf(lua_State* L, int index, const EncodeOptions& options, lua_Integer& length) {
  length = 0;
  if (IsMarked(L, index, kArrayMeta)) {
    length = lua_Integer(lua_rawlen(L, index));
    return Kind::Array;
  }
  if (IsMarked(L, index, kObjectMeta)) return Kind::Object;
  lua_Integer count = 0, max = 0;
  bool onlyIndexes = true;
  lua_pushnil(L);
  while (lua_next(L, index)) {
    lua_pop(L, 1);
    ++count;
    if (onlyIndexes && lua_isinteger(L, -1) && lua_tointeger(L, -1) >= 1) {
      max = std::max(max, lua_tointeger(L, -1));
    } else {
      onlyIndexes = false;
    }
  }
  if (count == 0) return options.emptyAsArray ? Kind::Array : Kind::Object;
  // The keys are distinct integers from 1 up, so a largest key equal to the count means 1..n. Keys
  // 1, 2, 4 give count 3 and max 4: an object.
  if (onlyIndexes && max == count) {
    length = count;
    return Kind::Array;
  }
  return Kind::Object;
}

std::string KeyText(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TSTRING: {
      std::size_t n = 0;
      const char* s = lua_tolstring(L, index, &n);
      return std::string(s, n);
    }
    case LUA_TNUMBER: {
      // lua_tolstring changes a number into a string in place, which would break the caller's
      // lua_next; hence the copy.
      lua_pushvalue(L, index);
      std::size_t n = 0;
      const char* s = lua_tolstring(L, -1, &n);
      std::string text(s, n);
      lua_pop(L, 1);
      return text;
    }
    default:
      throw LuaException(std::string("rapidjson.encode: a key of type ") + luaL_typename(L, index) + " cannot be written");
  }
}

// Writes the value at index and leaves the stack balanced. The index is made absolute since the
// pushes below would shift a relative one.
template <class Writer>
void EncodeValue(lua_State* L, int index, Writer& w, const EncodeOptions& options, int depth) {
  if (depth > Json::kMaxDepth) throw LuaException("rapidjson.encode: nested too deep (a table that holds itself?)");
  if (!lua_checkstack(L, 6)) throw LuaException("rapidjson.encode: out of Lua stack");
  index = lua_absindex(L, index);
  switch (lua_type(L, index)) {
    case LUA_TNIL:
      w.Null();
      return;
    case LUA_TBOOLEAN:
      w.Bool(lua_toboolean(L, index));
      return;
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) {
        w.Int64(lua_tointeger(L, index));
      } else {
        double d = lua_tonumber(L, index);
        // The writer refuses such numbers without output, and its result is not looked at here.
        if (!std::isfinite(d)) throw LuaException("rapidjson.encode: a NaN or infinite number cannot be written");
        w.Double(d);
      }
      return;
    case LUA_TSTRING: {
      std::size_t n = 0;
      const char* s = lua_tolstring(L, index, &n);
      w.String(s, rapidjson::SizeType(n));
      return;
    }
    case LUA_TLIGHTUSERDATA:
      if (lua_touserdata(L, index) == nullptr) {
        w.Null();
        return;
      }
      break;
    case LUA_TTABLE: {
      lua_Integer length = 0;
      if (KindOf(L, index, options, length) == Kind::Array) {
        w.StartArray();
        for (lua_Integer i = 1; i <= length; ++i) {
          lua_rawgeti(L, index, i);
          EncodeValue(L, -1, w, options, depth + 1);
          lua_pop(L, 1);
        }
        w.EndArray();
        return;
      }
      w.StartObject();
      // Each key's text is paired with a slot in the side table that holds the original key, so
      // the value is looked up by the key's own type. The order is by bytes: "10" comes before
      // "2".
      if (options.sortKeys) {
        std::vector<std::pair<std::string, int>> keys;  // text, registry-free: keep keys on a side table
        lua_newtable(L);
        int side = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, index)) {
          lua_pop(L, 1);
          keys.push_back({KeyText(L, -1), int(keys.size()) + 1});
          lua_pushvalue(L, -1);
          lua_rawseti(L, side, keys.back().second);
        }
        std::sort(keys.begin(), keys.end());
        for (const auto& [text, slot] : keys) {
          w.Key(text.data(), rapidjson::SizeType(text.size()));
          lua_rawgeti(L, side, slot);
          // Replaces the key on top with its value.
          lua_rawget(L, index);
          EncodeValue(L, -1, w, options, depth + 1);
          lua_pop(L, 1);
        }
        lua_pop(L, 1);
      } else {
        lua_pushnil(L);
        while (lua_next(L, index)) {
          std::string key = KeyText(L, -2);
          w.Key(key.data(), rapidjson::SizeType(key.size()));
          EncodeValue(L, -1, w, options, depth + 1);
          lua_pop(L, 1);
        }
      }
      w.EndObject();
      return;
    }
    default:
      break;
  }
  throw LuaException(std::string("rapidjson.encode: a value of type ") + luaL_typename(L, index) + " cannot be written");
}

bool Flag(lua_State* L, int table, const char* name) {
  lua_getfield(L, table, name);
  bool on = lua_toboolean(L, -1);
  lua_pop(L, 1);
  return on;
}

int Encode(lua_State* L) {
  // An explicit nil counts as an argument and encodes as null; no argument at all raises.
  if (lua_gettop(L) < 1) throw LuaException("rapidjson.encode: a value expected");
  EncodeOptions options;
  if (lua_istable(L, 2)) {
    options.pretty = Flag(L, 2, "pretty");
    options.sortKeys = Flag(L, 2, "sort_keys");
    options.emptyAsArray = Flag(L, 2, "empty_table_as_array");
  }
  rapidjson::StringBuffer buffer;
  if (options.pretty) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 4);
    EncodeValue(L, 1, writer, options, 0);
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    EncodeValue(L, 1, writer, options, 0);
  }
  lua_pushlstring(L, buffer.GetString(), buffer.GetSize());
  return 1;
}

int MarkWith(lua_State* L, const char* meta) {
  // Without an argument a new table is marked; otherwise the caller's own table is marked and
  // returned, not a copy.
  if (lua_isnoneornil(L, 1)) {
    lua_settop(L, 0);
    lua_newtable(L);
  } else if (!lua_istable(L, 1)) {
    throw LuaException("a table expected");
  }
  lua_settop(L, 1);
  Mark(L, 1, meta);
  return 1;
}
int MarkObject(lua_State* L) { return MarkWith(L, kObjectMeta); }
int MarkArray(lua_State* L) { return MarkWith(L, kArrayMeta); }

}  // namespace

int OpenRapidJson(lua_State* L) {
  luaL_newmetatable(L, kObjectMeta);
  lua_pushliteral(L, "object");
  lua_setfield(L, -2, "__jsontype");
  luaL_newmetatable(L, kArrayMeta);
  lua_pushliteral(L, "array");
  lua_setfield(L, -2, "__jsontype");
  lua_pop(L, 2);
  const luaL_Reg functions[] = {{"decode", Guarded<Decode>},
                                {"encode", Guarded<Encode>},
                                {"object", Guarded<MarkObject>},
                                {"array", Guarded<MarkArray>},
                                {nullptr, nullptr}};
  luaL_newlib(L, functions);
  // The same null pointer that LuaHandler pushes, so decoded nulls compare equal to
  // rapidjson.null.
  lua_pushlightuserdata(L, nullptr);
  lua_setfield(L, -2, "null");
  lua_pushliteral(L, "rapidjson");
  lua_setfield(L, -2, "_NAME");
  return 1;
}

}  // namespace Script
