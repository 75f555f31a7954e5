#include "script/bindings/UiBindings.h"
namespace Script {
void BindUiWidgets(lua_State*) {}
}  // namespace Script
