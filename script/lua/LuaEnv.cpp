/*
 * Runs a Lua interpreter whose memory and instruction use are counted in a shared EnvCore. The
 * allocator and the count hook enforce the limits while scripts run. Calls from C++ go through
 * lua_pcall with Traceback as message handler; it leaves the traceback in the registry, where
 * RaiseCallError picks it up and turns the failure into a LuaException. References dropped off the
 * main thread wait in a locked queue until Tick. Closing clears the core's state pointer, which
 * the other methods test before they touch Lua.
 */
#include "script/lua/LuaEnv.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "script/lua/EnvCore.h"
#include "script/lua/LuaGuard.h"

namespace Script {

namespace {

// Usage is counted in whole steps: with a limit of 2500, totals of 1000 and 2000 pass and the call
// fails at 3000.
constexpr int kHookStep = 1000;
constexpr const char* kTracebackKey = "fightcore.traceback";

// Lua's allocator: one function allocates, resizes and frees, and keeps memoryUsed equal to the
// sum of the live block sizes.
void* Allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
  auto* core = static_cast<EnvCore*>(ud);
  // For a new block Lua passes an object kind in osize, not a size, so it must not enter the
  // count.
  std::size_t old = ptr ? osize : 0;
  if (nsize == 0) {
    std::free(ptr);
    core->memoryUsed -= old;
    return nullptr;
  }
  // Only growth is refused: at 900 used and a limit of 1000, resizing 100 to 250 would give 1050
  // and fails. On null Lua keeps the old block, so the count stays as it was.
  if (core->memoryLimit && nsize > old && core->memoryUsed - old + nsize > core->memoryLimit) return nullptr;
  void* grown = std::realloc(ptr, nsize);
  if (!grown) return nullptr;
  core->memoryUsed = core->memoryUsed - old + nsize;
  return grown;
}

// Reached only when an error is raised with no protected call around it; there is nothing to
// return to, so the process ends.
int Panic(lua_State* L) {
  const char* message = lua_tostring(L, -1);
  std::fprintf(stderr, "lua: unprotected error: %s\n", message ? message : "(not a text)");
  std::abort();
}

void CountHook(lua_State* L, lua_Debug*) {
  EnvCore& core = CoreOf(L);
  // The step is read back from the state because it is 1 after an overrun and kHookStep otherwise.
  int step = lua_gethookcount(L);
  core.instructionsUsed += std::uint64_t(step);
  if (core.instructionLimit != 0 && core.instructionsUsed > core.instructionLimit) {
    // From now on every instruction fails, so a script that catches the error cannot go on
    // (with the usual step, a loop around pcall could fall into step with the hook forever).
    if (step != 1) lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "instruction limit exceeded");
  }
  if (step != kHookStep) lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookStep);  // a new budget began
}

// The message handler of every protected call from C++: keeps the message, stores the traceback.
int Traceback(lua_State* L) {
  // Numbers pass this test too. Other values are replaced by their __tostring text or, failing
  // that, by a note of their type, so the message is text.
  if (!lua_isstring(L, 1)) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
      lua_replace(L, 1);
    } else {
      lua_settop(L, 1);
      lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
      lua_replace(L, 1);
    }
  }
  lua_settop(L, 1);
  // Level 1 leaves this handler itself out of the traceback.
  luaL_traceback(L, L, nullptr, 1);
  lua_setfield(L, LUA_REGISTRYINDEX, kTracebackKey);
  return 1;
}

// Built-in "load" with binary chunks refused: the interpreter does not verify bytecode.
int LoadTextOnly(lua_State* L) {
  // Calls the original load, held as upvalue 1, with the mode forced: load(s, n, "b") becomes
  // load(s, n, "t"). What lies above the first args slots afterwards is the result.
  int args = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 1);
  if (args >= 2) lua_pushvalue(L, 2); else lua_pushnil(L);
  lua_pushliteral(L, "t");
  int count = 3;
  if (args >= 4) {
    lua_pushvalue(L, 4);  // an environment given, even nil, stays given
    count = 4;
  }
  lua_call(L, count, LUA_MULTRET);
  return lua_gettop(L) - args;
}

