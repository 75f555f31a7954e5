/*
 * Clears the client flag and installs the text loader for dataRoot before the role cache decodes
 * its data.
 */
#include "battle/BattleDataSetup.h"

#include "battle/FileTextLoader.h"
#include "battle/Fps.h"
#include "battle/RoleJsonDataCache.h"

namespace Game {

void LoadServerBattleData(const std::filesystem::path& dataRoot) {
  Fps::ISClient = false;
  FileTextLoader(dataRoot).Install();
  RoleJsonDataCache::instance().ServerDecodeBaseData();
}

}  // namespace Game
