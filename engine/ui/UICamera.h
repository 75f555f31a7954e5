#pragma once
// The camera of a canvas in camera mode: an orthographic camera looking along +z at the screen
// (no picture is made here). Its object's position is the world point at the screen's centre; the
// orthographic size is half the screen's height in world units.
#include "engine/Component.h"
#include "engine/ui/Geometry.h"

namespace Engine::UI {

class UICamera : public Component {
 public:
  float orthographicSize = 5;

  // x, y in pixels; z the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world point on the plane z = the camera's z + screen.z.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Screen pixels a world unit (1 without a screen).
  float PixelsPerUnit() const;
};

}  // namespace Engine::UI
