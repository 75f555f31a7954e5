/*
 * Installs the file loader before decoding the base tables, so that their texts come from the
 * given root.
 */
#include "battle/data/BattleDataSetup.h"

#include "battle/data/FileTextLoader.h"
#include "battle/base/Fps.h"
#include "battle/data/RoleJsonDataCache.h"

namespace Game {

void LoadServerBattleData(const std::filesystem::path& dataRoot) {
  Fps::ISClient = false;
  FileTextLoader(dataRoot).Install();
  RoleJsonDataCache::instance().ServerDecodeBaseData();
}

}  // namespace Game
