#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/BufferPool.h"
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
void Gather(SceneObject& root, std::vector<SceneObject*>& out, std::vector<SceneObject*>& stack) {
  out.clear();
  stack.assign(1, &root);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    out.push_back(o);
    for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(&o->Child(i));
  }
}

struct Entry {
  ILayoutElement* element;
  ILayoutController* controller;
};

// What one rebuild gathers. A controller may force another rebuild while one runs, so each
// rebuild borrows its own from the pool; once warm, a rebuild allocates nothing.
struct RebuildBuffers {
  std::vector<SceneObject*> objects, stack;
  std::vector<Entry> elements, controllers;  // in tree order; controllers of an object: fitters first
  void clear() {
    objects.clear();
    stack.clear();
    elements.clear();
    controllers.clear();
  }
};

Engine::BufferPool<RebuildBuffers>& Buffers() {
  static thread_local Engine::BufferPool<RebuildBuffers> pool;
  return pool;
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

// The layout elements and controllers of the subtree are looked up once (a cross-cast per
// component is the dearest part of a rebuild), then the four stages run over them.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  auto buffers = Buffers().Borrow();
  std::vector<SceneObject*>& objects = buffers->objects;
  std::vector<Entry>& elements = buffers->elements;
  std::vector<Entry>& controllers = buffers->controllers;
  Gather(rect.sceneObject(), objects, buffers->stack);
  for (SceneObject* o : objects) {
    RectOf(*o);
    std::size_t firstController = controllers.size();
    o->ForEachComponent([&](Component& c) {
      if (!c.IsActiveAndEnabled()) return;
      if (auto* e = dynamic_cast<ILayoutElement*>(&c)) elements.push_back({e, nullptr});
      if (auto* l = dynamic_cast<ILayoutController*>(&c)) controllers.push_back({nullptr, l});
    });
    // Fitters first, each kind in component order (a stable partition without a scratch buffer).
    auto fitters = controllers.begin() + static_cast<std::ptrdiff_t>(firstController);
    for (auto it = fitters; it != controllers.end(); ++it) {
      if (it->controller->ControlsSelf()) std::rotate(fitters++, it, it + 1);
    }
  }
  // Children before parents: the reverse of tree order.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) it->element->CalculateLayoutInputHorizontal();
  for (auto& e : controllers) e.controller->SetLayoutHorizontal();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) it->element->CalculateLayoutInputVertical();
  for (auto& e : controllers) e.controller->SetLayoutVertical();
}

void CanvasUpdateRegistry::PerformUpdate() {
  if (rebuilding_ || (pending_.empty() && elements_.empty())) return;
  rebuilding_ = true;
  work_.swap(pending_);  // each keeps its room
  elementWork_.swap(elements_);
  auto stage = [&](CanvasUpdate s) {
    for (auto& h : elementWork_) {
      if (Component* c = h.Get()) dynamic_cast<ICanvasElement&>(*c).Rebuild(s);
    }
  };
  stage(CanvasUpdate::Prelayout);
  for (auto& h : work_) {
    if (RectTransform* rt = h.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  }
  stage(CanvasUpdate::Layout);
  stage(CanvasUpdate::PostLayout);
  for (auto& h : elementWork_) {
    if (Component* c = h.Get()) dynamic_cast<ICanvasElement&>(*c).LayoutComplete();
  }
  work_.clear();
  elementWork_.clear();
  rebuilding_ = false;
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Component& element) {
  if (!dynamic_cast<ICanvasElement*>(&element)) {
    throw std::invalid_argument("only a canvas element takes part in a layout pass");
  }
  auto& elements = Instance().elements_;
  Handle<Component> h(element);
  if (std::find(elements.begin(), elements.end(), h) == elements.end()) elements.push_back(h);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(Component& element) {
  CanvasUpdateRegistry& registry = Instance();
  Handle<Component> h(element);
  auto& elements = registry.elements_;
  elements.erase(std::remove(elements.begin(), elements.end(), h), elements.end());
  for (auto& e : registry.elementWork_) {
    if (e == h) e = nullptr;  // in the pass under way: the stages still to come skip it
  }
}

void CanvasUpdateRegistry::ForceUpdateCanvases() {
  ObjectIndex<Canvas>::ForEach([](Canvas& c) {
    if (c.IsActiveAndEnabled() && c.IsRootCanvas()) c.UpdateRootRect();
  });
  Instance().PerformUpdate();
}

}  // namespace Engine::UI
