/*
 * Brings the game up as one coroutine that runs across frames. Creation sets the hooks and
 * platform flags, and the start then goes through StartGameLaunch into ReStartGameLaunch, which
 * awaits each stage before the next because later stages use what earlier ones set up. The
 * running_ flag keeps two runs from overlapping, and failure_ holds the reason when the script
 * pack cannot be loaded. A restart for repair stops the current routines and enters by the same
 * path.
 */
#include "launch/GameLaunch.h"

#include <chrono>

#include "app/events/Messenger.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/Logger.h"
#include "app/log/LoggerHelper.h"
#include "app/native/NativeMessagesUtils.h"
#include "app/settings/Setting.h"
#include "assets/AssetBundleAsyncLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/GameUtility.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "launch/GameLaunchMessage.h"
#include "launch/LaunchPlatform.h"
#include "launch/ScriptSteps.h"
#include "launch/StartupHooks.h"
#include "platform/sdk/ShareHelper.h"
#include "script/LuaHostManager.h"
#include "ui/screen/LFPSView.h"
#include "view/AudioController.h"

namespace Launch {
namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds, with the fraction cut off: 1.9996 s gives "1999". The steady clock keeps the
// figure right when the system time is changed during the launch.
std::string Millis(Clock::time_point since) {
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

void GameLaunch::OnCreate() {
  // The hooks first: the pack manager, the scripts' loader and the error records all go through them.
  InstallStartupHooks();
  LaunchPlatform::analyticsEnabled = false;
  LaunchPlatform::deviceStatsEnabled = false;
  LaunchPlatform::initializeOnStartup = false;
  LaunchPlatform::limitUserTracking = false;
  LaunchPlatform::performanceReporting = false;
}

void GameLaunch::OnStart() {
  LaunchPlatform::StartCrashReport(LaunchPlatform::launchAppId);
  App::Setting::IS_REVIEW_SERVER = false;
  StartGameLaunch();
}

void GameLaunch::StartGameLaunch() {
  if (running_) {
    Engine::Log::Warning("StartGameLaunch: the launch is running; a second run is refused");
    return;
  }
  StartRoutine(ReStartGameLaunch());
}

void GameLaunch::RestartForRepair() {
  StopAllRoutines();  // the run and the query chains started on this component
  // Must come before StartGameLaunch, which refuses to start while the flag is set.
  running_ = false;
  StartGameLaunch();
}

// Called as a step begins, so the last number reported is the step a run stopped in: 9 when the
// script pack fails twice. The test is needed because calling an empty std::function throws.
void GameLaunch::Step(int number, std::string_view what) {
  if (onStep) onStep(number, what);
}

Engine::Routine GameLaunch::ReStartGameLaunch() {
  if (running_) {
    Engine::Log::Warning("ReStartGameLaunch: the launch is running; a second run is refused");
    co_return;
  }
  // Made only after the refusal above, so a refused call cannot clear the flag of the run in
  // progress. Its destructor clears the flag on each way out, the early co_return included.
  RunGuard guard(*this);
  failure_.clear();
  Step(1, "launch events");
  ReceiveMessagesManager::Init();
  App::Messenger::Broadcast(GAMELAUNCHSTART);

  Step(2, "certificate policy");
  LaunchPlatform::certificatePolicyInstalled = true;

  Step(3, "repair step");
  App::Setting::ISGM = false;
  co_await InitRepairStep();

  Step(4, "services and app version");
  runtime().time().SetTargetFrameRate(60);
  App::LoggerHelper::Instance().Startup();
  Game::AudioController::Instance().Startup();
  App::NativeMessagesUtils::Instance().init();
  // This start time is reused for three stages; each is logged before it is set again, and the
  // figure includes the frames spent waiting.
  auto start = Clock::now();
  co_await InitAppVersion();

  Step(5, "package name");
  Engine::Log::Info("InitAppVersion use " + Millis(start) + "ms");
  start = Clock::now();
  co_await InitPackageName();

  Step(6, "asset-pack manager");
  Engine::Log::Info("InitPackageName use " + Millis(start) + "ms");
  App::Messenger::Broadcast(INITPACKAGENAMECOMPLETE);
  start = Clock::now();
  auto& manager = Game::AssetBundleManager::Instance();
  co_await manager.Initialize();

  Step(7, "pause");
  Engine::Log::Info("AssetBundleManager Initialize use " + Millis(start) + "ms");
  co_await Engine::WaitSeconds(0.2);

  Step(8, "script pack");
  auto& host = Script::LuaHostManager::Instance();
  const std::string luaPack = host.AssetbundleName();
  Game::BaseAssetBundleAsyncLoader* loader = manager.LoadAssetBundleAsync(luaPack);
  if (loader) co_await *loader;

  Step(9, "script pack check");
  // An exception here is logged and the launch goes on.
  try {
    App::LocalizationManager::Instance().systemFont = deviceFont;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("the language table: ") + e.what());
  }
  // Covers both failures: no loader was returned, or it finished without a pack. The loader is
  // released before the pack folder is deleted and the manager cleaned up.
  if (!loader || !loader->assetbundle) {
    if (loader) loader->Dispose();
    Engine::Log::Warning("the script pack did not load: the downloaded packs are deleted and the shipped one is loaded");
    Game::GameUtility::SafeDeleteDir(Game::AssetBundleUtility::GetPersistentDataPath());
    co_await manager.Cleanup();
    manager.AddGameCommonAssetBundle(luaPack);  // the cleanup emptied the common list
    loader = manager.LoadAssetBundleAsync(luaPack);
    if (loader) co_await *loader;
    if (!loader || !loader->assetbundle) {
      if (loader) loader->Dispose();
      failure_ = "the script pack " + luaPack + " does not load, also after the repair";
      App::Logger::LogError(App::Logger::LogType::AssetsError, true, "{0}", {failure_});
      // Leaves before StartScripts, so steps 10 to 16 do not run.
      co_return;
    }
  }

  Step(10, "scripts");
  // Never null here: a missing loader either left the routine above or was replaced by the second
  // load.
  loader->Dispose();
  StartScripts();
  co_await Engine::WaitSeconds(0.2);

  Step(11, "launch screen");
  co_await InitLaunchTemplate();

  Step(12, "splash");
  if (Engine::SceneObject* splash = runtime().Find(std::string(kLaunchLayer) + "/uisplash")) {
    // Kept in splashObject before the destroy call, while the found pointer is still valid.
    splashObject = *splash;
    runtime().Destroy(*splash);
  }
  co_await Engine::NextFrame{};

  Step(13, "notice dialog");
  co_await InitNoticeTipTemplate();

  Step(14, "SDK and channel ids");
  co_await InitSDK();

  Step(15, "region and passport");
  App::Messenger::Broadcast(INITSDKCOMPLETE);
  co_await HallList();

  Step(16, "done");
  // Removed only at the end, so a run that stops at step 9 leaves this object in place.
  if (Engine::SceneObject* repair = runtime().Find(std::string(kLaunchLayer) + "/AppRepair")) runtime().Destroy(*repair);
}

Engine::Routine GameLaunch::InitSDK() {
  runtime().screen().SetSleepTimeout(Engine::Screen::kNeverSleep);
  Pax::LFPSView::Show();
  GameChannel::ShareHelper::Instance().initShareSDK();
  co_await InitChanelIds();
}

}  // namespace Launch
