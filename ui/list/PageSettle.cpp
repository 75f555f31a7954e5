/*
 * Holds the arithmetic of the settle: UpdateInterval must run after posList changes, because
 * ScaleFor depends on the interval and factor it derives.
 */
#include "ui/list/PageSettle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"

namespace Pax {

void PageSettle::UpdateInterval() {
  // Pages are evenly spaced from 0, so the second position is the spacing: 3 pages give 0.5.
  interval = posList.size() >= 2 ? posList[1] : 1.0f;
  // Two pages on one position would make the scale divide by zero: they count one apart.
  if (!(interval > 0) || !std::isfinite(interval)) interval = 1;
  scaleLerp = static_cast<float>(std::numbers::pi / 2) / interval;
}

bool PageSettle::Target(int index) {
  if (index < 0 || index >= static_cast<int>(posList.size())) {
    Engine::Log::Warning("页码不存在");
    return false;
  }
  targethorizontal = posList[static_cast<std::size_t>(index)];
  return true;
}

int PageSettle::GetIndex(float current) const {
  if (posList.empty()) return -1;
  // Projects the drag onwards by its own length times sensitivity: from 0.2 to 0.3 with
  // sensitivity 2 gives 0.5.
  float p = std::clamp(current + (current - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
  int best = 0;
  for (int i = 1; i < static_cast<int>(posList.size()); ++i) {
    if (std::fabs(posList[static_cast<std::size_t>(i)] - p) < std::fabs(posList[static_cast<std::size_t>(best)] - p)) {
      best = i;
    }
  }
  return best;
}

float PageSettle::Settle(float current, float dt) {
  startTime += dt;
  float t = startTime * smooting;
  // The finiteness test also ends the glide when t is NaN, which the comparison alone would let
  // through.
  if (t >= 1 || !std::isfinite(t)) {
    t = 1;
    stopMove = true;
  }
  return current + (targethorizontal - current) * t;
}

float PageSettle::ScaleFor(float page, float current) const {
  float d = page - current;
  if (std::fabs(d) > interval) d = d > 0 ? interval : -interval;
  // Cosine is 1 at the view and about 0 one interval away; with pageScale 0.8, half an interval
  // gives about 0.94.
  float f = std::cos(scaleLerp * d);
  return pageScale + f * (1 - pageScale);
}

}  // namespace Pax
