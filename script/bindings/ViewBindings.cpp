// The battle view's manager as the scripts see it (GameView.GameViewManager): made, bound to the
// scene, and fed the battle's view events by handlers a script subscribes on the logic manager
// (Game.GameLogicManager's onAddGameViewEffect, onAddGameViewRoleEffect, onAddGameViewSound,
// onStopVoice, onRemoveGameRole).
#include "script/bindings/BattleBindings.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"
#include "view/GameViewManager.h"

namespace Script {

namespace {

using GameView::GameViewManager;

void AddGameEffect(GameViewManager& view, std::string name, std::uint32_t uniqueID, std::uint32_t roleIndex, bool flipX,
                   Game::GamePos pos, double x, double y, int layer, std::string act, bool roleEffect,
                   Game::EffectState state, int rotation, int block) {
  view.OnAddGameEffect(name, uniqueID, roleIndex, flipX, pos, float(x), float(y), layer, act, roleEffect, state, rotation,
                       block);
}

std::int64_t ViewCount(GameViewManager& view) { return static_cast<std::int64_t>(view.lsViewOjb.size()); }

}  // namespace

void BindView(lua_State* L) {
  LuaClass<GameViewManager>(L, "GameView.GameViewManager")
      .Constructor<>()
      .Method("Init", Function<&GameViewManager::Init>)
      .Method("CleanCache", Function<&GameViewManager::CleanCache>)
      .Method("Release", Function<&GameViewManager::Release>)
      .Method("OnAddRoleEffect", Function<&GameViewManager::OnAddRoleEffect>)
      .Method("OnAddGameEffect", Function<&AddGameEffect>)
      .Method("onAddGameSoundEffect", Function<&GameViewManager::onAddGameSoundEffect>)
      .Method("onStopVoice", Function<&GameViewManager::onStopVoice>)
      .Method("onRemoveGameRole", Function<&GameViewManager::onRemoveGameRole>)
      .Method("ViewCount", Function<&ViewCount>)
      .Property("bAppearAni", Getter<&GameViewManager::bAppearAni>, Setter<&GameViewManager::bAppearAni>)
      .Property("canJumpFrame", Getter<&GameViewManager::canJumpFrame>, Setter<&GameViewManager::canJumpFrame>);
}

}  // namespace Script
