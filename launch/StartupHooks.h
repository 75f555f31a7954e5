#pragma once
// The hooks that lower modules leave for the start-up, installed in one place:
//  - error records (the assets log and App::RecordError) go to the app's logger;
//  - the app services' asset lookups, the scripts' loader, the localization service's fonts and
//    sprites and the battle view's assets go to the asset-pack manager, and its download address
//    is the setting SERVER_RESOURCE_ADDR; the view's canvas sorting is the UI layer's Canvas;
//  - the channel hooks go to the platform layer, the network hooks to the HTTP helpers, the
//    battle's data loads to SceneManager, its random source to the runtime's generator;
//  - toasts, the resolution level and the frame rate go to the scripts' named functions once they
//    are bound (the stand-ins before); on Android the manifest values, permissions and camera go
//    to the Android side;
//  - the back key is Escape going down this frame in the runtime's input.
// Needs a current runtime. UninstallStartupHooks puts the stand-ins back (tests, tools that run
// several starts).
namespace Launch {

void InstallStartupHooks();
void UninstallStartupHooks();

}  // namespace Launch
