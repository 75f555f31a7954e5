#pragma once
// The app's launch: one routine, ReStartGameLaunch, brings the core up in a fixed order across
// frames: the launch events, the certificate policy, the services, the app-version and
// package-name files, the asset-pack manager, the Lua host on its script pack, the launch screen
// and the notice dialog, the platform glue, the region and passport queries, and the hand-over to
// the hot update (AssetbundleUpdater), after which the scripts drive the game.
//
// A Lua pack that does not load gets one repair cycle: the downloaded packs are deleted, the pack
// manager is cleaned, the Lua pack is put on the common list again (the cleanup emptied it, and
// the scripts are read from the common cache) and loaded again. When it still does not load, the
// launch records the error and stops there: the scripts are never started without their pack.
//
// Its creation installs the start-up hooks (StartupHooks.h) before anything of the launch runs.
//
// One run at a time: a run asked for while one is running is refused (logged); the repair button
// stops the running one first (RestartForRepair). Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "launch/GameLaunchBase.h"

namespace Launch {

class GameLaunch : public GameLaunchBase {
 public:
  static constexpr const char* GAMELAUNCHSTART = "GameLaunchStart";
  static constexpr const char* INITSDKCOMPLETE = "InitSDKComplete";
  static constexpr const char* INITPACKAGENAMECOMPLETE = "InitPackageNameComplete";
  static constexpr const char* kObjectName = "GameLuach";

  void OnCreate() override;
  void OnStart() override;

  // The certificate policy: accepted exactly when the platform reports no policy error.
  static bool MyRemoteCertificateValidationCallback(int sslPolicyErrors) { return sslPolicyErrors == 0; }

  void StartGameLaunch();
  Engine::Routine ReStartGameLaunch();
  Engine::Routine InitSDK();
  // Stops the running launch and its queries, then starts a new run (the repair button's restart).
  void RestartForRepair();

  bool LaunchRunning() const { return running_; }
  // Why the last run stopped short (empty when it ran to its end or runs).
  const std::string& Failure() const { return failure_; }
  // Each step of the run as it begins: its number (1 to 16) and what it does.
  std::function<void(int step, std::string_view what)> onStep;

 private:
  class RunGuard {
   public:
    explicit RunGuard(GameLaunch& owner) : owner_(owner) { owner.running_ = true; }
    ~RunGuard() {
      if (auto* owner = owner_.Get()) owner->running_ = false;
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

   private:
    Engine::Handle<GameLaunch> owner_;
  };
  void Step(int number, std::string_view what);
  bool running_ = false;
  std::string failure_;
};

}  // namespace Launch
