/*
 * Connects three launch events to their handlers on the event bus.
 */
#include "launch/GameLaunchMessage.h"

#include "app/events/Messenger.h"
#include "assets/SceneManager.h"
#include "launch/GameLaunch.h"
#include "launch/LaunchPlatform.h"

namespace Launch {

void GameLaunchMessage::Init() {
  // The callbacks passed in are stored members, so RemoveListener gets the same object that an
  // earlier Init added.
  const auto add = [](const char* name, const App::Callback<>& handler) {
    if (App::Messenger::Has(name)) App::Messenger::RemoveListener(name, handler);
    App::Messenger::AddListener(name, handler);
  };
  add(GameLaunch::GAMELAUNCHSTART, start_);
  add(GameLaunch::INITSDKCOMPLETE, sdk_);
  add(GameLaunch::INITPACKAGENAMECOMPLETE, packageName_);
}

void GameLaunchMessage::GameLaunchStart() {
  // Set before the start, so the service starts with debugging off.
  LaunchPlatform::crashReportDebug = false;
  LaunchPlatform::StartCrashReport(LaunchPlatform::messageAppId);
}

void GameLaunchMessage::InitSDKComplete() { Game::SceneManager::InstallBattleHooks(); }

}  // namespace Launch
