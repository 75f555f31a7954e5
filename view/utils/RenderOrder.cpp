/*
 * Sets draw order on renderers, walking the subtree where children count too. The canvas values
 * come from one process-wide lookup, which is empty until someone assigns it.
 */
#include "view/utils/RenderOrder.h"

namespace GameView {

namespace {
template <class F>
void ForRenderers(Engine::SceneObject& obj, F& f) {
  for (Engine::Renderer* r : obj.GetComponents<Engine::Renderer>()) f(*r);
  for (int i = 0; i < obj.ChildCount(); ++i) ForRenderers(obj.Child(i), f);
}
}  // namespace

void GetRenders::OnStart() {
  auto own = [](Engine::Renderer& r) { r.OwnMaterial().renderQueue = 8000; };
  ForRenderers(sceneObject(), own);
}

CanvasSortingLookup& CanvasSortingOf() {
  static CanvasSortingLookup lookup;
  return lookup;
}

void ResetOrderInLayer::Apply() {
  const CanvasSortingLookup& lookup = CanvasSortingOf();
  // Calling an empty std::function would throw.
  if (!lookup) return;
  // Starts at the parent and stops at the first canvas: order 10 there with an orderInlayer of 2
  // gives 12.
  for (const Engine::SceneObject* o = sceneObject().Parent(); o; o = o->Parent()) {
    if (std::optional<CanvasSorting> canvas = lookup(*o)) {
      auto set = [&](Engine::Renderer& r) {
        r.sortingLayerName = canvas->sortingLayerName;
        r.sortingOrder = canvas->sortingOrder + orderInlayer;
      };
      ForRenderers(sceneObject(), set);
      return;
    }
  }
}

void SetMeshRendererSortingLayer::OnStart() {
  renderer = sceneObject().GetComponent<Engine::Renderer>();
  // Applies the values at once; repeating this each frame lets later field changes take effect.
  OnFrame();
}

void SetMeshRendererSortingLayer::OnFrame() {
  if (Engine::Renderer* r = renderer.Get()) {
    r->sortingLayerName = sortingLayerName;
    r->sortingOrder = sortingOrder;
  }
}

}  // namespace GameView