struct LoaderBox {
  LuaEnv::Loader loader;
};

int LoaderGc(lua_State* L) {
  static_cast<LoaderBox*>(lua_touserdata(L, 1))->~LoaderBox();
  return 0;
}

// A package searcher: returns a loaded chunk and its name, or one string saying why there is none,
// after which require tries the next searcher. It reports errors by throwing, so it must be
// registered through Guarded.
int RunLoader(lua_State* L) {
  auto* box = static_cast<LoaderBox*>(lua_touserdata(L, lua_upvalueindex(1)));
  std::size_t length = 0;
  const char* asked = lua_tolstring(L, 1, &length);
  if (!asked) throw LuaException("module name expected");
  // The loader may rewrite this copy; the name first asked for is still used in the load error
  // below.
  std::string name(asked, length);
  std::optional<std::string> text = box->loader(name);
  if (!text) {
    lua_pushfstring(L, "\n\tno script asset for '%s'", name.c_str());
    return 1;
  }
  // The "@" marks the name as a file name, so Lua shows it as it stands in messages.
  std::string chunk = "@" + name;
  if (luaL_loadbufferx(L, text->data(), text->size(), chunk.c_str(), "t") != LUA_OK) {
    std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load " + name;
    lua_pop(L, 1);
    throw LuaException("error loading module '" + std::string(asked, length) + "': " + message);
  }
  lua_pushstring(L, name.c_str());
  return 2;
}

}  // namespace

// Unrefs at once on the main thread while the interpreter is open. Otherwise the ref is only
// queued, since another thread must not touch the Lua state; a counted one stays in liveRefs until
// Tick.
void EnvCore::Release(int ref, bool counted) {
  if (ref == LUA_NOREF || ref == LUA_REFNIL) return;
  if (L && OnMainThread()) {
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    if (counted) liveRefs.fetch_sub(1, std::memory_order_relaxed);
    return;
  }
  std::lock_guard<std::mutex> lock(pendingLock);
  pendingUnrefs.emplace_back(ref, counted);
}


LuaEnv::LuaEnv(LuaEnvOptions options) : core_(std::make_shared<EnvCore>()) {
  core_->self = core_;
  core_->memoryLimit = options.memoryLimit;
  core_->instructionLimit = options.instructionLimit;
  // The limits are set before this, because creating the state already calls Allocate with the
  // core.
  lua_State* L = lua_newstate(Allocate, core_.get());
  if (!L) throw LuaException("cannot create a Lua state: out of memory");
  *static_cast<EnvCore**>(lua_getextraspace(L)) = core_.get();
  lua_atpanic(L, Panic);
  core_->L = L;
  // The libraries are opened inside a protected call, so running out of memory here raises
  // LuaException and does not reach Panic. The hook is set only afterwards, so this work is not
  // charged to a budget.
  lua_pushcfunction(L, [](lua_State* S) -> int {
    luaL_openlibs(S);
    lua_getglobal(S, "load");
    lua_pushcclosure(S, LoadTextOnly, 1);
    lua_setglobal(S, "load");
    return 0;
  });
  ProtectedCall(L, 0, 0);
  lua_pushcfunction(L, Traceback);  // resident at index kStackAtRest
  lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookStep);
}

LuaEnv::~LuaEnv() { Close(); }

void LuaEnv::Close() {
  // Marked closed first: finalizers that run during the close and drop references, or call back
  // into the core, see a closed environment instead of a half-freed one.
  lua_State* L = core_->L;
  if (!L) return;
  core_->L = nullptr;
  // Frees still go through Allocate, so the core has to outlive this call. Finalizers such as
  // LoaderGc run here as well.
  lua_close(L);
  std::lock_guard<std::mutex> lock(core_->pendingLock);
  // The registry is gone, so the queued refs no longer name anything.
  core_->pendingUnrefs.clear();
}

