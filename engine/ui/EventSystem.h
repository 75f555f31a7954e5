#pragma once
// The UI event system: the selected object, raycasts over the UI, and the input modules that turn
// pointers and keys into UI events.
//
// The current event system is the first one enabled. Every frame (in the frame phase, when its
// OnFrame runs) it updates its input modules (components on its own object), asks each enabled and
// supported one once whether it should be active, activates the first that says so (the active one
// stays when none does; a disabled one is deactivated), and lets the active one process the frame.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventData.h"

namespace Engine::UI {

class BaseInputModule;

class EventSystem : public Component {
 public:
  // Pixels a pointer must move past its press before a drag begins.
  int pixelDragThreshold = 10;
  bool sendNavigationEvents = true;
  Handle<SceneObject> firstSelectedGameObject;

  static EventSystem* current();

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

  SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
  bool alreadySelecting() const { return selecting_; }
  // Deselect to the old selection, then select to the new one (with that event data). Selecting
  // while a selection is being made, or the object already selected, does nothing.
  void SetSelectedGameObject(SceneObject* object, BaseEventData* data);
  void SetSelectedGameObject(SceneObject* object);

  // The raycast targets under the pointer's position, front first: by the canvas's sort order,
  // then by drawing order. Inactive, disabled, group-hidden and mask-clipped targets are left out.
  // `results` is cleared first. Each target's bounds are kept between calls (HitBounds.h), so
  // most misses cost a comparison; nothing is allocated once `results` has room.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

  // Whether the pointer (the mouse: -1) is over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  BaseInputModule* currentInputModule() const;

 private:
  Handle<BaseInputModule> module_;
  Handle<SceneObject> selected_;
  bool selecting_ = false;
};

// Whether `a` is drawn before `b`: tree order of the scene (a parent before its children).
bool DrawnBefore(const SceneObject& a, const SceneObject& b);

}  // namespace Engine::UI
