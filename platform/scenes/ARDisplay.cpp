/*
 * Keeps the AR display's scale and rate in step and decides frame by frame when a tap places the
 * content.
 */
#include "platform/scenes/ARDisplay.h"

#include <algorithm>
#include <cmath>

namespace Pax::AR {

void DisplayScale::SetRate(float v) {
  // NaN is replaced first, since std::clamp would let it through.
  float r = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
  rate_ = r;
  // Maps rate 0..1 onto scale 0.05..1: rate 0.5 gives 0.525, and SetScale inverts this.
  scale_ = r * 0.95f + 0.05f;
}

void DisplayScale::SetScale(float v) {
  float s = std::clamp(std::isnan(v) ? MINSCALE : v, MINSCALE, MAXSCALE);
  rate_ = (s - 0.05f) / 0.95f;
  scale_ = s;
}

void DisplayScale::Step(int x) {
  if (x > 0) SetScale(scale_ * 1.03f);
  if (x < 0) SetScale(scale_ / 1.03f);
}

// Larger displays move further, within limits: at scale 0.5, y = 2 gives 0.08; at scale 0.05 the
// factor is raised from 0.004 to 0.01.
float DisplayScale::DepthStep(int y) const { return static_cast<float>(y) * std::clamp(scale_ * 0.08f, 0.01f, 0.07f); }

bool PlacementDue(bool& isHit, float& time, bool hitNow, float frameTime, bool touching, bool touchEnded,
                  bool touchOnUI) {
  if (hitNow) isHit = true;
  // Time stands still until the first hit; later frames count even without one.
  if (!isHit) return false;
  time += frameTime;
  if (time <= 0.5f || !touching) return false;
  if (!touchEnded || touchOnUI) return false;
  isHit = false;
  return true;
}

}  // namespace Pax::AR
