#pragma once
// The hooks that lower modules leave for the start-up, installed in one place: the asset code's
// error records go to the app's logger, and the app services' asset lookups go to the asset-pack
// manager. UninstallStartupHooks puts the stand-ins back (tests, tools that run several starts).
namespace Launch {

void InstallStartupHooks();
void UninstallStartupHooks();

}  // namespace Launch
