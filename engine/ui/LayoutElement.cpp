#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace LayoutUtility {

namespace {

// The answer of the highest priority with an opinion (>= 0); ties take the largest.
template <class Get>
float Layout(const SceneObject& object, Get get, float fallback) {
  float best = fallback;
  int bestPriority = INT32_MIN;
  object.ForEachComponent([&](const Component& c) {
    auto* e = dynamic_cast<const ILayoutElement*>(&c);
    if (!e || !c.IsActiveAndEnabled()) return;
    float v = get(*e);
    if (!(v >= 0) || !std::isfinite(v)) return;  // no opinion (also NaN)
    int p = e->layoutPriority();
    if (p > bestPriority) {
      best = v;
      bestPriority = p;
    } else if (p == bestPriority) {
      best = std::max(best, v);
    }
  });
  return best;
}

}  // namespace

float GetMinSize(const SceneObject& o, int axis) {
  return axis == 0 ? Layout(o, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : Layout(o, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const SceneObject& o, int axis) {
  float preferred = axis == 0 ? Layout(o, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                              : Layout(o, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  return std::max(GetMinSize(o, axis), preferred);
}

float GetFlexibleSize(const SceneObject& o, int axis) {
  return axis == 0 ? Layout(o, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : Layout(o, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool IgnoresLayout(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return true;
  auto* e = object.GetComponent<LayoutElement>();
  return e && e->IsActiveAndEnabled() && e->ignoreLayout;
}

}  // namespace LayoutUtility

}  // namespace Engine::UI
