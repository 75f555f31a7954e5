/*
 * Maps between world units and screen pixels by one uniform scale around the camera object's
 * position, which falls on the screen's centre.
 */
#include "engine/ui/UICamera.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace Engine::UI {

float UICamera::PixelsPerUnit() const {
  float height = static_cast<float>(runtime().screen().Height());
  // A height of 720 with size 3.6 gives 100; the fallback of 1 keeps ScreenToWorldPoint from
  // dividing by zero.
  return orthographicSize > 0 && height > 0 ? height / (2 * orthographicSize) : 1;
}

Vector3 UICamera::WorldToScreenPoint(Vector3 world) const {
  const Screen& screen = runtime().screen();
  Vector3 d = world - sceneObject().Position();
  float ppu = PixelsPerUnit();
  return {d.x * ppu + screen.Width() / 2.0f, d.y * ppu + screen.Height() / 2.0f, d.z};
}

Vector3 UICamera::ScreenToWorldPoint(Vector3 s) const {
  const Screen& screen = runtime().screen();
  float ppu = PixelsPerUnit();
  Vector3 c = sceneObject().Position();
  return {c.x + (s.x - screen.Width() / 2.0f) / ppu, c.y + (s.y - screen.Height() / 2.0f) / ppu, c.z + s.z};
}

}  // namespace Engine::UI
