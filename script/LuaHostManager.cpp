/*
 * Init installs the static hooks and builds the environment. OnInit then runs the common main
 * script and binds the updater, and InitLua runs the game main and opens the named script
 * functions to callers. Script errors are logged on the way, so a failed step does not stop the
 * later ones. An environment refuses to go while C++ holds its functions, so teardown releases
 * those first, and OnFrame keeps retrying the environments that refused.
 */
#include "script/LuaHostManager.h"

#include <algorithm>

#include "app/QVNativeCallLua.h"
#include "assets/AssetBundleUtility.h"
#include "input/InputHooks.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "script/LuaUpdater.h"
#include "script/NativeCallBinder.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaGuard.h"
#include "script/modules/Pb.h"
#include "script/modules/RapidJson.h"

namespace Script {

namespace {

constexpr const char* kErrorPrefix = "LuaEnv exception : ";

void LogException(const std::exception& e) {
  // Only a LuaException carries a traceback; for other exceptions that part of the message stays
  // empty.
  const auto* lua = dynamic_cast<const LuaException*>(&e);
  Engine::Log::Error(std::string(kErrorPrefix) + e.what() + "\n " + (lua ? lua->Traceback() : std::string()));
}

}  // namespace

void LuaHostManager::Init() {
  // The pack that the naming rule gives for the package path "Lua" turned into its asset path.
  assetbundleName_ = Game::AssetBundleUtility::AssetBundlePathToAssetBundleName(
                         Game::AssetBundleUtility::PackagePathToAssetsPath(luaAssetbundleAssetName))
                         .value_or("");
  // The named-function table's synchronous asset load: the pack manager's LoadAsset, or for a
  // folder of scripts the text asset its two lookups give.
  App::QVNativeCallLua::SetAssetLookup([](std::string_view path) -> Engine::Packs::AssetPtr {
    // A set loadAsset decides alone: when it finds nothing, the two lookups below are not tried.
    if (assets.loadAsset) return assets.loadAsset(path);
    std::optional<std::string> name = assets.mapAssetPath ? assets.mapAssetPath(path) : std::nullopt;
    std::optional<std::string> bytes = name && assets.getAssetCache ? assets.getAssetCache(*name) : std::nullopt;
    if (!bytes) return nullptr;
    return std::make_shared<Engine::Packs::TextAsset>(*name, std::move(*bytes));
  });
  // The input producers post their events through the scripts' PostEvent once it is bound.
  Game::InputHooks::PostEvent = [](const std::string& name, const std::string& content) {
    auto& native = App::QVNativeCallLua::instance();
    // Events that arrive before the scripts are ready are dropped, not queued.
    if (native.isInit && native.PostEvent) native.PostEvent(name, content);
  };
  InitLuaEnv();
}

void LuaHostManager::InitLuaEnv() {
  LuaEnvOptions options;
  options.instructionLimit = instructionLimit;
  luaEnv = std::make_unique<LuaEnv>(options);
  // The new environment has not loaded GameMain yet, so scene loads and quit must not call into
  // it.
  hasGameStart_ = false;
  luaEnv->AddLoader(&LuaHostManager::CustomLoader);
  luaEnv->AddBuiltin("rapidjson", Guarded<OpenRapidJson>);
  luaEnv->AddBuiltin("pb", Guarded<OpenPb>);
  BindCore(*luaEnv);
  // The binder asks for the environment each time it runs, so after Restart it binds to the new
  // one.
  InstallNativeCallBinder([] { return LuaHostManager::Instance().GetLuaEnv(); });
}

std::optional<std::string> LuaHostManager::CustomLoader(std::string& name) {
  // The name is rewritten before the lookups, so the caller sees it changed even when nothing is
  // returned.
  std::replace(name.begin(), name.end(), '.', '/');
  name += ".lua";
  std::string assetPath = std::string(luaAssetbundleAssetName) + "/" + name + ".bytes";
  std::optional<std::string> mapped = assets.mapAssetPath ? assets.mapAssetPath(assetPath) : std::nullopt;
  if (!mapped) {
    Engine::Log::Error("MapAssetPath failed : " + assetPath);
    return std::nullopt;
  }
  // A path can be mapped while its content is not loaded yet, which is why this failure has its
  // own message.
  std::optional<std::string> bytes = assets.getAssetCache ? assets.getAssetCache(*mapped) : std::nullopt;
  if (!bytes) {
    Engine::Log::Error("Load lua script failed : " + assetPath + ", You should preload lua assetbundle first!!!");
    return std::nullopt;
  }
  return bytes;
}

void LuaHostManager::OnInit() {
  if (luaEnv) {
    LoadScript(commonMainScriptName);
    // Restart comes through here again on the same object, so an existing updater is reused; a
    // second one would run the script updates twice per frame.
    LuaUpdater* updater = sceneObject().GetComponent<LuaUpdater>();
    if (!updater) updater = &sceneObject().AddComponent<LuaUpdater>();
    luaUpdater = *updater;
    // A failed binding is logged here so that InitLua below still runs.
    try {
      updater->OnInit(*luaEnv);
    } catch (const std::exception& e) {
      LogException(e);
    }
  }
  Instance().InitLua();
}

void LuaHostManager::InitLua() {
  if (!luaEnv) return;
  LoadScript(gameMainScriptName);
  SafeDoString("GameMain.InitLua()");
  hasGameStart_ = true;
  // Set last, after the scripts have had their chance to load: from here on ApplicationEvent and
  // the input hook may call them. It is set even when the scripts above failed, since SafeDoString
  // swallows their errors.
  App::QVNativeCallLua::instance().isInit = true;
}

void LuaHostManager::LoadScript(std::string_view name) { SafeDoString("require('" + std::string(name) + "')"); }

void LuaHostManager::ReloadScript(std::string_view name) {
  // require returns the value kept in package.loaded without running the file again, so the entry
  // is cleared first.
  SafeDoString("package.loaded['" + std::string(name) + "'] = nil");
  LoadScript(name);
}

void LuaHostManager::SafeDoString(std::string_view text) {
  if (!luaEnv || luaEnv->Disposed()) return;
  try {
    luaEnv->DoString(text, kChunkName);
  } catch (const std::exception& e) {
    LogException(e);
  }
}

void LuaHostManager::StartHotfix(bool restart) {
  if (!luaEnv) return;
  // Without restart, a module that is already loaded is not read again; only Start is called anew.
  if (restart) ReloadScript(hotfixMainScriptName);
  else LoadScript(hotfixMainScriptName);
  SafeDoString("HotfixMain.Start()");
}

void LuaHostManager::StopHotfix() { SafeDoString("HotfixMain.Stop()"); }

void LuaHostManager::StartGame() {
  if (!luaEnv) return;
  LoadScript(gameMainScriptName);
  SafeDoString("GameMain.EnterGame()");
  hasGameStart_ = true;
}

void LuaHostManager::StartSingleMode() {
  if (!luaEnv) return;
  LoadScript(gameMainScriptName);
  SafeDoString("GameMain.EnterSingleMode()");
  hasGameStart_ = true;
}

// The order matters: the named functions are let go first because they would keep the old
// environment from closing, and HotfixMain.Stop needs that environment still alive.
void LuaHostManager::Restart() {
  App::QVNativeCallLua::instance().ReleaseDelegate();
  StopHotfix();
  Dispose();
  // Dispose clears the pointer only on success, so a pointer still set here means that the
  // environment refused.
  if (luaEnv) {
    // The old environment could not go (something still holds its functions): it stays alive and
    // a fresh one takes its place; the old one is closed when the host ends.
    Engine::Log::Warning("LuaHostManager: the old Lua environment is kept while C++ holds its functions");
    retired_.push_back(std::move(luaEnv));
  }
  InitLuaEnv();
  OnInit();
}

void LuaHostManager::Dispose() {
  // The updater's three functions belong to the environment and must be released before it is
  // disposed.
  if (LuaUpdater* updater = luaUpdater.Get()) updater->OnDispose();
  if (!luaEnv) return;
  try {
    luaEnv->Dispose();
    // Not reached when Dispose throws, so the environment stays owned and Restart can retire it.
    luaEnv.reset();
  } catch (const std::exception& e) {
    LogException(e);
  }
}

void LuaHostManager::OnEnable() {
  sceneLoaded_ = runtime().SceneLoaded().Subscribe([this](const Engine::Scene&, Engine::LoadMode) {
    if (luaEnv && hasGameStart_) SafeDoString("GameMain.OnLevelWasLoaded()");
  });
}

void LuaHostManager::OnDisable() { sceneLoaded_ = {}; }

void LuaHostManager::OnFrame() {
  if (!luaEnv || luaEnv->Disposed()) return;
  luaEnv->Tick();
  for (auto it = retired_.begin(); it != retired_.end();) {
    try {
      (*it)->Dispose();
      it = retired_.erase(it);
    } catch (const LuaException&) {
      // Still held by some function: it stays in the list and is tried again on the next frame.
      ++it;
    }
  }
  std::int64_t frame = runtime().time().FrameCount();
  if (frame % 3600 == 0) luaEnv->FullGc();
}

void LuaHostManager::OnQuit() {
  if (luaEnv && hasGameStart_) SafeDoString("GameMain.OnApplicationQuit()");
}

}  // namespace Script
