#pragma once
// World rectangles of UI rect transforms and their overlap test. A rect transform is seen through
// RectTransformView (its rect size, pivot, world position and world scale); ViewOf fills one
// from the UI layer's rect transform.
#include "engine/Vector3.h"

namespace Engine::UI {
class RectTransform;
}

namespace App {

struct WorldRectangle {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const WorldRectangle&, const WorldRectangle&) = default;
};

struct RectTransformView {
  float width = 0, height = 0;      // the rect's size
  float pivotX = 0.5f, pivotY = 0.5f;
  Engine::Vector3 worldPosition;
  Engine::Vector3 lossyScale{1, 1, 1};
};

RectTransformView ViewOf(const Engine::UI::RectTransform& rectTransform);

class RectTransformExtensions {
 public:
  // Size = the rect's size times the absolute world scale; origin = world position - size * pivot.
  static WorldRectangle WorldRect(const RectTransformView& rectTransform);
  // Whether the world rectangles overlap; edges that only touch do not. With allowInverse,
  // negative widths and heights are turned round first.
  static bool Overlaps(const RectTransformView& a, const RectTransformView& b, bool allowInverse = false);
  static bool Overlaps(const WorldRectangle& a, const WorldRectangle& b, bool allowInverse = false);
};

}  // namespace App
