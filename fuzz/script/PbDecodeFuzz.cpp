// Any bytes through pb.decode from Lua for a message type with every kind of field, and what
// decodes back through encode.
#include <cstddef>
#include <cstdint>
#include <string>

#include <google/protobuf/descriptor.pb.h>

#include "script/lua/LuaEnv.h"
#include "script/lua/LuaGuard.h"
#include "script/modules/Pb.h"

namespace {

// Builds the schema in code and returns it serialized, the form that pb.load is given below.
// Message All gets 15 scalar types times two labels, f1 to f30, then child as field 31 and kind as
// field 32.
std::string DescriptorSet() {
  namespace gp = google::protobuf;
  gp::FileDescriptorSet set;
  gp::FileDescriptorProto& file = *set.add_file();
  file.set_name("fuzz.proto");
  file.set_package("fuzz");
  file.set_syntax("proto2");
  gp::EnumDescriptorProto& kind = *file.add_enum_type();
  kind.set_name("Kind");
  kind.add_value()->set_name("A"), kind.mutable_value(0)->set_number(0);
  // The jump from 0 to 5 leaves numbers without a name, so a wire value such as 3 makes the
  // decoder handle an unknown enum value.
  kind.add_value()->set_name("B"), kind.mutable_value(1)->set_number(5);
  gp::DescriptorProto& message = *file.add_message_type();
  message.set_name("All");
  using F = gp::FieldDescriptorProto;
  const F::Type types[] = {F::TYPE_DOUBLE,  F::TYPE_FLOAT,  F::TYPE_INT64,    F::TYPE_UINT64,  F::TYPE_INT32,
                           F::TYPE_FIXED64, F::TYPE_FIXED32, F::TYPE_BOOL,    F::TYPE_STRING,  F::TYPE_BYTES,
                           F::TYPE_UINT32,  F::TYPE_SFIXED32, F::TYPE_SFIXED64, F::TYPE_SINT32, F::TYPE_SINT64};
  int number = 1;
  for (F::Type type : types) {
    for (F::Label label : {F::LABEL_OPTIONAL, F::LABEL_REPEATED}) {
      F& field = *message.add_field();
      field.set_name("f" + std::to_string(number));
      // The increment comes after the name was made from the same number, so f1 is field 1 and f2
      // is field 2.
      field.set_number(number++);
      field.set_type(type);
      field.set_label(label);
    }
  }
  F& child = *message.add_field();
  child.set_name("child");
  child.set_number(number++);
  child.set_type(F::TYPE_MESSAGE);
  // The leading dot marks a fully qualified name. The message contains itself, so the input
  // decides how deep the nesting goes.
  child.set_type_name(".fuzz.All");
  child.set_label(F::LABEL_REPEATED);
  F& e = *message.add_field();
  e.set_name("kind");
  e.set_number(number++);
  e.set_type(F::TYPE_ENUM);
  e.set_type_name(".fuzz.Kind");
  e.set_label(F::LABEL_OPTIONAL);
  return set.SerializeAsString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Script::LuaEnv* env = [] {
    auto* e = new Script::LuaEnv();
    e->AddBuiltin("pb", Script::Guarded<Script::OpenPb>);
    // Only the first decode is under pcall, since refusing arbitrary bytes is normal. Once a value
    // was decoded, an error from encode or from the second decode leaves check as a failure.
    e->DoString("pb = require('pb') "
                "function check(s) local ok, v = pcall(pb.decode, 'fuzz.All', s) "
                "if ok then local b = pb.encode('fuzz.All', v) pb.decode('fuzz.All', b) end end");
    lua_State* L = e->State();
    lua_getglobal(L, "pb");
    lua_getfield(L, -1, "load");
    std::string set = DescriptorSet();
    lua_pushlstring(L, set.data(), set.size());
    // The call consumes load and its argument and leaves one result above the pb table, hence the
    // pop of two below.
    Script::ProtectedCall(L, 1, 1);
    if (!lua_toboolean(L, -1)) __builtin_trap();
    lua_pop(L, 2);
    return e;
  }();
  lua_State* L = env->State();
  lua_getglobal(L, "check");
  // The length is passed explicitly, so zero bytes inside the input reach the decoder.
  lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
  Script::ProtectedCall(L, 1, 0);
  // The Lua state is shared by all inputs. A full collection here keeps garbage from carrying over
  // and runs pending finalizers with the input that caused them.
  env->FullGc();
  return 0;
}
