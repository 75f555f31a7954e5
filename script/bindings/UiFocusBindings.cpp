#include "script/bindings/UiBindings.h"
namespace Script {
void BindUiFocus(lua_State*) {}
}  // namespace Script
