#pragma once
// A camera as data: orthographic size or field of view, the clip planes and the screen it draws
// to. It looks along its object's forward direction (+z turned by its rotation); world-to-screen
// and back are the usual pinhole and orthographic mappings. Nothing is rendered.
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Engine {

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = default;

  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height, in world units
  float fieldOfView = 60;      // vertical, in degrees
  float nearClipPlane = 0.3f, farClipPlane = 1000;
  float depth = 0;
  int cullingMask = -1;  // the layers it draws, one bit a layer

  // Pixels of the screen it draws to: the runtime's screen unless set (0: the screen's).
  int pixelWidth() const;
  int pixelHeight() const;
  void SetPixelSize(int width, int height) { width_ = width, height_ = height; }
  float aspect() const;

  // Screen points: x, y in pixels from the bottom left, z the distance along the view.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

 private:
  int width_ = 0, height_ = 0;
};

}  // namespace Engine
