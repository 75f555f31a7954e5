/*
 * Connects the lower modules' hook slots to the services that answer them, and takes those
 * connections away again. InstallStartupHooks first makes a fresh Installed, which owns the random
 * source and the view assets that hooks point into, then fills the slots group by group. The
 * script and download-address hooks look up their target at the moment of the call, so a script
 * restart or a changed setting is seen without installing again. UninstallStartupHooks clears the
 * shared random source before it destroys Installed, whose view assets withdraw their own hooks.
 */
#include "launch/StartupHooks.h"

#include <memory>
#include <string>

#include "app/AppHooks.h"
#include "app/ErrorRecord.h"
#include "app/QVNativeCallLua.h"
#include "app/log/Logger.h"
#include "app/native/PermissionManager.h"
#include "app/native/PlatformHelper.h"
#include "app/random/EngineRandomSource.h"
#include "app/settings/LGameConfig.h"
#include "app/settings/Setting.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsLog.h"
#include "assets/LLoadBundle.h"
#include "assets/SceneManager.h"
#include "battle/base/RandomSource.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/packs/Asset.h"
#include "engine/ui/Canvas.h"
#include "launch/LaunchTemplates.h"
#include "launch/PackViewAssets.h"
#include "launch/UiLocalization.h"
#include "net/http/NetAppHooks.h"
#include "platform/PlatformHooks.h"
#include "script/ApplicationEvent.h"
#include "script/LuaHostManager.h"
#include "view/GameResolutionManager.h"
#include "view/ViewAssets.h"
#include "view/utils/RenderOrder.h"

