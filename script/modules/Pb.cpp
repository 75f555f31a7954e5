/*
 * Converts between Lua tables and protobuf bytes for message types that become known at run time.
 * load builds file descriptors into a pool kept in a registry userdata; encode and decode look up
 * a type there by name and create a dynamic message of it. Encoding walks the table through
 * FillMessage, SetValue and FillMap, which call one another for nested values; decoding does the
 * same with PushMessage and PushValue. encode and decode report bad input by throwing
 * LuaException, while load returns false and a reason for bytes it cannot use.
 */
#include "script/modules/Pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <limits>
#include <memory>
#include <string>

#include "script/lua/LuaError.h"
#include "script/lua/LuaGuard.h"

namespace Script {

namespace {

namespace gp = google::protobuf;
using FD = gp::FieldDescriptor;

constexpr const char* kStateKey = "pb.state";
constexpr int kMaxDepth = 100;  // libprotobuf's own nesting limit when parsing

struct PbState {
  // The factory's messages refer to the pool: it goes first.
  std::unique_ptr<gp::DescriptorPool> pool = std::make_unique<gp::DescriptorPool>();
  // Declared after pool because it is built from it, and so destroyed before it.
  std::unique_ptr<gp::DynamicMessageFactory> factory = std::make_unique<gp::DynamicMessageFactory>(pool.get());
  void Clear() {
    // The factory goes before its pool is replaced, or it would be left pointing at freed
    // descriptors. All loaded types are forgotten.
    factory.reset();
    pool = std::make_unique<gp::DescriptorPool>();
    factory = std::make_unique<gp::DynamicMessageFactory>(pool.get());
  }
};

// Lua frees the userdata's memory itself, so only the destructor runs here.
int StateGc(lua_State* L) {
  static_cast<PbState*>(lua_touserdata(L, 1))->~PbState();
  return 0;
}

PbState& StateOf(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kStateKey);
  auto* state = static_cast<PbState*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (!state) throw LuaException("pb: the module is not open");
  return *state;
}

std::string ArgString(lua_State* L, int index, const char* what) {
  // Numbers are refused, though lua_tolstring would accept them and turn them into strings in
  // place. The copy is made by length, so zero bytes in binary data survive.
  if (lua_type(L, index) != LUA_TSTRING) throw LuaException(std::string("pb: ") + what + " expected (a string)");
  std::size_t n = 0;
  const char* s = lua_tolstring(L, index, &n);
  return std::string(s, n);
}

const gp::Descriptor& FindType(PbState& state, std::string name) {
  // Descriptors write full names with a leading dot, while the pool looks them up without it:
  // ".game.Login" becomes "game.Login".
  if (!name.empty() && name[0] == '.') name.erase(0, 1);
  const gp::Descriptor* type = state.pool->FindMessageTypeByName(name);
  if (!type) throw LuaException("pb: unknown message type '" + name + "'");
  return *type;
}

// Keeps the first error of a file and drops the later ones.
class Collector : public gp::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& file, const std::string& element, const gp::Message*, ErrorLocation,
                const std::string& message) override {
    if (first.empty()) first = file + ": " + element + ": " + message;
  }
  std::string first;
};

int Load(lua_State* L) {
  std::string bytes = ArgString(L, 1, "descriptor set bytes");
  PbState& state = StateOf(L);
  gp::FileDescriptorSet set;
  if (!set.ParseFromString(bytes)) {
    lua_pushboolean(L, 0);
    lua_pushliteral(L, "pb.load: not a FileDescriptorSet");
    return 2;
  }
  // Files are built in the order of the set, and a file needs its imports in the pool already, so
  // imports must come first. A failure returns at once and leaves the files built before it
  // loaded.
  for (const gp::FileDescriptorProto& file : set.file()) {
    Collector errors;
    if (!state.pool->BuildFileCollectingErrors(file, &errors)) {
      lua_pushboolean(L, 0);
      std::string why = "pb.load: " + (errors.first.empty() ? file.name() + ": cannot be built" : errors.first);
      lua_pushlstring(L, why.data(), why.size());
      return 2;
    }
  }
  lua_pushboolean(L, 1);
  return 1;
}

