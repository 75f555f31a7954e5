#pragma once
// The scene-level coordinator of key and gamepad focus navigation, on the UI's "EventSystem"
// object next to the keyboard and gamepad UI input modules: the stack of open focus windows
// (newest first), the window with the focus, the switch between the two modules when the "UI"
// device detector announces another kind of device, the forwarding of the modules' move and press
// notifications to the focused window, and a fresh gamepad cancel press posted to the scripts as
// "ANDROID_BACK_CLICK". Windows are held weakly. Main thread only.
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/SceneSingleton.h"
#include "engine/ui/EventSystem.h"
#include "input/InputDeviceType.h"
#include "input/ui/InputModuleBase.h"

namespace Game {

class JoystickControlUI;
class KeyBoardInputModule;
class JoystickInputModule;

class JoystickControlUIManager : public Engine::SceneSingleton<JoystickControlUIManager> {
 public:
  static constexpr const char* kBackEvent = "ANDROID_BACK_CLICK";

  Engine::Handle<Engine::SceneObject> selectUI;
  std::vector<Engine::Handle<JoystickControlUI>> windowOpenStack;
  bool IsActiveJoystickControl = false;

  JoystickControlUI* Current() const { return current_.Get(); }
  void SetCurrent(JoystickControlUI* jc);
  Engine::UI::EventSystem* EventSystem() const;
  InputModuleBase* Module() const;
  bool IsActive() const { return isActive_; }
  void SetIsActive(bool value);
  bool CanControlUI() const;
  static bool IsEnableControlUI();

  void AddWindow(JoystickControlUI& jc);
  // An index outside the stack is ignored.
  void RemoveWindow(int index);
  bool IsTopWindow(const JoystickControlUI* jc) const;
  void ExitControlUI();
  bool MouseDownEvent(InputState state, Engine::SceneObject* go);
  bool MoveEvent(InputState state, MoveDirection dir, Engine::SceneObject* lastSelectGo);

  // The reactions to a device kind announced by the "UI" detector (public for the scripts).
  void OnDeviceKind(InputDeviceType type);
  void SwitchModule(InputDeviceType type);

  void OnStart() override;
  void OnFrame() override;

 protected:
  void Init() override;

 private:
  void SendNavigation();

  Engine::Handle<JoystickControlUI> current_;
  Engine::Handle<KeyBoardInputModule> keyboard_;
  Engine::Handle<JoystickInputModule> joystick_;
  bool isActive_ = true;
};

}  // namespace Game
