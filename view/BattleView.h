#pragma once
// Attaches the battle view to a battle driver the way the scripts do: the view's handlers on the
// battle's view events, the camera's on the shake events, a view for every battle object that
// appears, one snapshot after every logic frame, and a render frame (the view's step, the camera's,
// then one engine frame) every `renderEvery` logic frames or when asked. It only reads the battle.
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/base/Event.h"
#include "battle/driver/GameManager.h"
#include "view/CameraManager.h"
#include "view/GameViewManager.h"

namespace GameView {

class BattleView {
 public:
  // camera may be null. renderEvery 0: render frames only through RenderFrame().
  BattleView(Game::GameManager& manager, GameViewManager& view, Game::CameraManager* camera, int renderEvery = 1);
  ~BattleView();  // unsubscribes everything
  BattleView(const BattleView&) = delete;
  BattleView& operator=(const BattleView&) = delete;

  void RenderFrame();
  // Called after every render frame (the watch tool draws here).
  std::function<void()> onRendered;
  int RenderedFrames() const { return rendered_; }

 private:
  void AfterLogicFrame();

  Game::GameManager& manager_;
  GameViewManager& view_;
  Game::CameraManager* camera_;
  int renderEvery_;
  int sinceRender_ = 0;
  int rendered_ = 0;
  std::vector<std::uint32_t> known_;  // ids that have a view in this battle, sorted
  struct Subscription {
    Game::EventBase* event;
    Game::HandlerId id;
  };
  std::vector<Subscription> subscriptions_;
};

}  // namespace GameView
