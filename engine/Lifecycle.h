#pragma once
// The lifecycle of components: when each gets its hooks (see Component.h for their order).
//
// It keeps the per-step lists (the started components that override OnFixedStep, OnFrame or
// OnLateFrame, in the order they started), the components waiting for OnStart, the objects and
// components marked with Destroy for the end of the frame, and the destroyed ones whose memory is
// held until the frame's end. The runtime owns one and runs its phases from Tick; scene objects
// and components tell it when their state changes. Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Handle.h"

namespace Engine {

class Component;
class DelayedCalls;
class RoutineScheduler;
class SceneObject;

class Lifecycle {
 public:
  Lifecycle(RoutineScheduler& routines, DelayedCalls& delayed);
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // ---- The phases of a frame ----
  // Each first gives OnStart to every component enabled since, in the order they were enabled,
  // then runs its hook on the enabled components that have it, in the order they started.
  void FixedStep();
  void Frame();
  void LateFrame();
  // End of frame: the components, then the objects (with their trees), marked with Destroy; what
  // their hooks mark meanwhile goes too.
  void DestroyDoomed();
  // Frees what was destroyed during the frame and sweeps the emptied component slots.
  void FreeDestroyed();

  // ---- Changes ----
  // Creates, enables or disables a component as its flags and its object now ask.
  void Refresh(Component& component);
  // An object's active flag or place changed: settles its tree, then refreshes what changed.
  void HierarchyChanged(SceneObject& root);
  // The same in two steps, for many trees at once (a scene load).
  void SettleActive(SceneObject& root, std::vector<SceneObject*>& changed);
  void RefreshObjects(const std::vector<SceneObject*>& objects);
  // Marks for the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Destroys now: OnDisable and OnDestroy in tree order, then every handle reads as null.
  void DestroyTree(SceneObject& root);
  void DestroyComponentNow(Component& component);

  // The object and its descendants, in tree order.
  static std::vector<SceneObject*> Subtree(const SceneObject& root);
  // Runs one hook; an exception is logged, naming the hook and the object, and the engine goes on.
  template <class F>
  static void Guarded(const Component& component, const char* hook, F&& call);

 private:
  enum Phase { kFixedPhase, kFramePhase, kLatePhase };

  // Logs a failed hook; what is null for an exception of another kind than std::exception.
  static void HookFailed(const Component& component, const char* hook, const char* what);
  void Release(Component& component);
  void DrainStarts();
  void AddToPhases(Component& component);
  void RemoveFromPhases(Component& component);
  template <class Hook>
  void RunPhase(Phase phase, Hook hook);

  RoutineScheduler& routines_;
  DelayedCalls& delayed_;
  std::vector<Component*> phases_[3];
  std::size_t phaseHoles_[3] = {0, 0, 0};
  std::vector<Handle<Component>> starts_, startScratch_;
  std::vector<Handle<SceneObject>> doomedObjects_;
  std::vector<Handle<Component>> doomedComponents_;
  // Destroyed now, freed at the end of the frame: the memory of a component whose hook is still
  // running, or of an object some loop of the engine still walks, stays valid until then.
  std::vector<std::unique_ptr<SceneObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<Handle<SceneObject>> toSweep_;  // objects whose component lists hold nulls
  // The objects each nesting depth of HierarchyChanged settled (a deque: a deeper call's new list
  // leaves the outer ones where they are).
  std::deque<std::vector<SceneObject*>> changedLists_;
  std::size_t changedDepth_ = 0;
};

template <class F>
void Lifecycle::Guarded(const Component& component, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    HookFailed(component, hook, e.what());
  } catch (...) {
    HookFailed(component, hook, nullptr);
  }
}

}  // namespace Engine
