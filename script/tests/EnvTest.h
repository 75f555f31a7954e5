#pragma once
// A fresh Lua environment over a test scene, for tests of the binding layer.
#include <string>

#include "engine/tests/EngineTest.h"
#include "script/lua/LuaEnv.h"
#include "script/lua/LuaStack.h"

namespace ScriptTests {

class EnvTest : public EngineTests::EngineTest {
 protected:
  // The message of the error the chunk raises, or "(no error)".
  std::string Error(const std::string& chunk) {
    try {
      env_.DoString(chunk);
    } catch (const Script::LuaException& e) {
      return e.what();
    }
    return "(no error)";
  }
  // The object under a global name, as the binding layer hands it to scripts.
  template <class T>
  void SetGlobal(const char* name, T* object) {
    Script::Stack<T*>::Push(env_.State(), object);
    lua_setglobal(env_.State(), name);
  }

  Script::LuaEnv env_;
};

}  // namespace ScriptTests
