// The app services' bindings, in the order their classes refer to each other.
#include "script/bindings/AppBindings.h"

#include "script/bindings/Bindings.h"

namespace Script {

void BindApp(lua_State* L) {
  BindAppSettings(L);
  BindAppFiles(L);
  BindAppLocalization(L);
  BindAppScene(L);
  BindAppUtils(L);
  BindAppEvents(L);
}

}  // namespace Script