int Clear(lua_State* L) {
  StateOf(L).Clear();
  return 0;
}

// ---- Lua table -> message ----

std::string FieldName(const FD& field) { return field.containing_type()->full_name() + "." + field.name(); }

[[noreturn]] void Bad(const FD& field, const std::string& what) {
  throw LuaException("pb.encode: " + FieldName(field) + ": " + what);
}

lua_Integer ToInteger(lua_State* L, int index, const FD& field) {
  int ok = 0;
  lua_Integer v = lua_tointegerx(L, index, &ok);
  // lua_tointegerx also converts numeric strings, hence the type check: "10" is refused. The float
  // 3.0 passes as 3, while 3.5 fails.
  if (!ok || lua_type(L, index) != LUA_TNUMBER) Bad(field, std::string("an integer expected, got ") + luaL_typename(L, index));
  return v;
}

template <class T>
T InRange(lua_Integer v, const FD& field) {
  // Works for types whose limits fit in lua_Integer, as the 32-bit ones used here do. For uint32,
  // 4294967295 passes; 4294967296 and -1 are refused.
  if (v < lua_Integer(std::numeric_limits<T>::min()) || v > lua_Integer(std::numeric_limits<T>::max()))
    Bad(field, "the integer " + std::to_string(v) + " is out of range");
  return static_cast<T>(v);
}

void FillMessage(lua_State* L, int index, gp::Message& message, int depth);

// Takes an enum value by name or by number. A number is checked against the int32 range only, not
// against the values the enum declares.
int EnumNumber(lua_State* L, int index, const FD& field) {
  if (lua_type(L, index) == LUA_TSTRING) {
    const gp::EnumValueDescriptor* value = field.enum_type()->FindValueByName(lua_tostring(L, index));
    if (!value) Bad(field, std::string("no enum value '") + lua_tostring(L, index) + "'");
    return value->number();
  }
  return InRange<std::int32_t>(ToInteger(L, index, field), field);
}

