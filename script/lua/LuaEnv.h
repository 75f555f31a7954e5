#pragma once
// One Lua interpreter environment: Lua 5.4 with its standard libraries, script loaders consulted
// before the file searchers, built-in modules in package.preload, text chunks run with a traceback,
// globals by dotted path, a per-frame tick, full collections and a count of the references that
// C++ still holds into it.
//
// Main thread only: the thread that made it is the only one that may run it. Delegates made from
// it (LuaFunction) may be dropped on any thread; those references are released at the next Tick.
//
// Limits (both 0 = none): a memory cap, beyond which allocations fail as Lua memory errors, and an
// instruction limit per call from C++ (a chunk, a delegate call), beyond which the call fails with
// "instruction limit exceeded". So a script that loops forever fails its call instead of hanging.
#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "script/lua/EnvCore.h"
#include "script/lua/LuaError.h"

namespace Script {

struct EnvCore;

struct LuaEnvOptions {
  std::size_t memoryLimit = 0;          // bytes
  std::uint64_t instructionLimit = 0;   // VM instructions per call from C++
};

class LuaEnv {
 public:
  // Given a module name, the script's text or none (the next searcher is tried). The name may be
  // rewritten; the rewritten name becomes the chunk name that tracebacks show.
  using Loader = std::function<std::optional<std::string>(std::string& name)>;

  explicit LuaEnv(LuaEnvOptions options = {});
  ~LuaEnv();  // closes the interpreter even while references are held; they then throw when called
  LuaEnv(const LuaEnv&) = delete;
  LuaEnv& operator=(const LuaEnv&) = delete;

  // The interpreter; null once disposed.
  lua_State* State() const;
  const std::shared_ptr<EnvCore>& Core() const { return core_; }

  void AddLoader(Loader loader);
  void AddBuiltin(const char* name, lua_CFunction open);

  // Runs a text chunk. A failure raises LuaException with the message and the traceback.
  void DoString(std::string_view text, std::string_view chunk = "chunk");

  // Pushes the value at a dotted path of the global table ("NativeCallLua.Toast"); nil when a
  // step is missing or not a table. Always pushes exactly one value.
  void PushGlobal(std::string_view path);

  // Once a frame: releases the references dropped off the main thread.
  void Tick();
  void FullGc();
  std::size_t MemoryInUse() const;
  // References that C++ code holds into the environment (delegates, kept values).
  std::size_t LiveReferences() const;

  void SetInstructionLimit(std::uint64_t limit);

  // The leak checker: how many registry entries of each Lua type there are (with "references" for
  // the count C++ holds), and what grew or shrank since a baseline (types whose count changed).
  using Census = std::map<std::string, long>;
  Census RegistryCensus() const;
  Census CompareCensus(const Census& baseline) const;

  // Closes the interpreter. Refused with LuaException while references are still held.
  void Dispose();
  bool Disposed() const { return State() == nullptr; }

 private:
  void Close();

  std::shared_ptr<EnvCore> core_;
};

// The main stack at rest (no call from C++ in progress) holds one value: the traceback handler,
// so a delegate called from the core's top level needs not push one for every call.
inline constexpr int kStackAtRest = 1;

// The environment of a running interpreter (its main state or one of its coroutines).
inline EnvCore& CoreOf(lua_State* L) { return **static_cast<EnvCore**>(lua_getextraspace(L)); }

// Calls the function below nargs arguments on the stack with a traceback handler and the
// instruction budget; on failure pops everything it pushed and raises LuaException.
void ProtectedCall(lua_State* L, int nargs, int nresults);
// The same when the caller pushed the traceback handler (PushTraceback) before the function.
void PushTraceback(lua_State* L);
void ProtectedCallAfterTraceback(lua_State* L, int nargs, int nresults);
// The same leaving the handler below the results; returns its index (the caller sets the top
// back to index - 1 when done with the results).
// On failure: raises LuaException after setting the top back to restoreTop.
[[noreturn]] void RaiseCallError(lua_State* L, int status, int restoreTop);
inline int ProtectedCallKeepingTraceback(lua_State* L, int nargs, int nresults) {
  EnvCore& core = CoreOf(L);
  int handler = lua_gettop(L) - nargs - 1;
  if (core.callDepth++ == 0) core.instructionsUsed = 0;
  int status = lua_pcall(L, nargs, nresults, handler);
  --core.callDepth;
  if (status != LUA_OK) RaiseCallError(L, status, handler - 1);
  return handler;
}
// A call of the function below nargs arguments with the traceback handler at index handler, which
// stays; on failure the top goes back to restoreTop. The results are left on the stack.
inline void ProtectedCallWithHandler(lua_State* L, int nargs, int nresults, int handler, int restoreTop) {
  EnvCore& core = CoreOf(L);
  if (core.callDepth++ == 0) core.instructionsUsed = 0;
  int status = lua_pcall(L, nargs, nresults, handler);
  --core.callDepth;
  if (status != LUA_OK) RaiseCallError(L, status, restoreTop);
}

}  // namespace Script
