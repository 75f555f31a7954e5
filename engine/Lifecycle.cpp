/*
 * Drives components through their hooks and takes destroyed ones apart. Refresh is the centre:
 * changes of enabled state, hierarchy and destruction all lead to it, and it compares the state
 * wanted with live_ to choose a hook. Components that go live wait in a queue, and the next phase
 * starts them and enters them in the lists of the phases they take part in. Destruction has three
 * steps: a request is queued, DestroyDoomed runs the final hooks and kills the handles, and
 * FreeDestroyed releases the memory. As hooks can re-enter nearly all of this, flags are set
 * before a hook is called and lists keep their positions while they are walked.
 */
#include "engine/Lifecycle.h"

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/DelayedCalls.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace Engine {

Lifecycle::Lifecycle(RoutineScheduler& routines, DelayedCalls& delayed) : routines_(routines), delayed_(delayed) {}

Lifecycle::~Lifecycle() = default;

void Lifecycle::HookFailed(const Component& component, const char* hook, const char* what) {
  std::string text = std::string(hook) + " of '" + component.Name() + "' failed";
  if (what) text += std::string(": ") + what;
  Log::Exception(text);
}

// ---- Changes ----

std::vector<SceneObject*> Lifecycle::Subtree(const SceneObject& root) {
  std::vector<SceneObject*> tree;
  auto visit = [&](auto&& self, const SceneObject& o) -> void {
    tree.push_back(const_cast<SceneObject*>(&o));
    for (const auto& child : o.children_) self(self, *child);
  };
  visit(visit, root);
  return tree;
}

// With no change since the last call, this runs no hook.
void Lifecycle::Refresh(Component& c) {
  SceneObject& o = *c.owner_;
  if (!c.created_ && o.activeInHierarchy_ && !c.destroying_) {
    // Set before the hook, so that a nested Refresh, say from SetEnabled inside OnCreate, does not
    // run OnCreate twice.
    c.created_ = true;
    Guarded(c, "OnCreate", [&] { c.OnCreate(); });
  }
  // Worked out after OnCreate, which may have changed any of it: a component that disables itself
  // there gets no OnEnable.
  bool wanted = c.enabled_ && c.created_ && o.activeInHierarchy_ && !c.destroying_ && c.Alive();
  if (wanted && !c.live_) {
    c.live_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have disabled the component again, hence the second look at live_.
    if (c.live_ && !c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      starts_.push_back(c);
    }
  } else if (!wanted && c.live_) {
    c.live_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // Not limited to components that were live: OnCreate may start a routine and then disable its
  // component.
  if (!wanted) routines_.StopAll(c);
}

void Lifecycle::HierarchyChanged(SceneObject& root) {
  // A hook run from here may change the tree again: each depth of that nesting has a list of its
  // own, kept between calls, so showing and hiding allocates nothing once the lists have grown.
  if (changedDepth_ == changedLists_.size()) changedLists_.emplace_back();
  std::vector<SceneObject*>& changed = changedLists_[changedDepth_++];
  // Gives the depth back on every way out, exceptions included.
  struct Leave {
    std::size_t& depth;
    ~Leave() { --depth; }
  } leave{changedDepth_};
  changed.clear();
  SettleActive(root, changed);
  RefreshObjects(changed);
  changed.clear();
}

// Settles the flags of a whole tree first; RefreshObjects then runs the hooks of the objects that
// changed, in tree order. A hook may change the tree again, so each object is checked in its turn.
void Lifecycle::SettleActive(SceneObject& root, std::vector<SceneObject*>& changed) {
  auto settle = [&](auto&& self, SceneObject& o, bool parentActive) -> void {
    bool active = parentActive && o.activeSelf_;
    if (active != o.activeInHierarchy_) {
      o.activeInHierarchy_ = active;
      changed.push_back(&o);
    }
    for (auto& child : o.children_) self(self, *child, active);
  };
  // An object without a parent takes its scene's loaded state in place of a parent's flag.
  settle(settle, root, root.parent_ ? root.parent_->activeInHierarchy_ : root.scene_->IsLoaded());
}

void Lifecycle::RefreshObjects(const std::vector<SceneObject*>& objects) {
  for (SceneObject* o : objects) {
    // An earlier hook may have destroyed this object; the pointer can still be read because
    // DestroyTree keeps the memory until FreeDestroyed.
    if (!o->Alive()) continue;
    // Walked by index with the size read anew, as a hook may add components. Destroyed ones leave
    // a null slot, so positions do not shift.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c && c->Alive()) Refresh(*c);
    }
  }
}

void Lifecycle::Destroy(SceneObject& object) {
  if (object.destroyRequested_ || object.destroying_ || !object.Alive()) return;
  object.destroyRequested_ = true;
  doomedObjects_.push_back(object);
}

void Lifecycle::Destroy(Component& component) {
  if (component.destroyRequested_ || component.destroying_ || !component.Alive()) return;
  component.destroyRequested_ = true;
  doomedComponents_.push_back(component);
}

void Lifecycle::DestroyTree(SceneObject& root) {
  if (root.destroying_ || !root.Alive()) return;
  std::vector<SceneObject*> tree = Subtree(root);
  // The whole tree is marked before any hook runs, so a hook that destroys a child of this tree
  // returns at once instead of tearing it down twice.
  for (SceneObject* o : tree) o->destroying_ = true;
  // Each component in tree order: disabled, then destroyed.
  for (SceneObject* o : tree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c || c->destroying_ || !c->Alive()) continue;
      c->destroying_ = true;
      // With destroying_ set, this can only disable: OnDisable runs if the component was live, and
      // OnCreate no longer can.
      Refresh(*c);
      if (c->created_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  // Handles die only after the tree's hooks have run, so an OnDestroy can still reach other
  // objects of the tree.
  for (SceneObject* o : tree) {
    for (auto& c : o->components_) {
      if (c) Release(*c);
    }
    o->Unregister();
  }
  auto& siblings = root.Siblings();
  auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &root; });
  // Ownership moves to the dead list because a hook of this very object may be on the call stack.
  deadObjects_.push_back(std::move(*at));
  siblings.erase(at);
}

