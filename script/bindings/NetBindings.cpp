// The network module's buffer pool as the scripts see it (Networks.StreamBufferPool): its counts
// and its clearing, so a script can watch and drop pooled memory.
#include "net/buffer/StreamBufferPool.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"

namespace Script {

namespace {

using Networks::StreamBufferPool;

std::int64_t BufferBytes() { return static_cast<std::int64_t>(StreamBufferPool::BufferBytes()); }

}  // namespace

void BindNet(lua_State* L) {
  LuaClass<StreamBufferPool>(L, "Networks.StreamBufferPool")
      .Static("BufferCount", Function<&StreamBufferPool::BufferCount>)
      .Static("BufferBytes", Function<&BufferBytes>)
      .Static("StreamCount", Function<&StreamBufferPool::StreamCount>)
      .Static("GetCapacity", Function<&StreamBufferPool::GetCapacity>)
      .Static("Clear", Function<&StreamBufferPool::Clear>);
}

}  // namespace Script
