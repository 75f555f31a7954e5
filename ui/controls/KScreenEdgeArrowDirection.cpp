/*
 * Projects the target to a screen point in OnFrame and lets Place, which touches no scene object,
 * decide whether an arrow is needed and at which edge point and angle. OnFrame then hides the
 * arrow, or turns it and converts that point back to a world position. With the target, the arrow
 * or the camera unset, OnFrame changes nothing.
 */
#include "ui/controls/KScreenEdgeArrowDirection.h"

#include <algorithm>
#include <cmath>

#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace Pax {

using Engine::SceneObject;

void KScreenEdgeArrowDirection::OnStart() {
  if (SceneObject* o = runtime().Find("UIRoot/UICamera")) {
    if (auto* cam = o->GetComponent<Engine::UI::UICamera>()) {
      camera = *cam;
      uiCamera = *cam;
    }
  }
}

void KScreenEdgeArrowDirection::OnDisable() {
  if (SceneObject* arrow = directionTargetArrow.Get()) arrow->SetActive(false);
}

bool KScreenEdgeArrowDirection::Place(float sx, float sy, float sz, float W, float H, float h, float& x, float& y,
                                      float& angle) {
  bool behind = sz < 0;
  if (behind) {
    sx = W - sx;
    sy = H - sy;
  }
  bool inside = sx >= 0 && sy >= 0 && sx <= W && sy <= H;
  if (inside && !behind) return false;
  if (inside) {
    // Behind the camera yet inside the screen once mirrored: pushed out from the centre to the
    // edge it points through (straight down when it is the centre itself).
    float dx = sx - W / 2, dy = sy - H / 2;
    if (dx == 0 && dy == 0) dy = -1;
    float kx = dx != 0 ? (W / 2) / std::fabs(dx) : INFINITY;
    float ky = dy != 0 ? (H / 2) / std::fabs(dy) : INFINITY;
    // The smaller factor reaches its edge first. Point (700, 360) behind a 1280 x 720 view mirrors
    // to (580, 360), so dx is -60, kx about 10.67 and ky infinite, which leads to the left edge.
    float k = std::min(kx, ky);
    sx = W / 2 + dx * k;
    sy = H / 2 + dy * k;
    // Set to the exact border value: the angle choice below compares with ==, which a rounding
    // error in the product would defeat.
    if (kx <= ky) sx = dx > 0 ? W : 0;
    if (ky <= kx) sy = dy > 0 ? H : 0;
  }
  x = std::clamp(sx, 0.0f, W);
  y = std::clamp(sy, 0.0f, H);
  if (x == W && y == H) {
    angle = 45;
  } else if (x == W && y == 0) {
    angle = -45;
  } else if (x == 0 && y == 0) {
    angle = -135;
  } else if (x == 0 && y == H) {
    angle = 135;
  } else {
    if (x == W) {
      angle = 0;
    } else if (y == H) {
      angle = 90;
    } else if (x == 0) {
      angle = 180;
    } else {
      // What remains is y == 0, since a point that gets this far lies on a border.
      angle = -90;
    }
    // Along the edge, inset by h; a screen less than 2h across keeps the arrow at its middle.
    auto inset = [h](float v, float size) { return size >= 2 * h ? std::clamp(v, h, size - h) : size / 2; };
    if (x == 0 || x == W) {
      // On a screen 720 high with h 20, y 715 becomes 700.
      y = inset(y, H);
    } else {
      x = inset(x, W);
    }
  }
  return true;
}

void KScreenEdgeArrowDirection::OnFrame() {
  Engine::UI::UICamera* cam = camera.Get();
  SceneObject* target = directionTarget.Get();
  SceneObject* arrow = directionTargetArrow.Get();
  if (!cam || !target || !arrow) return;
  Engine::Vector3 s = cam->WorldToScreenPoint(target->Position());
  float W = static_cast<float>(runtime().screen().Width()), H = static_cast<float>(runtime().screen().Height());
  float h = Engine::UI::RectOf(*arrow).Size().y / 2;
  float x = 0, y = 0, angle = 0;
  if (!Place(s.x, s.y, s.z, W, H, h, x, y, angle)) {
    arrow->SetActive(false);
    return;
  }
  arrow->SetActive(true);
  arrow->SetRotation(Engine::Quaternion::Euler(0, 0, angle));
  Engine::UI::UICamera* ui = uiCamera.Get();
  if (!ui) ui = cam;
  // The target's depth goes into the conversion; the local z is then flattened to 0, the plane of
  // the arrow's parent.
  arrow->SetPosition(ui->ScreenToWorldPoint({x, y, s.z}));
  Engine::Vector3 local = arrow->LocalPosition();
  arrow->SetLocalPosition({local.x, local.y, 0});
}

}  // namespace Pax
