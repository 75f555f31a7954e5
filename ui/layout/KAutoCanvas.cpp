/*
 * Both components share one path: CanvasAbove finds a reference canvas, and SortAbove copies its
 * layer and offsets its order onto the object's own canvas, once, so later changes above are not
 * followed.
 */
#include "ui/layout/KAutoCanvas.h"

namespace Pax {

Engine::UI::Canvas* CanvasAbove(const Engine::SceneObject& object) {
  // Starting at the parent keeps the object's own canvas from being taken as the reference.
  Engine::SceneObject* parent = object.Parent();
  return parent ? parent->GetComponentInParent<Engine::UI::Canvas>(true) : nullptr;
}

void SortAbove(Engine::UI::Canvas& own, const Engine::UI::Canvas& above, int order) {
  own.overrideSorting = true;
  own.sortingLayerName = above.sortingLayerName;
  own.sortingOrder = above.sortingOrder + order;
}

Engine::Routine KAutoCanvas::Apply() {
  co_await Engine::WaitSeconds(1);
  Engine::UI::Canvas* above = CanvasAbove(sceneObject());
  auto* own = sceneObject().GetComponent<Engine::UI::Canvas>();
  // The canvas is added even when none lies above; only the sorting step depends on that.
  if (!own) own = &sceneObject().AddComponent<Engine::UI::Canvas>();
  if (above) SortAbove(*own, *above, orderInlayer);
}

void KAutoOrderInLayer::OnStart() {
  auto* own = sceneObject().GetComponent<Engine::UI::Canvas>();
  Engine::UI::Canvas* above = CanvasAbove(sceneObject());
  if (own && above) SortAbove(*own, *above, 10);
}

}  // namespace Pax
