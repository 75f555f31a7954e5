#pragma once
// Input modules: what turns a frame of input into UI events. The event system asks each of its
// modules every frame whether it should be active and lets the active one process the frame.
//
// StandaloneInputModule is the standard pointer module: for each pointer it sends enter and exit
// across the hierarchy, down to the handler under the press (and potential-drag to the drag
// handler), begin-drag once the pointer moved more than the drag threshold, drag, and on release
// up, click (when released over the object that took the down), drop (on the object under the
// pointer) and end-drag (on the dragged object); scroll; and update-selected to the selected
// object. Clicks within 0.3 seconds count up.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/PointerSource.h"

namespace Engine::UI {

class EventSystem;

class BaseInputModule : public Component {
 public:
  // Presses of one target within this many seconds count up as clicks.
  static constexpr double kClickInterval = 0.3;

  virtual void UpdateModule() {}
  // Asked exactly once a frame of every enabled module (a module may sample its input here).
  virtual bool ShouldActivateModule() { return IsActiveAndEnabled(); }
  // A module that is not supported is never asked and never activated.
  virtual bool IsModuleSupported() const { return true; }
  virtual void ActivateModule() {}
  virtual void DeactivateModule() {}
  virtual void Process() = 0;
  virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }

  EventSystem* eventSystem() const;

 protected:
  // The first raycast result, or an empty one.
  static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
  // Exit from the objects the pointer left (below the common ancestor), enter to the new ones.
  static void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);

  // The pointer steps that every pointer module shares, on the pointer's current raycast.
  // A press: the selection is cleared unless the pressed object's select handler is selected;
  // with `enter`, exit and enter move to the pressed object first; down goes up the hierarchy;
  // clicks on the same target within kClickInterval of unscaled time count up; the drag handler
  // is told of a potential drag.
  void PressPointer(PointerEventData& data, bool enter);
  // A release over `currentOverGo`: up to the press target, a click when it is the click handler
  // there and the pointer is still eligible, a drop of a dragging pointer (also after a click
  // unless `dropOnlyWithoutClick`), then end-drag. Enter and exit are left to the caller.
  void ReleasePointer(PointerEventData& data, SceneObject* currentOverGo, bool dropOnlyWithoutClick);
  // A moving pressed pointer: begin-drag past the event system's threshold, then drag (a press
  // target other than the dragged object gets its up and loses the click).
  void DragPointer(PointerEventData& data);
  void DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data);
};

class StandaloneInputModule : public BaseInputModule {
 public:
  StandaloneInputModule() = default;
  // A copy reads the same source and starts with no pointers.
  StandaloneInputModule(const StandaloneInputModule& other) : BaseInputModule(other), source_(other.source_) {}

  // Not owned: the source must outlive the module. None: the engine's input (InputPointerSource).
  void SetPointerSource(PointerSource* source) { source_ = source; }

  void Process() override;
  bool IsPointerOverGameObject(int pointerId) const override;
  // The event data of a pointer, or null when the module has not seen it.
  PointerEventData* GetPointerData(int pointerId);

 private:
  PointerEventData& DataFor(int pointerId);
  void ProcessRelease(PointerEventData& data, const PointerSample& sample);

  PointerSource* source_ = nullptr;
  std::unique_ptr<PointerSource> engineInput_;
  std::vector<PointerSample> samples_;
  std::vector<RaycastResult> hits_;
  std::vector<std::unique_ptr<PointerEventData>> pointers_;
};

}  // namespace Engine::UI