// One value (a single field's value, or one element of a repeated field) into the message.
void SetValue(lua_State* L, int index, gp::Message& message, const FD& field, bool add, int depth) {
  const gp::Reflection& r = *message.GetReflection();
  index = lua_absindex(L, index);
  // add is true for an element of a repeated field. Reflection has separate calls for the two
  // cases, and libprotobuf treats a Set call on a repeated field as a fatal usage error.
  switch (field.cpp_type()) {
    case FD::CPPTYPE_INT32: {
      auto v = InRange<std::int32_t>(ToInteger(L, index, field), field);
      add ? r.AddInt32(&message, &field, v) : r.SetInt32(&message, &field, v);
      return;
    }
    case FD::CPPTYPE_INT64: {
      auto v = static_cast<std::int64_t>(ToInteger(L, index, field));
      add ? r.AddInt64(&message, &field, v) : r.SetInt64(&message, &field, v);
      return;
    }
    case FD::CPPTYPE_UINT32: {
      auto v = InRange<std::uint32_t>(ToInteger(L, index, field), field);
      add ? r.AddUInt32(&message, &field, v) : r.SetUInt32(&message, &field, v);
      return;
    }
    case FD::CPPTYPE_UINT64: {
      // A negative integer stands for the upper half of the range: -1 is stored as
      // 18446744073709551615, and PushValue turns it back into -1.
      auto v = static_cast<std::uint64_t>(ToInteger(L, index, field));  // the integer's bits
      add ? r.AddUInt64(&message, &field, v) : r.SetUInt64(&message, &field, v);
      return;
    }
    case FD::CPPTYPE_DOUBLE:
    case FD::CPPTYPE_FLOAT: {
      if (lua_type(L, index) != LUA_TNUMBER) Bad(field, std::string("a number expected, got ") + luaL_typename(L, index));
      double v = lua_tonumber(L, index);
      if (field.cpp_type() == FD::CPPTYPE_DOUBLE) add ? r.AddDouble(&message, &field, v) : r.SetDouble(&message, &field, v);
      else add ? r.AddFloat(&message, &field, float(v)) : r.SetFloat(&message, &field, float(v));
      return;
    }
    case FD::CPPTYPE_BOOL: {
      if (lua_type(L, index) != LUA_TBOOLEAN) Bad(field, std::string("a boolean expected, got ") + luaL_typename(L, index));
      bool v = lua_toboolean(L, index);
      add ? r.AddBool(&message, &field, v) : r.SetBool(&message, &field, v);
      return;
    }
    case FD::CPPTYPE_ENUM: {
      int v = EnumNumber(L, index, field);
      add ? r.AddEnumValue(&message, &field, v) : r.SetEnumValue(&message, &field, v);
      return;
    }
    // Covers both string and bytes fields. The explicit length keeps embedded zero bytes.
    case FD::CPPTYPE_STRING: {
      if (lua_type(L, index) != LUA_TSTRING) Bad(field, std::string("a string expected, got ") + luaL_typename(L, index));
      std::size_t n = 0;
      const char* s = lua_tolstring(L, index, &n);
      std::string v(s, n);
      add ? r.AddString(&message, &field, std::move(v)) : r.SetString(&message, &field, std::move(v));
      return;
    }
    case FD::CPPTYPE_MESSAGE: {
      if (!lua_istable(L, index)) Bad(field, std::string("a table expected, got ") + luaL_typename(L, index));
      gp::Message* child = add ? r.AddMessage(&message, &field) : r.MutableMessage(&message, &field);
      FillMessage(L, index, *child, depth + 1);
      return;
    }
  }
}

// Reflection sees a map as a repeated field of entry messages, each with a key and a value field.
// index must be absolute, since the stack grows during the loop; FillMessage passes it so.
void FillMap(lua_State* L, int index, gp::Message& message, const FD& field, int depth) {
  const gp::Reflection& r = *message.GetReflection();
  const gp::Descriptor& entry = *field.message_type();
  const FD& keyField = *entry.map_key();
  const FD& valueField = *entry.map_value();
  lua_pushnil(L);
  while (lua_next(L, index)) {
    gp::Message* item = r.AddMessage(&message, &field);
    // lua_next needs the key unchanged. SetValue calls lua_tolstring on real strings only, so a
    // number key is never turned into text in place.
    SetValue(L, -2, *item, keyField, false, depth + 1);
    // The entry counts as a level of its own: for a map in a message at depth 0, a message value
    // is filled at depth 2.
    SetValue(L, -1, *item, valueField, false, depth + 1);
    lua_pop(L, 1);
  }
}

void FillMessage(lua_State* L, int index, gp::Message& message, int depth) {
  // Ends the recursion for a table that contains itself. Depth 100 is still filled, 101 is
  // refused.
  if (depth > kMaxDepth) throw LuaException("pb.encode: nested too deep (a table that holds itself?)");
  // Every level leaves its key, value and current element on the stack while deeper ones run, so
  // each reserves its own slots.
  if (!lua_checkstack(L, 8)) throw LuaException("pb.encode: out of Lua stack");
  index = lua_absindex(L, index);
  const gp::Descriptor& type = *message.GetDescriptor();
  lua_pushnil(L);
  while (lua_next(L, index)) {
    // Tested before lua_tostring, which would turn a number key into a string in place and make
    // lua_next lose its position.
    if (lua_type(L, -2) != LUA_TSTRING) {
      lua_pop(L, 1);
      continue;
    }
    const FD* field = type.FindFieldByName(lua_tostring(L, -2));
    // A key that names no field is skipped without an error, so a misspelt field is simply not in
    // the bytes.
    if (!field) {
      lua_pop(L, 1);
      continue;
    }
    int value = lua_gettop(L);
    // Asked before is_repeated, because a map field is repeated as well.
    if (field->is_map()) {
      if (!lua_istable(L, value)) Bad(*field, "a table expected for a map");
      FillMap(L, value, message, *field, depth);
    } else if (field->is_repeated()) {
      if (!lua_istable(L, value)) Bad(*field, "a table expected for a repeated field");
      // A nil inside the counted range is refused by SetValue: if {1, nil, 3} has raw length 3,
      // element 2 raises an error. An empty table adds nothing.
      lua_Integer n = lua_Integer(lua_rawlen(L, value));
      for (lua_Integer i = 1; i <= n; ++i) {
        lua_rawgeti(L, value, i);
        SetValue(L, -1, message, *field, true, depth);
        lua_pop(L, 1);
      }
    } else {
      SetValue(L, value, message, *field, false, depth);
    }
    lua_pop(L, 1);
  }
}