lua_State* LuaEnv::State() const { return core_->L; }

void LuaEnv::AddLoader(Loader loader) {
  lua_State* L = core_->L;
  if (!L) throw LuaException("the Lua environment has been disposed");
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "searchers");
  // searchers[1] is package.preload; ours go right after it, before the file searchers.
  lua_Integer count = luaL_len(L, -1);
  // Moves from the top down so that no entry is overwritten: with four searchers, 4 goes to 5, 3
  // to 4 and 2 to 3. Slot 2 is then free, and the loader added last is asked first.
  for (lua_Integer i = count; i >= 2; --i) {
    lua_rawgeti(L, -1, i);
    lua_rawseti(L, -2, i + 1);
  }
  void* memory = lua_newuserdatauv(L, sizeof(LoaderBox), 0);
  // The box is built before it gets its metatable, so __gc cannot meet raw memory. The closure
  // holds the box as its upvalue and keeps it alive as long as the searcher.
  new (memory) LoaderBox{std::move(loader)};
  lua_newtable(L);
  lua_pushcfunction(L, LoaderGc);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  lua_pushcclosure(L, Guarded<RunLoader>, 1);
  lua_rawseti(L, -2, 2);
  lua_pop(L, 2);
}

// Nothing is opened here; require calls open when a script first asks for the module.
void LuaEnv::AddBuiltin(const char* name, lua_CFunction open) {
  lua_State* L = core_->L;
  if (!L) throw LuaException("the Lua environment has been disposed");
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "preload");
  lua_pushcfunction(L, open);
  lua_setfield(L, -2, name);
  lua_pop(L, 2);
}

void LuaEnv::DoString(std::string_view text, std::string_view chunk) {
  lua_State* L = core_->L;
  if (!L) throw LuaException("the Lua environment has been disposed");
  if (!core_->OnMainThread()) throw LuaException("the Lua environment is used off its main thread");
  // A string_view need not end in a zero byte, and Lua wants a C string for the name.
  std::string name(chunk);
  if (luaL_loadbufferx(L, text.data(), text.size(), name.c_str(), "t") != LUA_OK) {
    std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load the chunk";
    lua_pop(L, 1);
    throw LuaException(message);
  }
  ProtectedCall(L, 0, 0);
}

void LuaEnv::PushGlobal(std::string_view path) {
  lua_State* L = core_->L;
  if (!L) throw LuaException("the Lua environment has been disposed");
  lua_pushglobaltable(L);
  std::size_t start = 0;
  while (true) {
    std::size_t dot = path.find('.', start);
    // For "A.B" the steps are "A" (start 0, dot 1) and "B" (start 2, no further dot). Each value
    // replaces its parent on the stack, so one value remains.
    std::string_view step = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      lua_pushnil(L);
      return;
    }
    lua_pushlstring(L, step.data(), step.size());
    // Raw access runs no __index metamethod, so no script code can run or fail here.
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (dot == std::string_view::npos) return;
    start = dot + 1;
  }
}

void LuaEnv::Tick() {
  lua_State* L = core_->L;
  if (!L) return;
  std::vector<std::pair<int, bool>> pending;
  {
    std::lock_guard<std::mutex> lock(core_->pendingLock);
    // Swapping keeps the lock short: threads that drop references do not wait for the unrefs.
    pending.swap(core_->pendingUnrefs);
  }
  for (auto [ref, counted] : pending) {
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    if (counted) core_->liveRefs.fetch_sub(1, std::memory_order_relaxed);
  }
}

void LuaEnv::FullGc() {
  if (core_->L) lua_gc(core_->L, LUA_GCCOLLECT);
}

std::size_t LuaEnv::MemoryInUse() const { return core_->memoryUsed; }

