/*
 * Maps points between the world and the pixels of a camera's screen. Both directions go through
 * the camera's local space, where z is the distance along the view, and scale x and y by half the
 * view's size at that distance. ScreenToWorldPoint takes the steps of WorldToScreenPoint
 * backwards.
 */
#include "engine/present/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace Engine {

int Camera::pixelWidth() const { return width_ > 0 ? width_ : runtime().screen().Width(); }
int Camera::pixelHeight() const { return height_ > 0 ? height_ : runtime().screen().Height(); }
float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

namespace {
float HalfHeightAt(const Camera& c, float distance) {
  if (c.orthographic) return c.orthographicSize;
  return distance * std::tan(c.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
}
}  // namespace

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const SceneObject& o = sceneObject();
  const Vector3 local = o.Rotation().Inverse() * (world - o.Position());
  const float halfH = HalfHeightAt(*this, local.z);
  const float halfW = halfH * aspect();
  // A perspective view has no size at distance 0; returning pixel 0, 0 avoids dividing by it.
  if (halfH == 0 || halfW == 0) return {0, 0, local.z};
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  // With a half width of 10 and 200 pixels, local x 5 gives (0.25 + 0.5) * 200 = 150.
  return {(local.x / halfW * 0.5f + 0.5f) * w, (local.y / halfH * 0.5f + 0.5f) * h, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const SceneObject& o = sceneObject();
  const float halfH = HalfHeightAt(*this, screen.z);
  const float halfW = halfH * aspect();
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  const float nx = w > 0 ? screen.x / w * 2 - 1 : 0, ny = h > 0 ? screen.y / h * 2 - 1 : 0;
  const Vector3 local{nx * halfW, ny * halfH, screen.z};
  return o.Position() + o.Rotation() * local;
}

}  // namespace Engine