int Encode(lua_State* L) {
  std::string typeName = ArgString(L, 1, "a message type name");
  if (!lua_istable(L, 2)) throw LuaException("pb.encode: a table expected");
  PbState& state = StateOf(L);
  const gp::Descriptor& type = FindType(state, typeName);
  // The prototype belongs to the factory; New makes a separate message that is owned here.
  std::unique_ptr<gp::Message> message(state.factory->GetPrototype(&type)->New());
  FillMessage(L, 2, *message, 0);
  std::string bytes;
  // The partial form does not fail on missing required fields; decode parses with the same
  // leniency.
  if (!message->SerializePartialToString(&bytes)) throw LuaException("pb.encode: " + typeName + " cannot be serialised");
  lua_pushlstring(L, bytes.data(), bytes.size());
  return 1;
}

// ---- message -> Lua table ----

void PushMessage(lua_State* L, const gp::Message& message);

void PushValue(lua_State* L, const gp::Message& m, const FD& f, int at) {
  const gp::Reflection& r = *m.GetReflection();
  // at is the element's index in a repeated field, or -1 for a single value.
  bool rep = at >= 0;
  switch (f.cpp_type()) {
    case FD::CPPTYPE_INT32: lua_pushinteger(L, rep ? r.GetRepeatedInt32(m, &f, at) : r.GetInt32(m, &f)); return;
    case FD::CPPTYPE_INT64: lua_pushinteger(L, rep ? r.GetRepeatedInt64(m, &f, at) : r.GetInt64(m, &f)); return;
    case FD::CPPTYPE_UINT32: lua_pushinteger(L, rep ? r.GetRepeatedUInt32(m, &f, at) : r.GetUInt32(m, &f)); return;
    case FD::CPPTYPE_UINT64:
      // Values above 9223372036854775807 come out as negative integers with the same bits, which
      // SetValue accepts again.
      lua_pushinteger(L, static_cast<lua_Integer>(rep ? r.GetRepeatedUInt64(m, &f, at) : r.GetUInt64(m, &f)));
      return;
    case FD::CPPTYPE_DOUBLE: lua_pushnumber(L, rep ? r.GetRepeatedDouble(m, &f, at) : r.GetDouble(m, &f)); return;
    case FD::CPPTYPE_FLOAT: lua_pushnumber(L, rep ? r.GetRepeatedFloat(m, &f, at) : r.GetFloat(m, &f)); return;
    case FD::CPPTYPE_BOOL: lua_pushboolean(L, rep ? r.GetRepeatedBool(m, &f, at) : r.GetBool(m, &f)); return;
    case FD::CPPTYPE_ENUM: {
      int number = rep ? r.GetRepeatedEnumValue(m, &f, at) : r.GetEnumValue(m, &f);
      // A number the enum does not declare is pushed as it is. EnumNumber takes names and numbers,
      // so either result can be encoded again.
      const gp::EnumValueDescriptor* value = f.enum_type()->FindValueByNumber(number);
      if (value) lua_pushstring(L, value->name().c_str());
      else lua_pushinteger(L, number);
      return;
    }
    case FD::CPPTYPE_STRING: {
      // The returned reference may point into scratch, so scratch has to live until the string is
      // pushed.
      std::string scratch;
      const std::string& s = rep ? r.GetRepeatedStringReference(m, &f, at, &scratch) : r.GetStringReference(m, &f, &scratch);
      lua_pushlstring(L, s.data(), s.size());
      return;
    }
    case FD::CPPTYPE_MESSAGE:
      PushMessage(L, rep ? r.GetRepeatedMessage(m, &f, at) : r.GetMessage(m, &f));
      return;
  }
}

