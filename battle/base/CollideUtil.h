#pragma once
// The ground line of a frame and the first rectangle of a list that meets another.
#include "battle/base/Fps.h"
#include "battle/base/GameRect.h"

#include <span>

namespace Game {

class CollideUtil {
 public:
  // 0 for an unset ground offset (Fps::DFT_INT_VALUE1), else minus the offset.
  static int Ground(int ground) { return ground == Fps::DFT_INT_VALUE1 ? 0 : -ground; }
  // The first rectangle of lsRc (in order) that intersects rc, touching edges included: interRc
  // becomes their intersection and the result is true. Otherwise interRc is the zero rectangle.
  static bool IntersectsRect(std::span<const GameRect> lsRc, const GameRect& rc, GameRect& interRc);
};

}  // namespace Game
