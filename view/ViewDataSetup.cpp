/*
 * Loads the server battle data first, then walks the heroes in the role cache to add each one's
 * effect sounds.
 */
#include "view/ViewDataSetup.h"

#include "battle/data/BattleDataSetup.h"
#include "battle/data/RoleJsonDataCache.h"

namespace GameView {

void LoadViewBattleData(const std::filesystem::path& dataRoot) {
  Game::LoadServerBattleData(dataRoot);
  Game::RoleJsonDataCache& cache = Game::RoleJsonDataCache::instance();
  for (const auto& entry : cache.dicHeroData) cache.loadEffectSoundData(entry.second, nullptr);
}

}  // namespace GameView
