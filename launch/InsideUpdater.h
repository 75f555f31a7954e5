#pragma once
// The short launch of a scene that only needs the launch screen, the notice dialog and the server
// queries: no script pack, no launch events.
#include "launch/GameLaunchBase.h"

namespace Launch {

class InsideUpdater : public GameLaunchBase {
 public:
  void OnStart() override { StartRoutine(Run()); }

 private:
  Engine::Routine Run() {
    co_await InitLaunchTemplate();
    co_await Engine::NextFrame{};
    co_await InitNoticeTipTemplate();
    co_await HallList();
  }
};

}  // namespace Launch
