#pragma once
// Put by a focus window on every item it gathers: passes the event system's selection events of
// the item to callbacks, and tells the window when the item is enabled or disabled so that it
// rebuilds its navigation. The window is held weakly: once it is gone the trigger does nothing.
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "input/focus/CacheData.h"

namespace Game {

class JoystickControlUI;

class JoystickControlEventTriggr : public Engine::Component,
                                   public Engine::UI::IUpdateSelectedHandler,
                                   public Engine::UI::ISelectHandler,
                                   public Engine::UI::IDeselectHandler,
                                   public Engine::UI::ISubmitHandler,
                                   public Engine::UI::ICancelHandler {
 public:
  using Callback = std::function<void(Engine::SceneObject*)>;

  Engine::Handle<JoystickControlUI> joystickControllUI;
  CacheData cacheData;
  Callback OnSelectDelegate, OnUpdateSelectedDelegate, OnDeselectDelegate, OnCancelDelegate, OnSubmitDelegate;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdateSelected(Engine::UI::BaseEventData&) override { Call(OnUpdateSelectedDelegate); }
  void OnSelect(Engine::UI::BaseEventData&) override { Call(OnSelectDelegate); }
  void OnDeselect(Engine::UI::BaseEventData&) override { Call(OnDeselectDelegate); }
  void OnSubmit(Engine::UI::BaseEventData&) override { Call(OnSubmitDelegate); }
  void OnCancel(Engine::UI::BaseEventData&) override { Call(OnCancelDelegate); }

 private:
  void Call(const Callback& callback) {
    if (callback) callback(&sceneObject());
  }
};

}  // namespace Game
