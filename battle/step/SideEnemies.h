#pragma once
// The enemies of each side for the passes of one logic frame: every object of another side, in
// list order (what GameObjQuery::CollectEnemies gives). Objects are spawned and removed only after
// the passes and keep their side from their start, so within a frame the answer for a side never
// changes: it is worked out once, at the first question about that side, instead of once per
// object and pass, which keeps the passes linear in the objects in flight.
#include "battle/base/BattleEnums.h"
#include "battle/step/GameObjData.h"

#include <cstddef>
#include <vector>

namespace Game {

class SideEnemies {
 public:
  // Forgets the answers of the last frame (their storage is kept).
  void NewFrame() { used_ = 0; }
  // The enemies of side `type` in `list`, valid until the next NewFrame; the list must stay as it
  // is in between.
  const std::vector<GameObjData*>& Of(RoleType type, const GameObjList& list);

 private:
  struct Side {
    RoleType type;
    std::vector<GameObjData*> enemies;
  };
  std::vector<Side> sides_;  // the first used_ hold this pass's answers
  std::size_t used_ = 0;
};

}  // namespace Game