std::size_t LuaEnv::LiveReferences() const { return core_->liveRefs.load(std::memory_order_relaxed); }

LuaEnv::Census LuaEnv::RegistryCensus() const {
  Census census;
  lua_State* L = core_->L;
  if (!L) return census;
  lua_pushnil(L);
  // lua_next needs the previous key on the stack, so the loop pops only the value.
  while (lua_next(L, LUA_REGISTRYINDEX)) {
    // Numbers in the registry are the reference free list, not values kept.
    if (lua_type(L, -1) != LUA_TNUMBER) ++census[luaL_typename(L, -1)];
    lua_pop(L, 1);
  }
  census["references"] = long(LiveReferences());
  return census;
}

// With a baseline of 5 tables and 3 functions, and now 7 tables and no functions, the result is
// table +2 and function -3. The second loop finds the types that vanished.
LuaEnv::Census LuaEnv::CompareCensus(const Census& baseline) const {
  Census now = RegistryCensus(), change;
  for (const auto& [type, count] : now) {
    auto it = baseline.find(type);
    long before = it == baseline.end() ? 0 : it->second;
    if (count != before) change[type] = count - before;
  }
  for (const auto& [type, count] : baseline) {
    if (!now.count(type) && count != 0) change[type] = -count;
  }
  return change;
}

// CountHook reads the limit each time it fires, so a change also affects a call already running.
void LuaEnv::SetInstructionLimit(std::uint64_t limit) { core_->instructionLimit = limit; }

void LuaEnv::Dispose() {
  if (!core_->L) return;
  // Drains the queue first, so references already dropped on other threads do not block the
  // disposal.
  Tick();
  if (std::size_t held = LiveReferences(); held != 0)
    throw LuaException("the Lua environment cannot be disposed: C++ still holds " + std::to_string(held) +
                       " reference(s) into it");
  Close();
}

void PushTraceback(lua_State* L) { lua_pushcfunction(L, Traceback); }

int TracebackHandler(lua_State* L) { return Traceback(L); }

void ProtectedCall(lua_State* L, int nargs, int nresults) {
  if (!lua_checkstack(L, 2)) throw LuaException("Lua stack overflow");
  // The function's own index: with a top of 4 and 2 arguments it is 2. The handler goes in there
  // and shifts the function to 3.
  int base = lua_gettop(L) - nargs;
  lua_pushcfunction(L, Traceback);
  lua_insert(L, base);
  ProtectedCallAfterTraceback(L, nargs, nresults);
}

void ProtectedCallAfterTraceback(lua_State* L, int nargs, int nresults) {
  int handler = ProtectedCallKeepingTraceback(L, nargs, nresults);
  // Reached only on success; on failure RaiseCallError has already cut the stack below the
  // handler.
  lua_remove(L, handler);
}

void RaiseCallError(lua_State* L, int status, int restoreTop) {
  const char* text = lua_tostring(L, -1);
  // Copied before the stack is cut, because the text belongs to the Lua value.
  std::string message = text ? text : "(error without a message)";
  std::string traceback;
  // Lua does not run the handler for memory errors, so a stored traceback belongs to this failure
  // only with this status. It is cleared once read.
  if (status == LUA_ERRRUN) {
    lua_getfield(L, LUA_REGISTRYINDEX, kTracebackKey);
    if (const char* tb = lua_tostring(L, -1)) traceback = tb;
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kTracebackKey);
  }
  lua_settop(L, restoreTop);
  throw LuaException(message, std::move(traceback));
}

void PushCurrentException(lua_State* L) noexcept {
  try {
    // Rethrows the exception being handled to learn its type, so this may be called only from
    // within a catch block.
    throw;
  } catch (const std::exception& e) {
    lua_pushstring(L, e.what());
  } catch (...) {
    lua_pushliteral(L, "unknown C++ exception");
  }
}

}  // namespace Script
