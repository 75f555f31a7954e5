/*
 * Passes a debug click on to the scripts through the shared bridge object.
 */
#include "platform/scenes/Test.h"

#include "app/QVNativeCallLua.h"

namespace Pax {

void Test::Click() {
  auto& lua = App::QVNativeCallLua::instance();
  if (lua.ShowUI) lua.ShowUI("UIARDebug", {App::ScriptObject{std::int64_t{11}}});
}

}  // namespace Pax
