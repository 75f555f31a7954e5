#pragma once
// The host's environment, with the sample scripts, over the test scene of Base: for tests that run
// Lua chunks against the bindings as the game's scripts would.
#include <filesystem>
#include <string>

#include "app/QVNativeCallLua.h"
#include "script/FolderAssetCache.h"
#include "script/LuaHostManager.h"
#include "script/lua/LuaFunction.h"

namespace ScriptTests {

template <class Base>
class HostFixture : public Base {
 protected:
  // start false: the test installs what it needs first, then calls Start.
  explicit HostFixture(bool start = true) : cache_(std::filesystem::path(FIGHTCORE_SOURCE_DIR) / "data/sample") {
    cache_.LoadAll("Lua/");
    Script::LuaHostManager::assets = cache_.Lookups();
    App::QVNativeCallLua::Depose();
    if (start) Start();
  }
  ~HostFixture() override {
    App::QVNativeCallLua::Depose();  // nothing of the core may hold the scripts' functions when the environment goes
    Script::LuaHostManager::assets = {};
  }
  void Start() { Script::LuaHostManager::Instance().OnInit(); }

  Script::LuaEnv& Env() { return *Script::LuaHostManager::Instance().GetLuaEnv(); }
  void Run(const std::string& chunk) { Env().DoString(chunk, "test"); }
  template <class T>
  void SetGlobal(const char* name, T* object) {
    lua_State* L = Env().State();
    Script::Stack<T*>::Push(L, object);
    lua_setglobal(L, name);
  }
  // The script's tostring of an expression.
  std::string Text(const std::string& expression) {
    Run("function TestValue() return tostring(" + expression + ") end");
    return Script::GetFunction<std::string()>(Env(), "TestValue")();
  }

  Script::FolderAssetCache cache_;
};

}  // namespace ScriptTests
