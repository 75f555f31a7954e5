/*
 * Turns rect transforms into axis-aligned world rectangles and tests two of them for overlap. The
 * transform overload only converts and passes on, so the rectangle overload holds the one test.
 */
#include "app/helpers/RectTransformExtensions.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace App {
namespace {

WorldRectangle Normalized(WorldRectangle r) {
  // The same area is described from its other edge: x 10 with width -4 becomes x 6 with width 4.
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

}  // namespace

RectTransformView ViewOf(const Engine::UI::RectTransform& rectTransform) {
  Engine::UI::Rect rect = rectTransform.GetRect();
  Engine::Vector2 pivot = rectTransform.Pivot();
  return {rect.width, rect.height, pivot.x, pivot.y, rectTransform.sceneObject().Position(), rectTransform.WorldScale()};
}

WorldRectangle RectTransformExtensions::WorldRect(const RectTransformView& t) {
  // A mirrored scale keeps the size's sign: width 100, scale -2, pivot 0.5 at x 50 gives width 200
  // from x -50.
  float width = t.width * std::fabs(t.lossyScale.x), height = t.height * std::fabs(t.lossyScale.y);
  return {t.worldPosition.x - width * t.pivotX, t.worldPosition.y - height * t.pivotY, width, height};
}

bool RectTransformExtensions::Overlaps(const RectTransformView& a, const RectTransformView& b, bool allowInverse) {
  return Overlaps(WorldRect(a), WorldRect(b), allowInverse);
}

bool RectTransformExtensions::Overlaps(const WorldRectangle& first, const WorldRectangle& second, bool allowInverse) {
  WorldRectangle a = allowInverse ? Normalized(first) : first, b = allowInverse ? Normalized(second) : second;
  return b.x + b.width > a.x && b.x < a.x + a.width && b.y + b.height > a.y && b.y < a.y + a.height;
}

}  // namespace App
