#include "battle/data/DataSet.h"

namespace Game {

DataSetSummary DecodeDataSet(RoleJsonDataCache& cache) {
  cache.ClientDecodeBaseData();
  DataSetSummary s;
  for (const auto& [key, hero] : cache.dicHeroData) {
    // Throw rows are keyed by their own throw id, hero rows by their member name.
    if (key == hero.throwid) {
      ++s.thrownObjects;
    } else {
      ++s.heroes;
    }
    cache.loadEffectSoundData(hero, nullptr);
    cache.loadJsonData(hero, nullptr);
  }
  s.roles = cache.dicRoleJsonData.size();
  for (const auto& [id, role] : cache.dicRoleJsonData) {
    s.acts += role->dicAni.size();
    s.frameRecords += role->FrameRecordCount();
    for (const auto& [name, ani] : role->dicAni) s.frames += std::size_t(ani.frameCount > 0 ? ani.frameCount : 0);
  }
  for (const auto& [role, table] : cache.dicHitData) {
    for (const auto& [name, row] : *table) {
      if (name == row.hit) ++s.hitRows;  // aliases ("a1" for "a1_0") are not rows
    }
  }
  return s;
}

}  // namespace Game
