#pragma once
// The shared state behind a LuaEnv, which its delegates reach through weak pointers.
#include <lua.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Script {

// A cheap identity of the running thread (the address of a thread-local), for the main-thread checks
// on every call.
inline const void* CurrentThreadTag() {
  static thread_local const char tag = 0;
  return &tag;
}

struct EnvCore {
  lua_State* L = nullptr;
  std::weak_ptr<EnvCore> self;
  const void* mainThread = CurrentThreadTag();
  std::atomic<std::size_t> liveRefs{0};
  std::mutex pendingLock;
  // Dropped off the main thread, released at the next Tick: the reference and whether it counts.
  std::vector<std::pair<int, bool>> pendingUnrefs;

  std::size_t memoryUsed = 0;
  std::size_t memoryLimit = 0;
  std::uint64_t instructionLimit = 0;
  std::uint64_t instructionsUsed = 0;
  int callDepth = 0;  // protected calls from C++ in progress; the budget restarts at depth 0

  bool OnMainThread() const { return CurrentThreadTag() == mainThread; }
  void Release(int ref, bool counted = true);  // any thread
};

}  // namespace Script
