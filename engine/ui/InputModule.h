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
};

class StandaloneInputModule : public BaseInputModule {
 public:
  static constexpr double kClickInterval = 0.3;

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
  void ProcessPress(PointerEventData& data, const PointerSample& sample);
  void ProcessRelease(PointerEventData& data, const PointerSample& sample);
  void ProcessDrag(PointerEventData& data);
  void DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data);

  PointerSource* source_ = nullptr;
  std::unique_ptr<PointerSource> engineInput_;
  std::vector<PointerSample> samples_;
  std::vector<RaycastResult> hits_;
  std::vector<std::unique_ptr<PointerEventData>> pointers_;
};

}  // namespace Engine::UI
