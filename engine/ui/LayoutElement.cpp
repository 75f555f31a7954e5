/*
 * Works out the minimum, preferred and flexible size of an object by asking its enabled layout
 * components and picking an answer for each size separately. The single-size getters run the same
 * walk and keep one result.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace LayoutUtility {

float GetMinSize(const SceneObject& o, int axis) {
  float min, preferred, flexible;
  GetSizes(o, axis, min, preferred, flexible);
  return min;
}

float GetPreferredSize(const SceneObject& o, int axis) {
  float min, preferred, flexible;
  GetSizes(o, axis, min, preferred, flexible);
  return preferred;
}

float GetFlexibleSize(const SceneObject& o, int axis) {
  float min, preferred, flexible;
  GetSizes(o, axis, min, preferred, flexible);
  return flexible;
}

// The answer of the highest priority with an opinion (>= 0, not NaN) wins; ties take the largest.
void GetSizes(const SceneObject& object, int axis, float& min, float& preferred, float& flexible) {
  struct Best {
    float value = 0;
    int priority = INT32_MIN;
    void Offer(float v, int p) {
      // Written as a negation so that NaN is refused too. A refused answer leaves the field to
      // lower priorities: 50 at priority 1 beats 120 at priority 0, but -1 at priority 1 lets the
      // 120 through.
      if (!(v >= 0) || !std::isfinite(v)) return;
      if (p > priority) {
        value = v;
        priority = p;
      } else if (p == priority) {
        value = std::max(value, v);
      }
    }
  } mins, preferreds, flexibles;
  object.ForEachComponent([&](const Component& c) {
    auto* e = dynamic_cast<const ILayoutElement*>(&c);
    if (!e || !c.IsActiveAndEnabled()) return;
    int p = e->layoutPriority();
    mins.Offer(axis == 0 ? e->minWidth() : e->minHeight(), p);
    preferreds.Offer(axis == 0 ? e->preferredWidth() : e->preferredHeight(), p);
    flexibles.Offer(axis == 0 ? e->flexibleWidth() : e->flexibleHeight(), p);
  });
  min = mins.value;
  // The two may come from different components, so a minimum of 80 lifts a preferred 50 to 80.
  preferred = std::max(mins.value, preferreds.value);
  flexible = flexibles.value;
}

bool IgnoresLayout(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return true;
  auto* e = object.GetComponent<LayoutElement>();
  return e && e->IsActiveAndEnabled() && e->ignoreLayout;
}

}  // namespace LayoutUtility

}  // namespace Engine::UI