void PushMessage(lua_State* L, const gp::Message& message) {
  if (!lua_checkstack(L, 8)) throw LuaException("pb.decode: out of Lua stack");
  const gp::Reflection& r = *message.GetReflection();
  std::vector<const FD*> fields;
  // Lists the fields that are set and the repeated ones that are not empty. The others are absent
  // from the table, so a proto3 number without presence that holds 0 reads as nil in Lua.
  r.ListFields(message, &fields);
  lua_createtable(L, 0, int(fields.size()));
  for (const FD* f : fields) {
    if (f->is_map()) {
      lua_newtable(L);
      int n = r.FieldSize(message, f);
      for (int i = 0; i < n; ++i) {
        const gp::Message& entry = r.GetRepeatedMessage(message, f, i);
        // A key or value left out of the entry's bytes is read as its default, so both pushes
        // leave a value for lua_rawset.
        PushValue(L, entry, *f->message_type()->map_key(), -1);
        PushValue(L, entry, *f->message_type()->map_value(), -1);
        lua_rawset(L, -3);
      }
    } else if (f->is_repeated()) {
      int n = r.FieldSize(message, f);
      lua_createtable(L, n, 0);
      for (int i = 0; i < n; ++i) {
        PushValue(L, message, *f, i);
        // Elements count from 0 in protobuf and from 1 in Lua.
        lua_rawseti(L, -2, i + 1);
      }
    } else {
      PushValue(L, message, *f, -1);
    }
    lua_setfield(L, -2, f->name().c_str());
  }
}

int Decode(lua_State* L) {
  std::string typeName = ArgString(L, 1, "a message type name");
  std::string bytes = ArgString(L, 2, "the message bytes");
  PbState& state = StateOf(L);
  const gp::Descriptor& type = FindType(state, typeName);
  std::unique_ptr<gp::Message> message(state.factory->GetPrototype(&type)->New());
  // The parser's nesting limit also bounds the recursion of PushMessage below.
  if (!message->ParsePartialFromString(bytes)) throw LuaException("pb.decode: malformed bytes for " + typeName);
  PushMessage(L, *message);
  return 1;
}

}  // namespace

int OpenPb(lua_State* L) {
  // Opening the module again in the same environment keeps the existing state and its loaded
  // types, and only builds a new function table.
  if (lua_getfield(L, LUA_REGISTRYINDEX, kStateKey) != LUA_TUSERDATA) {
    lua_pop(L, 1);
    void* memory = lua_newuserdatauv(L, sizeof(PbState), 0);
    // Constructed before the metatable is attached, so __gc can never run the destructor on raw
    // memory.
    new (memory) PbState();
    lua_newtable(L);
    lua_pushcfunction(L, StateGc);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_setfield(L, LUA_REGISTRYINDEX, kStateKey);
  } else {
    lua_pop(L, 1);
  }
  const luaL_Reg functions[] = {{"load", Guarded<Load>},
                                {"encode", Guarded<Encode>},
                                {"decode", Guarded<Decode>},
                                {"clear", Guarded<Clear>},
                                {nullptr, nullptr}};
  luaL_newlib(L, functions);
  return 1;
}

}  // namespace Script
