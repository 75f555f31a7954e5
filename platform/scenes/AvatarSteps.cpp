/*
 * Stateless functions turn one frame's readings into values for the caller to apply. The axes from
 * ShapeInput are meant to feed both Motion and GroundState, whose idle limit matches the dead
 * zone.
 */
#include "platform/scenes/AvatarSteps.h"

#include <cmath>
#include <cstdio>

namespace Pax::Avatar {

// A stick at -40 with radius 50 gives -0.8 and replaces a key axis of 0.3, sign included. A radius
// of 0 leaves the stick out.
Axes ShapeInput(float keyH, float keyV, float stickX, float stickY, float stickRadius) {
  float mx = stickRadius != 0 ? stickX / stickRadius : 0, mz = stickRadius != 0 ? stickY / stickRadius : 0;
  Axes a{keyH, keyV};
  if (std::fabs(mx) > std::fabs(a.h)) a.h = mx;
  if (std::fabs(mz) > std::fabs(a.v)) a.v = mz;
  if (std::fabs(a.h) <= 0.1f) a.h = 0;
  if (std::fabs(a.v) <= 0.1f) a.v = 0;
  return a;
}

// Both axes at 1 with speed 6 have length 1.41, so x and z become about 4.24 each. Shorter inputs
// keep their size, so a half-pushed stick moves slowly. Both factors together leave 0.3 of the
// speed.
Engine::Vector3 Motion(Axes in, float speed, bool swimming, bool airborne) {
  float x = in.h * speed, z = in.v * speed;
  float length = std::sqrt(in.h * in.h + in.v * in.v);
  if (length > 1) {
    x = speed * in.h / length;
    z = speed * in.v / length;
  }
  if (swimming) {
    x *= 0.6f;
    z *= 0.6f;
  }
  if (airborne) {
    x *= 0.5f;
    z *= 0.5f;
  }
  return {x, 0, z};
}

// The order is the priority: sitting hides a gesture, and a gesture hides the surface. On land an
// axis of 0.3 walks and 0.5 runs.
std::string_view GroundState(bool sitting, int joytype, bool surfaceHit, bool water, Axes in) {
  if (sitting) return "sitDown01Keep";
  if (joytype == 3) return "anger";
  if (joytype == 2) return "dance";
  if (joytype == 1) return "hello";
  if (!surfaceHit) return {};
  bool idle = std::fabs(in.h) <= 0.1f && std::fabs(in.v) <= 0.1f;
  if (idle) return water ? "swimStand" : "Take 001";
  bool fast = std::fabs(in.h) >= 0.5f || std::fabs(in.v) >= 0.5f;
  if (fast) return water ? "swim02" : "run";
  return water ? "swim03" : "walk";
}

// An empty list leaves `shown` as the caller set it.
int NearChair(const std::vector<Engine::Vector3>& chairs, Engine::Vector3 avatar, bool freeToSit, bool& shown) {
  for (std::size_t i = 0; i < chairs.size(); ++i) {
    Engine::Vector3 d = chairs[i] - avatar;
    float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (distance < 5 && freeToSit) {
      shown = true;
      return static_cast<int>(i);
    }
    shown = false;
  }
  return -1;
}

std::string PositionText(float x, float z) {
  auto whole = [](float value) {
    double r = std::nearbyint(static_cast<double>(value));  // the default rounding: halves to even
    if (r == 0) r = 0;                                      // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", r);
    return std::string(text);
  };
  return "当前坐标：" + whole(x) + "    " + whole(z);
}

}  // namespace Pax::Avatar
