#include "script/lua/LuaEnv.h"

#include <gtest/gtest.h>

#include <thread>

#include "script/lua/LuaFunction.h"

namespace {

using Script::GetFunction;
using Script::LuaEnv;
using Script::LuaException;
using Script::LuaFunction;

TEST(LuaEnv, DoStringRaisesWithMessageAndTraceback) {
  LuaEnv env;
  env.DoString("function inner() error('boom {0}') end function outer() inner() end");
  try {
    env.DoString("outer()", "chunk");
    FAIL() << "no exception";
  } catch (const LuaException& e) {
    EXPECT_NE(std::string(e.what()).find("boom {0}"), std::string::npos);
    EXPECT_NE(e.Traceback().find("inner"), std::string::npos) << e.Traceback();
    EXPECT_NE(e.Traceback().find("outer"), std::string::npos);
  }
  EXPECT_THROW(env.DoString("this is not lua"), LuaException);
  EXPECT_EQ(lua_gettop(env.State()), 0);
}

}  // namespace
