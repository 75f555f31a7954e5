/*
 * Each frame Fit starts width and height from the rect's current size, replaces them from the
 * target or lets Measure raise them while walking the object's subtree, then clamps and writes
 * them back. The members width, height and isChange carry the result between the two methods, so
 * Measure relies on Fit having set them first. When nothing differs by more than kStep, the rect
 * is left untouched.
 */
#include "ui/layout/KContentSizeFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"

namespace Pax {

using Engine::UI::RectTransform;

namespace {
// Tolerance for comparing sizes, so that float noise does not trigger a resize.
constexpr float kStep = 0.000001f;
}

void KContentSizeFitter::Measure(const Engine::SceneObject& node, bool isRoot) {
  Engine::UI::Vector2 size;
  const auto* text = node.GetComponent<Engine::UI::Text>();
  if (text) {
    size = {text->PreferredWidth(), text->PreferredHeight()};
  } else if (!isRoot) {
    const RectTransform* r = RectTransform::Of(node);
    size = r ? r->Size() : Engine::UI::Vector2{};
  }
  if (text || !isRoot) {
    float w = width, h = height;
    if (horizontalFit) width = std::max(width, size.x + offsetSize.x);
    if (verticalFit) height = std::max(height, size.y + offsetSize.y);
    if (std::fabs(width - w) > kStep || std::fabs(height - h) > kStep) isChange = true;
  }
  for (int i = 0; i < node.ChildCount(); ++i) Measure(node.Child(i), false);
}

void KContentSizeFitter::Fit() {
  if (!rt.Get()) rt = Engine::UI::RectOf(sceneObject());
  isChange = false;
  Engine::UI::Vector2 own = rt->Size();
  width = own.x;
  height = own.y;
  if (const RectTransform* t = target.Get()) {
    Engine::UI::Vector2 ts = t->Size();
    float dx = width - (ts.x + offsetSize.x), dy = height - (ts.y + offsetSize.y);
    if (std::fabs(dx) >= kStep || std::fabs(dy) >= kStep) {
      isChange = true;
      if (horizontalFit) width = ts.x + offsetSize.x;
      if (verticalFit) height = ts.y + offsetSize.y;
    }
  } else {
    Measure(sceneObject(), true);
  }
  if (!isChange) return;
  if (isMaxSize) {
    width = std::min(maxSize.x, width);
    height = std::min(maxSize.y, height);
  }
  // Applied after the maximum, so the minimum wins when the two conflict.
  if (isMinSize) {
    width = std::max(minSize.x, width);
    height = std::max(minSize.y, height);
  }
  rt->SetSizeWithCurrentAnchors(0, width);
  rt->SetSizeWithCurrentAnchors(1, height);
}

}  // namespace Pax