void Lifecycle::DestroyComponentNow(Component& c) {
  if (c.destroying_ || !c.Alive()) return;
  c.destroying_ = true;
  Refresh(c);
  if (c.created_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  Release(c);
  SceneObject& o = *c.owner_;
  for (auto& slot : o.components_) {
    if (slot.get() == &c) deadComponents_.push_back(std::move(slot));
  }
  toSweep_.push_back(o);
}

void Lifecycle::Release(Component& c) {
  if (!c.Alive()) return;
  // Matters for a component that DestroyTree's hook loop did not visit: it is released without its
  // hooks.
  c.destroying_ = true;
  RemoveFromPhases(c);
  routines_.StopAll(c);
  delayed_.Cancel(c);
  c.Unregister();
}

void Lifecycle::AddToPhases(Component& c) {
  for (int phase = 0; phase < 3; ++phase) {
    // Bit n of hooks_ stands for phase n: a value of 5 enters phases 0 and 2. The index kept lets
    // removal go straight to the entry.
    if (c.hooks_ & (1 << phase)) {
      c.phaseIndex_[phase] = static_cast<std::int32_t>(phases_[phase].size());
      phases_[phase].push_back(&c);
    }
  }
}

void Lifecycle::RemoveFromPhases(Component& c) {
  for (int phase = 0; phase < 3; ++phase) {
    if (c.phaseIndex_[phase] >= 0) {
      // Leaves a hole instead of erasing, since RunPhase may be walking this list; it closes the
      // holes afterwards.
      phases_[phase][static_cast<std::size_t>(c.phaseIndex_[phase])] = nullptr;
      c.phaseIndex_[phase] = -1;
      ++phaseHoles_[phase];
    }
  }
}

void Lifecycle::DrainStarts() {
  while (!starts_.empty()) {
    // The swap lets OnStart enable further components, which join the emptied queue and start in
    // the next round of the loop.
    std::swap(starts_, startScratch_);
    for (Handle<Component> handle : startScratch_) {
      Component* c = handle.Get();
      if (!c) continue;
      // Cleared even when the start is skipped, so a component disabled while waiting can queue
      // again once enabled.
      c->startQueued_ = false;
      if (!c->live_ || c->started_) continue;
      c->started_ = true;
      // Entered before OnStart, so that if the hook destroys the component, Release finds its
      // entries.
      AddToPhases(*c);
      Guarded(*c, "OnStart", [&] { c->OnStart(); });
    }
    startScratch_.clear();
  }
}

// ---- The phases of a frame ----

template <class Hook>
void Lifecycle::RunPhase(Phase phase, Hook hook) {
  DrainStarts();
  auto& list = phases_[phase];
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    // Disabled components stay listed and are passed over, so they keep their place when enabled
    // again.
    if (c && c->live_) hook(*c);
  }
  if (phaseHoles_[phase] > 0) {
    std::size_t kept = 0;
    for (Component* c : list) {
      if (!c) continue;
      // Closing up keeps the order: in A, null, C the index of C goes from 2 to 1 and the list
      // shrinks to two.
      c->phaseIndex_[phase] = static_cast<std::int32_t>(kept);
      list[kept++] = c;
    }
    list.resize(kept);
    phaseHoles_[phase] = 0;
  }
}

void Lifecycle::FixedStep() {
  RunPhase(kFixedPhase, [](Component& c) { Guarded(c, "OnFixedStep", [&] { c.OnFixedStep(); }); });
}

void Lifecycle::Frame() {
  RunPhase(kFramePhase, [](Component& c) { Guarded(c, "OnFrame", [&] { c.OnFrame(); }); });
}

void Lifecycle::LateFrame() {
  RunPhase(kLatePhase, [](Component& c) { Guarded(c, "OnLateFrame", [&] { c.OnLateFrame(); }); });
}

void Lifecycle::DestroyDoomed() {
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    // Takes the requests as a batch, because the hooks run below may queue more; those are handled
    // by another pass.
    auto objects = std::move(doomedObjects_);
    auto components = std::move(doomedComponents_);
    doomedObjects_.clear();
    doomedComponents_.clear();
    for (auto& handle : components) {
      if (Component* c = handle.Get()) DestroyComponentNow(*c);
    }
    for (auto& handle : objects) {
      if (SceneObject* o = handle.Get()) DestroyTree(*o);
    }
  }
}

// Must not run while a hook or a walk over components is in progress, as it shifts component slots
// and frees what they may still point to.
void Lifecycle::FreeDestroyed() {
  for (auto& handle : toSweep_) {
    if (SceneObject* o = handle.Get()) std::erase(o->components_, nullptr);
  }
  toSweep_.clear();
  // Destructors may destroy more.
  while (!deadObjects_.empty() || !deadComponents_.empty()) {
    // The dead move into locals that are freed at the end of each pass, so a destructor that
    // destroys more adds to the members and not to a vector being torn down.
    auto objects = std::move(deadObjects_);
    auto components = std::move(deadComponents_);
    deadObjects_.clear();
    deadComponents_.clear();
  }
}

}  // namespace Engine
