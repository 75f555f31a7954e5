/*
 * Searches a rectangle list in order and reports the first overlap.
 */
#include "battle/base/CollideUtil.h"

#include "battle/base/Fps.h"

namespace Game {

bool CollideUtil::IntersectsRect(std::span<const GameRect> lsRc, const GameRect& rc, GameRect& interRc) {
  // Cleared before rc is read, so interRc must not be the same object as rc.
  interRc = GameRect::zero;
  for (const GameRect& r : lsRc) {
    if (r.intersectsRect(rc)) {
      interRc = r.getIntersectsRect(rc);
      return true;
    }
  }
  return false;
}

}  // namespace Game