namespace Launch {

namespace {

// What the start-up installed that must live as long as its hooks.
struct Installed {
  std::unique_ptr<App::EngineRandomSource> random;
  PackViewAssets viewAssets;
};
std::unique_ptr<Installed>& installed() {
  // Function statics are destroyed in reverse order of construction, and destroying the slot runs
  // PackViewAssets::Uninstall, which still resets the view's hooks.
  GameView::ViewAssets();  // made first, so it outlives the slot when the process ends installed
  static std::unique_ptr<Installed> slot;
  return slot;
}

Game::AssetBundleManager& Packs() { return Game::AssetBundleManager::Instance(); }

// Gives nullopt both for a null asset and for one of another type, since the dynamic_cast yields
// null in either case.
std::optional<std::string> TextOf(const Engine::Packs::AssetPtr& asset) {
  if (const auto* text = dynamic_cast<const Engine::Packs::TextAsset*>(asset.get())) return text->text();
  return std::nullopt;
}

// Asked at each call, not once: RestartScripts clears isInit, and from then until the flag is set
// again callers get null and use their fallback.
App::QVNativeCallLua* BoundScripts() {
  auto& native = App::QVNativeCallLua::instance();
  return native.isInit ? &native : nullptr;
}

// Asks, waits for the Android side's answer, then tells whether the permission is granted.
Engine::Routine AskPermission(App::PermissionManager& manager, std::string permission, std::function<void(bool)> answer) {
  Engine::Routine ask = manager.CorRequstePermission(permission);  // made outside the co_await (see AssetbundleUpdater.h)
  co_await std::move(ask);
  // The result comes from a new check after the wait, not from the request itself; an empty answer
  // function is skipped.
  if (answer) answer(manager.CheckPermission(permission));
}

void InstallAndroidHooks(App::AppHooks& hooks) {
  hooks.manifestMeta = [](std::string_view key) { return App::PlatformHelper::GetAndroidMainfestMeta(key); };
  hooks.hasPermission = [](std::string_view permission) {
    return App::PermissionManager::Instance().CheckPermission(permission);
  };
  hooks.requestPermission = [](std::string_view permission, std::function<void(bool)> answer) {
    auto& manager = App::PermissionManager::Instance();
    // The text is copied into a string because the routine can outlive this call, while the
    // characters behind the string_view may not.
    manager.StartRoutine(AskPermission(manager, std::string(permission), std::move(answer)));
  };
  hooks.hasCamera = [] { return App::PermissionManager::Instance().CheckCameraEnable(); };
}

}  // namespace

void InstallStartupHooks() {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  auto& state = installed();
  // Assigning destroys an earlier Installed here, and its Uninstall resets the view hooks. That
  // must come before the new viewAssets.Install() below, or the fresh hooks would be wiped.
  state = std::make_unique<Installed>();

  // Error records.
  Game::AssetsLog::Sink = [](std::string_view message, Game::ErrorType type, bool withStack) {
    // The message is a finished text: passed as the one argument so no "{0}" in it is expanded.
    App::Logger::LogError(App::Logger::LogType(int(type)), withStack, "{0}", {std::string(message)});
  };
  App::SetErrorRecordHook([](App::ErrorType type, bool withStack, std::string_view text) {
    App::Logger::LogError(App::Logger::LogType(int(type)), withStack, "{0}", {std::string(text)});
  });

  // The asset packs.
  App::AppHooks& hooks = App::Hooks();
  hooks.loadTextAsset = [](std::string_view assetPath) {
    return TextOf(Packs().LoadAsset(assetPath, Engine::Packs::AssetType::Text));
  };
  hooks.mapAssetPath = [](std::string_view assetPath) {
    std::string pack, name;
    return Packs().MapAssetPath(assetPath, pack, name);
  };
  // Hands back the asset name, which is what getAssetCache below looks up; the pack name is
  // dropped.
  Script::LuaHostManager::assets.mapAssetPath = [](std::string_view assetPath) -> std::optional<std::string> {
    std::string pack, name;
    if (!Packs().MapAssetPath(assetPath, pack, name)) return std::nullopt;
    return name;
  };
  Script::LuaHostManager::assets.getAssetCache = [](std::string_view assetName) {
    return TextOf(Packs().GetAssetCache(assetName));
  };
  // Read at each call, so an address set after the start-up is picked up; an unset one gives an
  // empty text.
  Game::AssetBundleManager::DownloadUrlSource = [] { return App::Setting::SERVER_RESOURCE_ADDR.value_or(""); };
  InstallUiLocalization();
  state->viewAssets.Install();
  GameView::CanvasSortingOf() = [](const Engine::SceneObject& object) -> std::optional<GameView::CanvasSorting> {
    const auto* canvas = object.GetComponent<Engine::UI::Canvas>();
    if (!canvas) return std::nullopt;
    return GameView::CanvasSorting{canvas->sortingLayerName, canvas->sortingOrder};
  };
  Game::SceneManager::InstallBattleHooks();
  RegisterLaunchTemplateComponents();
  // The widget library's older pack loader reads the build configuration (read here, once, from
  // the built-in resource "config").
  const App::LGameConfig& config = App::LGameConfig::GetInstance();
  Game::WidgetPackConfig::isDebug = config.isDebug;
  Game::WidgetPackConfig::isHotFix = config.isHotFix;
  Game::WidgetPackConfig::SERVER_RES_URL = config.SERVER_RES_URL;

  // The platform layer and the network.
  GameChannel::InstallAppHooks();
  Net::InstallAppHooks();
  if (runtime.application().GetPlatform() == Engine::Platform::Android) InstallAndroidHooks(hooks);

  // The scripts' named functions, once bound.
  hooks.toast = [](std::string_view text) {
    if (App::QVNativeCallLua* scripts = BoundScripts(); scripts && scripts->Toast) {
      scripts->Toast(std::string(text));
    } else {
      Engine::Log::Info("Toast: " + std::string(text));
    }
  };
  auto& resolution = GameView::GameResolutionManager::ScriptHooks();
  resolution.ResolutionLV = [] {
    App::QVNativeCallLua* scripts = BoundScripts();
    // Level 0 stands in while the scripts are unbound or have no Resolution function; GameFps
    // below falls back to 60 in the same way.
    return scripts && scripts->Resolution ? scripts->Resolution() : 0;
  };
  resolution.GameFps = [] {
    App::QVNativeCallLua* scripts = BoundScripts();
    return scripts && scripts->GameFps ? scripts->GameFps() : 60;
  };

  // The runtime's generator and input.
  state->random = std::make_unique<App::EngineRandomSource>(runtime.random());
  Game::RandomSource::SetShared(state->random.get());
  Script::ApplicationEvent::backKeyDown = [] {
    // Exists() comes first, because this hook may be asked when there is no current runtime.
    return Engine::Runtime::Exists() && Engine::Runtime::Current().input().GetKeyDown(Engine::KeyCode::Escape);
  };
}

void UninstallStartupHooks() {
  Game::AssetsLog::Sink = nullptr;
  App::SetErrorRecordHook({});
  // The built-in resources are the app's (or a tool's), not a start-up hook: they stay.
  auto builtIn = std::move(App::Hooks().loadResource);
  App::ResetHooks();
  App::Hooks().loadResource = std::move(builtIn);
  Script::LuaHostManager::assets = {};
  Game::AssetBundleManager::DownloadUrlSource = nullptr;
  UninstallUiLocalization();
  UnregisterLaunchTemplateComponents();
  Game::WidgetPackConfig::isDebug = false;
  Game::WidgetPackConfig::isHotFix = true;
  Game::WidgetPackConfig::SERVER_RES_URL.clear();
  GameView::CanvasSortingOf() = nullptr;
  GameView::GameResolutionManager::ScriptHooks() = {};
  Game::RandomSource::SetShared(nullptr);
  Script::ApplicationEvent::backKeyDown = nullptr;
  // Comes last: it destroys the random source, which SetShared knew by a bare pointer until that
  // was nulled above, and the view assets, whose destructor takes their hooks and templates away.
  installed().reset();
}

}  // namespace Launch
