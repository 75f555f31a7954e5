/*
 * Needs a touch count above zero before it reads the phase.
 */
#include "input/touch/KTouch.h"

#include "input/touch/ARUtils.h"

namespace Game {

void KTouch::OnFrame() {
  if (ARUtils::GetTouchCount() > 0 && ARUtils::GetTouchPhase() == 0 && onTouchBegan) onTouchBegan();
}

}  // namespace Game
