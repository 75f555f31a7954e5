#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ObjectIndex.h"

namespace Engine::UI {

namespace {

bool HasGroup(const SceneObject& o) {
  auto* g = o.GetComponent<LayoutGroup>();
  return g && g->IsActiveAndEnabled();
}

// The active objects of a subtree in tree order, walked with a stack.
void Gather(SceneObject& root, std::vector<SceneObject*>& out) {
  out.clear();
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    out.push_back(o);
    for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(&o->Child(i));
  }
}

template <class Call>
void ForElements(SceneObject& o, Call call) {
  std::vector<ILayoutElement*> elements;
  o.ForEachComponent([&](Component& c) {
    if (auto* e = dynamic_cast<ILayoutElement*>(&c); e && c.IsActiveAndEnabled()) elements.push_back(e);
  });
  for (ILayoutElement* e : elements) call(*e);
}

template <class Call>
void ForControllers(SceneObject& o, Call call) {
  std::vector<ILayoutController*> self, others;
  o.ForEachComponent([&](Component& c) {
    auto* l = dynamic_cast<ILayoutController*>(&c);
    if (!l || !c.IsActiveAndEnabled()) return;
    (l->ControlsSelf() ? self : others).push_back(l);
  });
  for (ILayoutController* l : self) call(*l);
  for (ILayoutController* l : others) call(*l);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  SceneObject* root = &rect.sceneObject();
  while (root->Parent() && HasGroup(*root->Parent())) root = root->Parent();
  RectTransform* found = RectTransform::Of(*root);
  if (!found || root->Doomed()) return;
  RectTransform& rt = *found;
  auto& pending = CanvasUpdateRegistry::Instance().pending_;
  if (std::find(pending.begin(), pending.end(), Handle<RectTransform>(rt)) == pending.end()) pending.emplace_back(rt);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  std::vector<SceneObject*> objects;
  Gather(rect.sceneObject(), objects);
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    ForElements(**it, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  for (SceneObject* o : objects) ForControllers(*o, [](ILayoutController& l) { l.SetLayoutHorizontal(); });
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    ForElements(**it, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  for (SceneObject* o : objects) ForControllers(*o, [](ILayoutController& l) { l.SetLayoutVertical(); });
}

void CanvasUpdateRegistry::PerformUpdate() {
  if (rebuilding_ || pending_.empty()) return;
  rebuilding_ = true;
  std::vector<Handle<RectTransform>> work;
  work.swap(pending_);
  for (auto& h : work) {
    if (RectTransform* rt = h.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  }
  rebuilding_ = false;
}

void CanvasUpdateRegistry::ForceUpdateCanvases() {
  ObjectIndex<Canvas>::ForEach([](Canvas& c) {
    if (c.IsActiveAndEnabled() && c.IsRootCanvas()) c.UpdateRootRect();
  });
  Instance().PerformUpdate();
}

}  // namespace Engine::UI
