/*
 * Answers from this frame's entries when the side was asked about before; otherwise fills the next
 * slot, growing the list only when no earlier slot is free.
 */
#include "battle/step/SideEnemies.h"

#include "battle/step/GameObjQuery.h"

namespace Game {

const std::vector<GameObjData*>& SideEnemies::Of(RoleType type, const GameObjList& list) {
  for (std::size_t i = 0; i < used_; ++i) {
    if (sides_[i].type == type) return sides_[i].enemies;
  }
  if (used_ == sides_.size()) sides_.push_back({type, {}});
  Side& side = sides_[used_++];
  side.type = type;
  GameObjQuery::CollectEnemies(type, list, RoleSubType::RoleSubTypeAll, side.enemies);
  return side.enemies;
}

}  // namespace Game
