/*
 * Turns battle events into view and camera calls, and paces rendering by the logic frames. Most
 * handlers only forward their arguments; the one on framelogicEx queues views for new objects,
 * takes the snapshot and may render at once. The handlers capture this, so the object must be
 * destroyed before the managers and events it refers to.
 */
#include "view/BattleView.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace GameView {

BattleView::BattleView(Game::GameManager& manager, GameViewManager& view, Game::CameraManager* camera, int renderEvery)
    : manager_(manager), view_(view), camera_(camera), renderEvery_(renderEvery) {
  Game::GameLogicManager& logic = *manager.LogicManager;
  // Stores the event by its base type next to the handler id, so the destructor can unsubscribe
  // handlers of different signatures in one loop.
  auto keep = [this](Game::EventBase& event, Game::HandlerId id) { subscriptions_.push_back({&event, id}); };
  keep(logic.onAddGameViewEffect,
       logic.onAddGameViewEffect.Add([this](const std::string& name, std::uint32_t id, std::uint32_t clock, bool flip,
                                            Game::GamePos pos, float x, float y, int layer, const std::string& act,
                                            bool roleEff, Game::EffectState state, int rotation, int block) {
         view_.OnAddGameEffect(name, id, clock, flip, pos, x, y, layer, act, roleEff, state, rotation, block);
       }));
  keep(logic.onAddGameViewRoleEffect,
       logic.onAddGameViewRoleEffect.Add([this](std::uint32_t id, const std::string& hero, const std::string& act, int index,
                                                std::uint32_t objFrames, std::uint32_t frame, bool flip, Game::GamePos pos,
                                                const std::string& act2, int layer) {
         view_.OnAddRoleEffect(id, hero, act, index, objFrames, frame, flip, pos, act2, layer);
       }));
  keep(logic.onAddGameViewSound,
       logic.onAddGameViewSound.Add([this](std::uint32_t id, const std::string& hero, const std::string& act, int index) {
         view_.onAddGameSoundEffect(id, hero, act, index);
       }));
  keep(logic.onStopVoice, logic.onStopVoice.Add([this](std::uint32_t id) { view_.onStopVoice(id); }));
  keep(logic.onRemoveGameRole, logic.onRemoveGameRole.Add([this](std::uint32_t id) { view_.onRemoveGameRole(id); }));
  // Without a camera the shake events get no handler, so the lambdas below can use camera_
  // unchecked.
  if (camera_) {
    keep(logic.onAddShake, logic.onAddShake.Add([this](std::string_view name) { camera_->onAddShake(name); }));
    keep(logic.onUpdateShake, logic.onUpdateShake.Add([this] { camera_->onUpdateShake(); }));
  }
  keep(manager.framelogicEx, manager.framelogicEx.Add([this] { AfterLogicFrame(); }));
}

BattleView::~BattleView() {
  for (const Subscription& s : subscriptions_) s.event->Remove(s.id);
}

void BattleView::AfterLogicFrame() {
  const Game::GameData& data = *manager_.gameData;
  // Ids that a new battle reuses would otherwise count as known and get no view.
  if (manager_.curFrameCount == 2) known_.clear();  // the first logic frame of a battle
  for (const auto& object : data.lsGameObj) {
    const std::uint32_t id = object->gameObjPropery.uniqueID;
    // The insert at the lower bound keeps known_ sorted, which the binary search relies on.
    auto at = std::lower_bound(known_.begin(), known_.end(), id);
    if (at != known_.end() && *at == id) continue;
    known_.insert(at, id);
    view_.onAddGameRole(*object);
  }
  // With renderEvery 3, three snapshots are taken before the third call renders.
  view_.RecordRoleView(data.lsGameObj, view_.lsRealRoleViewPro, true, manager_.curFrameCount);
  if (renderEvery_ > 0 && ++sinceRender_ >= renderEvery_) {
    sinceRender_ = 0;
    RenderFrame();
  }
}

void BattleView::RenderFrame() {
  const Game::GameData& data = *manager_.gameData;
  // The view steps first because the camera reads the viewPos values of the role views.
  view_.Update(data, manager_.curFrameCount);
  if (camera_) camera_->Update(view_, data, manager_.curFrameCount);
  if (Engine::Runtime::Exists()) Engine::Runtime::Current().Tick();
  ++rendered_;
  if (onRendered) onRendered();
}

}  // namespace GameView
