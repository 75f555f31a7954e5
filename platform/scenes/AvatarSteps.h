#pragma once
// The pure steps of the avatar walking scene's mover: input shaping, motion, the animation state on
// the ground, the chair walk and the position line. The scene's physics (character controller,
// raycasts, navigation mesh) are not here: these steps take what those would answer as arguments.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector3.h"

namespace Pax::Avatar {

// The axes after the touch stick (stick / radius replaces an axis when its magnitude is larger)
// and the dead zone (magnitudes of 0.1 or less become 0).
struct Axes {
  float h = 0, v = 0;
};
Axes ShapeInput(float keyH, float keyV, float stickX, float stickY, float stickRadius);

// Horizontal motion for the axes at `speed`: no faster along a diagonal than straight; 0.6 in
// water, then half in the air.
Engine::Vector3 Motion(Axes in, float speed, bool swimming, bool airborne);

// The state on the ground: sitting, a gesture (1 "hello", 2 "dance", 3 "anger"), or by the surface
// under the avatar. `surfaceHit` is false when the downward ray found nothing near enough; then
// the state does not change (empty answer).
std::string_view GroundState(bool sitting, int joytype, bool surfaceHit, bool water, Axes in);

// The chair walk: the index of the first chair nearer than 5 units (while free to sit), or -1;
// `shown` ends as the sit button's visibility (every chair before the near one hides it).
int NearChair(const std::vector<Engine::Vector3>& chairs, Engine::Vector3 avatar, bool freeToSit, bool& shown);

// "当前坐标：" x "    " z, each rounded to a whole number, halves to the even neighbour.
std::string PositionText(float x, float z);

}  // namespace Pax::Avatar
