#pragma once
// The walking scene's debug hooks: Test.Click opens the scripts' AR debug window; TestMemory and
// LuaTest do nothing.
#include "engine/Component.h"

namespace Pax {

class Test : public Engine::Component {
 public:
  // The scripts' "ShowUI" with "UIARDebug" and the argument 11; nothing before the scripts are bound.
  void Click();
};

class TestMemory : public Engine::Component {};
class LuaTest : public Engine::Component {};

}  // namespace Pax
