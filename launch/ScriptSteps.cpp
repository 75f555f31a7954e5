/*
 * Starts the Lua host and later restarts it on a new script pack, logging standard exceptions from
 * the named functions and the font reset so that the sequence goes on.
 */
#include "launch/ScriptSteps.h"

#include "app/QVNativeCallLua.h"
#include "app/localization/LocalizationManager.h"
#include "assets/AssetBundleAsyncLoader.h"
#include "assets/AssetBundleManager.h"
#include "engine/Log.h"
#include "script/LuaHostManager.h"

namespace Launch {
namespace {

void BindNamedFunctions() {
  try {
    App::QVNativeCallLua::instance().ReloadLua();
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("ReloadLua: ") + e.what());
  }
}

}  // namespace

void StartScripts() {
  auto& host = Script::LuaHostManager::Instance();
  host.OnInit();
  host.StartHotfix(false);
  BindNamedFunctions();
  try {
    App::LocalizationManager::Instance().ResetFont();
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("the language table: ") + e.what());
  }
}

Engine::Routine RestartScripts() {
  auto& native = App::QVNativeCallLua::instance();
  if (native.isInit && native.LuaWillRestart) {
    try {
      native.LuaWillRestart();
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("LuaWillRestart: ") + e.what());
    }
  }
  // Cleared before the wait, so BoundScripts in the start-up hooks finds nothing bound while the
  // pack loads, and toasts go to the log.
  native.isInit = false;
  auto& host = Script::LuaHostManager::Instance();
  const std::string name = host.AssetbundleName();
  // A null loader skips the wait, and the restart goes ahead with what the manager holds.
  if (Game::BaseAssetBundleAsyncLoader* loader = Game::AssetBundleManager::Instance().LoadAssetBundleAsync(name)) {
    co_await *loader;
    loader->Dispose();
  }
  host.Restart();
  host.StartHotfix(true);
  BindNamedFunctions();
}

}  // namespace Launch
