/*
 * Runs UI input for one current EventSystem: each frame it picks an input module on its own object
 * and lets it process, and it also holds the selected object and answers raycasts. The first
 * system enabled takes a shared slot, and the others do nothing in OnFrame while it holds it.
 * Raycasts go over the live graphics, filter them from cheap tests to costly ones, and sort the
 * hits front to back using DrawnBefore, so hit order follows drawing order.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/ObjectIndex.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"

namespace Engine::UI {

namespace {

Handle<EventSystem>& CurrentSlot() {
  static Handle<EventSystem> current;
  return current;
}

int Depth(const SceneObject* o) {
  int depth = 0;
  for (; o->Parent(); o = o->Parent()) ++depth;
  return depth;
}

// Whether every rect mask at or above the object lets the screen point through.
bool InsideMasks(const SceneObject& object, Vector2 screen, const UICamera* camera) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    RectMask2D* mask = ObjectIndex<RectMask2D>::Of(*o);
    if (mask && mask->IsActiveAndEnabled()) {
      RectTransform* rt = RectTransform::Of(*o);
      if (rt && !rt->ContainsScreenPoint(screen, camera)) return false;
    }
  }
  return true;
}

}  // namespace

// Lifts the deeper object to the other's level, then climbs both together until they are siblings,
// whose order decides. For A/B/C against A/D, C is lifted to B, and B is compared with D.
bool DrawnBefore(const SceneObject& a, const SceneObject& b) {
  const SceneObject* x = &a;
  const SceneObject* y = &b;
  int dx = Depth(x), dy = Depth(y);
  while (dx > dy) x = x->Parent(), --dx;
  while (dy > dx) y = y->Parent(), --dy;
  if (x == y) return Depth(&a) < Depth(&b);  // an ancestor is drawn before what it holds
  while (x->Parent() != y->Parent()) x = x->Parent(), y = y->Parent();
  return x->SiblingIndex() < y->SiblingIndex();
}

EventSystem* EventSystem::current() { return CurrentSlot().Get(); }

void EventSystem::OnEnable() {
  // A system enabled later does not displace the one already in the slot.
  if (!CurrentSlot()) CurrentSlot() = *this;
}

void EventSystem::OnDisable() {
  if (CurrentSlot().Get() == this) CurrentSlot() = nullptr;
  if (BaseInputModule* m = module_.Get()) m->DeactivateModule();
  module_ = nullptr;
}

void EventSystem::OnStart() {
  if (SceneObject* first = firstSelectedGameObject.Get()) SetSelectedGameObject(first);
}

BaseInputModule* EventSystem::currentInputModule() const { return module_.Get(); }

void EventSystem::OnFrame() {
  if (current() != this) return;
  // All enabled modules are updated before any is asked whether it should activate.
  sceneObject().ForEachComponent([&](Component& c) {
    auto* m = dynamic_cast<BaseInputModule*>(&c);
    if (m && m->IsActiveAndEnabled()) m->UpdateModule();
  });
  // Every enabled module is asked once, also after one has answered yes: a module that samples
  // its input in the question would otherwise lose or double the edges of a frame.
  BaseInputModule* chosen = nullptr;
  sceneObject().ForEachComponent([&](Component& c) {
    auto* m = dynamic_cast<BaseInputModule*>(&c);
    if (!m || !m->IsActiveAndEnabled() || !m->IsModuleSupported()) return;
    if (m->ShouldActivateModule() && !chosen) chosen = m;
  });
  BaseInputModule* active = module_.Get();
  // An active module that has been disabled is dropped even if no other asks to take over, so it
  // does not process this frame.
  if (active && !active->IsActiveAndEnabled()) {
    active->DeactivateModule();
    module_ = nullptr;
    active = nullptr;
  }
  // A frame in which no module asks keeps the active one.
  if (chosen && chosen != active) {
    if (active) active->DeactivateModule();
    module_ = *chosen;
    chosen->ActivateModule();
  }
  // Read again from the handle, so a module chosen above already processes in this frame.
  if (BaseInputModule* m = module_.Get()) m->Process();
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  BaseEventData data(this);
  SetSelectedGameObject(object, &data);
}

void EventSystem::SetSelectedGameObject(SceneObject* object, BaseEventData* data) {
  // Calls made from inside a select or deselect handler are ignored, as is selecting the same
  // object again, which sends no events.
  if (selecting_ || object == selected_.Get()) return;
  BaseEventData fallback(this);
  BaseEventData& event = data ? *data : fallback;
  selecting_ = true;
  ExecuteEvents::Execute(selected_.Get(), event, &IDeselectHandler::OnDeselect);
  // Changed between the two events: OnDeselect handlers still see the old object as selected,
  // OnSelect handlers the new one.
  selected_ = object ? Handle<SceneObject>(*object) : Handle<SceneObject>();
  ExecuteEvents::Execute(object, event, &ISelectHandler::OnSelect);
  selecting_ = false;
}

// Each target's bounds (kept on the graphic) reject most misses before the exact test; the screen
// point is taken into a canvas camera's world once for a run of targets under that camera.
void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  results.clear();
  const UICamera* lastCamera = nullptr;
  Vector3 world{data.position.x, data.position.y, 0};
  for (Graphic* g : Graphic::Live()) {
    if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
    SceneObject& object = g->sceneObject();
    HitBounds& bounds = g->hitBounds_;
    // Must come first, as the canvas and rect read below are the ones kept in the bounds.
    bounds.Refresh(object);
    Canvas* canvas = bounds.canvas();
    RectTransform* rt = bounds.rectTransform();
    if (!canvas || !rt) continue;
    const UICamera* camera = bounds.rootCanvas()->RootEventCamera();
    // Overlay targets have a null camera, which matches the starting values, so they need no
    // conversion until a camera canvas has come between.
    if (camera != lastCamera) {
      lastCamera = camera;
      world = camera ? camera->ScreenToWorldPoint({data.position.x, data.position.y, 0})
                     : Vector3{data.position.x, data.position.y, 0};
    }
    if (!bounds.MayContain(world) || !rt->ContainsScreenPoint(data.position, camera)) continue;
    if (!InsideMasks(object, data.position, camera) || !CanvasGroup::BlocksRaycasts(object)) continue;
    RaycastResult hit;
    hit.gameObject = object;
    hit.sortingOrder = canvas->EffectiveSortingOrder();
    hit.screenPosition = data.position;
    rt->ScreenPointToWorldPoint(data.position, camera, hit.worldPosition);
    results.push_back(hit);
  }
  std::sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    const SceneObject *x = a.gameObject.Get(), *y = b.gameObject.Get();
    // Two graphics on one object compare as equal, since neither is in front of the other as an
    // object.
    return x != y && DrawnBefore(*y, *x);
  });
  // Numbered from the back after sorting: of three hits, the front one gets 3 and the rearmost 1.
  for (std::size_t i = 0; i < results.size(); ++i) results[i].depth = static_cast<int>(results.size() - i);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  BaseInputModule* m = module_.Get();
  return m && m->IsPointerOverGameObject(pointerId);
}

}  // namespace Engine::UI
