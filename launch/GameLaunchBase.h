#pragma once
// The steps shared by the app's launch (GameLaunch) and the short launch of a scene that only
// needs the launch screen (InsideUpdater): the app-version and package-name files, the two
// templates (launch screen with its hot-update component, notice dialog), and the launch queries
// that find the channel id, the server platform and the login server before the hot update:
//
//   region list  GET PASSPORT_URL + "region"                       any text, for ShowHallList
//   passport     GET PASSPORT_URL + "?plat=P&ver=V&channelId=C"    {"authUrl", "isReview"}
//   channel ids  GET objectStorage.endpoint + "/channelsid/channels_id.json"
//
// The passport and region queries run in chains of 4 attempts (10 s time-out each); then, when
// the hot-update component exists, the retry dialog offers 4 more. A press of the retry button
// while a chain still runs is ignored (two chains would race for the same settings), and the hot
// update is started once however many chains end well (AssetbundleUpdater::StartCheckUpdate runs
// once). An "authUrl" without a scheme gets "http://" in front, as the servers expect.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/localization/LocalizationHooks.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace Engine::Packs {
class TemplateAsset;
}

namespace Launch {

class AssetbundleUpdater;

class GameLaunchBase : public Engine::Component {
 public:
  static constexpr const char* launchTemplatePath = "ui/prefabs/common/uilaunch.prefab";
  static constexpr const char* noticeTipTemplatePath = "ui/prefabs/common/uinoticetip.prefab";
  static constexpr const char* kLaunchLayer = "UIRoot/LuanchLayer";
  static constexpr int kAttempts = 4;

  // Addresses that are settings: the reachability probe before each passport attempt (empty: no
  // probe) and the channel-id table's object-storage endpoint (empty: the one of ServiceConfig).
  static inline std::string probeUrl;
  static inline std::string channelIdEndpoint;

  std::shared_ptr<const Engine::Packs::TemplateAsset> launchTemplate, noticeTipTemplate;
  Engine::Handle<Engine::SceneObject> splashObject;
  Engine::Handle<AssetbundleUpdater> updater;
  App::UiAsset deviceFont;
  int nGetPassportTimes = 0;
  int nGetHallListTimes = 0;

  Engine::Routine InitAppVersion();
  Engine::Routine InitPackageName();
  Engine::Routine InitLaunchTemplate();
  Engine::Routine InitNoticeTipTemplate();
  // The local battle-check service's template (the launch itself never starts this step).
  Engine::Routine InitHttpServer();
  Engine::SceneObject& InstantiateLaunchObject(const Engine::Packs::TemplateAsset& original);
  Engine::Routine InitRepairStep() { co_return; }

  // The launch queries.
  Engine::Routine InitChanelIds();
  Engine::Routine HallList();
  Engine::Routine GetHallList();
  Engine::Routine GetServerUrl();
  Engine::Routine ReGetServerUrl();
  // The retry dialog with callBack on its button; callBack must outlive the routine's first step.
  Engine::Routine EnterSingleMode(const std::function<void()>& callBack);
  void OnReGetHallList();
  void OnReGet();
  // The language table's text of a launch text (the key itself when the table is unreadable).
  static std::string Localized(std::string_view key);
  // The login address of a passport answer's "authUrl": "http://" in front unless it begins with "http".
  static std::string LoginUrlOf(std::string authUrl);
  // A region-list or passport chain is running.
  bool QueryRunning() const { return queriesRunning_ > 0; }

  // The hot-update component gets the launch's dialog, screen and hand-over (used by the
  // launch screen template step and by tests that add the component themselves).
  static void WireUpdater(AssetbundleUpdater& component, Engine::SceneObject& screen);

 protected:
  void HandOver();
  // Counts a chain for as long as the routine that holds it runs.
  class QueryGuard {
   public:
    explicit QueryGuard(GameLaunchBase& owner);
    ~QueryGuard();
    QueryGuard(const QueryGuard&) = delete;
    QueryGuard& operator=(const QueryGuard&) = delete;

   private:
    Engine::Handle<GameLaunchBase> owner_;
  };
  Engine::Routine GetHallListChain();

 private:
  Engine::Routine LoadTemplate(const char* path, std::shared_ptr<const Engine::Packs::TemplateAsset>& into);
  int queriesRunning_ = 0;
};

}  // namespace Launch
