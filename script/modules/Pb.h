#pragma once
// The "pb" Lua module: protocol buffers by descriptor, on libprotobuf.
//   pb.load(bytes)              a FileDescriptorSet (as protoc --descriptor_set_out writes it,
//                               imports first); true, or false and the reason
//   pb.encode(type, table)      -> the message's wire bytes; raises on a value of the wrong type
//   pb.decode(type, bytes)      -> a table of the fields set; raises on malformed bytes
//   pb.clear()                  forgets every loaded type
// Types are full names ("pkg.Msg", a leading "." allowed). Integers are Lua integers (uint64
// above 2^63 wraps to negative, as its bits); enums decode to their names (their numbers when
// unknown) and encode from names or numbers; bytes and strings are Lua strings; repeated fields
// are arrays, maps are tables. Names a message does not have are skipped when encoding.
#include <lua.hpp>

namespace Script {

int OpenPb(lua_State* L);

}  // namespace Script
