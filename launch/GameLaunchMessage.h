#pragma once
// The launch's listeners on the event bus: "GameLaunchStart" starts the crash-reporting service
// with the second app id, "InitSDKComplete" installs the battle's data and log hooks, and
// "InitPackageNameComplete" does nothing. ReceiveMessagesManager::Init installs them; installing
// again (a repaired launch) replaces them rather than adding a second set.
#include "app/events/Callback.h"
#include "battle/base/Singleton.h"

namespace Launch {

class GameLaunchMessage : public Game::Singleton<GameLaunchMessage> {
 public:
  void Init();
  static void GameLaunchStart();
  static void InitSDKComplete();
  static void InitPackageNameComplete() {}

 private:
  App::Callback<> start_{&GameLaunchMessage::GameLaunchStart};
  App::Callback<> sdk_{&GameLaunchMessage::InitSDKComplete};
  App::Callback<> packageName_{&GameLaunchMessage::InitPackageNameComplete};
};

struct ReceiveMessagesManager {
  static void Init() { GameLaunchMessage::instance().Init(); }
};

}  // namespace Launch
