/*
 * Finds the canvas and canvas groups that govern a UI object, and fits root canvases to the
 * screen. Both component types enter themselves in an ObjectIndex when created and leave it when
 * destroyed; the lookups climb the parent chain through that index and pass over disabled entries.
 * Sort order, event camera and group state are worked out by climbing on each call, while the
 * root's rect is stored and changes here only when UpdateRootRect runs.
 */
#include "engine/ui/Canvas.h"

#include "engine/Runtime.h"
#include "engine/ui/HitBounds.h"
#include "engine/ui/ObjectIndex.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// Which canvas an object is under follows canvases made, destroyed, enabled and disabled.
void Canvas::OnCreate() {
  ObjectIndex<Canvas>::Add(*this);
  HitBounds::StructureChanged();
  UpdateRootRect();
}
void Canvas::OnEnable() { HitBounds::StructureChanged(); }
void Canvas::OnDisable() { HitBounds::StructureChanged(); }
void Canvas::OnDestroy() {
  ObjectIndex<Canvas>::Remove(*this);
  HitBounds::StructureChanged();
}
void CanvasGroup::OnCreate() { ObjectIndex<CanvasGroup>::Add(*this); }
void CanvasGroup::OnDestroy() { ObjectIndex<CanvasGroup>::Remove(*this); }

Canvas* Canvas::NearestCanvas(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    Canvas* c = ObjectIndex<Canvas>::Of(*o);
    if (c && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

bool Canvas::IsRootCanvas() const {
  SceneObject* parent = sceneObject().Parent();
  return !parent || !NearestCanvas(*parent);
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  // The search starts at the parent, because an enabled canvas would otherwise find itself again
  // and the loop would not end.
  while (SceneObject* parent = root->sceneObject().Parent()) {
    Canvas* above = NearestCanvas(*parent);
    if (!above) break;
    root = above;
  }
  return *root;
}

// With a root of order 3 and a nested canvas of order 7, the nested one gives 7 if it overrides
// sorting and 3 if not.
int Canvas::EffectiveSortingOrder() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    SceneObject* parent = c->sceneObject().Parent();
    const Canvas* above = parent ? NearestCanvas(*parent) : nullptr;
    if (!above) break;
    c = above;
  }
  return c->sortingOrder;
}

const UICamera* Canvas::EventCamera() const {
  return const_cast<Canvas*>(this)->RootCanvas().RootEventCamera();
}

// On a 1920 x 1080 screen with scale factor 2, an overlay root becomes 960 x 540 units at local
// scale 2, centred on (960, 540).
void Canvas::UpdateRootRect() {
  if (!IsRootCanvas()) return;
  const Screen& screen = runtime().screen();
  float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
  float scale = scaleFactor > 0 ? scaleFactor : 1;
  RectTransform& rt = RectOf(sceneObject());
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta({w / scale, h / scale});
  const UICamera* camera = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  if (camera) {
    Vector3 centre = camera->ScreenToWorldPoint({w / 2, h / 2, planeDistance});
    float unitsPerPixel = 1 / camera->PixelsPerUnit();
    sceneObject().SetPosition(centre);
    sceneObject().SetLocalScale(Vector3::One() * (unitsPerPixel * scale));
  } else {
    sceneObject().SetPosition({w / 2, h / 2, 0});
    sceneObject().SetLocalScale(Vector3::One() * scale);
  }
}

namespace {

template <class F>
void ForGroups(const SceneObject& object, F&& visit) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    CanvasGroup* g = ObjectIndex<CanvasGroup>::Of(*o);  // one group an object
    if (!g || !g->IsActiveAndEnabled()) continue;
    // The group is visited before its flag is read, so a group that ignores its parents still
    // counts itself.
    if (!visit(*g) || g->ignoreParentGroups) return;
  }
}

}  // namespace

bool CanvasGroup::BlocksRaycasts(const SceneObject& object) {
  bool blocks = true;
  // The assignment is also the visitor's answer, so the first group that says false ends the walk.
  ForGroups(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
  return blocks;
}

bool CanvasGroup::Interactable(const SceneObject& object) {
  bool interactable = true;
  ForGroups(object, [&](const CanvasGroup& g) { return interactable = g.interactable; });
  return interactable;
}

float CanvasGroup::Alpha(const SceneObject& object) {
  float alpha = 1;
  ForGroups(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

}  // namespace Engine::UI
