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
//  - the back key is Escape going down this frame in the runtime's input;
//  - the launch templates' component types are registered for instantiation, and the widget
//    library's older pack loader gets the build configuration's isDebug, isHotFix and
//    SERVER_RES_URL (LGameConfig, read from the built-in resources at this point).
// Needs a current runtime and the built-in resources' hook in place. GameLaunch installs them when
// it is created; installing again replaces them. UninstallStartupHooks puts the stand-ins back
// (tests, tools that run several starts); the built-in resources' hook, not one of these, stays.
namespace Launch {

void InstallStartupHooks();
void UninstallStartupHooks();

}  // namespace Launch
