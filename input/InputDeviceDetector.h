#pragma once
// A named detector of the kind of input the player is using (InputDeviceType), and of the gamepad
// that UI navigation follows. Handed out by InputDeviceDetectorManager::Get.
//
// It listens through an action set of one action, "ControllerDetector", to the bindings that
// AddBinding gives it: input through a gamepad-control binding of the followed pad, while that pad
// is the active device, means the pad's style (Xbox or PlayStation 4; other styles change nothing);
// input through a key or mouse binding means MouseKeyboard; a touch on the screen means Touch. A
// change is announced in the detector's next frame (never inside the callback that saw it), to the
// OnDeviceChanged callbacks; a change of the followed pad to the OnJoystickDeviceChanged callbacks.
// The first active frame always announces a kind (Touch on phones, else MouseKeyboard, unless
// InitDeviceType preset another). Attaching or detaching a pad re-chooses the followed pad by its
// position among the controllers. A disabled detector is not updated and announces nothing.
//
// When it is destroyed it stops listening to the engine's device events and its action set leaves
// the engine's input.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ranges>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Subscription.h"
#include "engine/input/InputDevice.h"
#include "engine/input/PlayerAction.h"
#include "input/InputDeviceType.h"

namespace Game {

class InputDeviceDetector : public Engine::Component {
 public:
  using DeviceChanged = std::function<void(InputDeviceType)>;
  using JoystickDeviceChanged = std::function<void(const std::shared_ptr<Engine::InputDevice>&)>;

  // The listener: an action set with the one action "ControllerDetector".
  class ControllerDetector : public Engine::PlayerActionSet {
   public:
    explicit ControllerDetector(Engine::Input& input);
    Engine::PlayerAction& ControllerAction;
    std::map<Engine::BindingSource, Engine::BindingSource> BindingSourceDic;  // bound key -> binding made
  };

  std::string name;  // the name it was handed out under

  bool IsActive() const { return Enabled(); }
  void SetIsActive(bool active) { SetEnabled(active); }
  int JoystickCount() const { return joystickCount_; }
  const std::shared_ptr<Engine::InputDevice>& JoystickDevice() const { return joystickDevice_; }
  InputDeviceType CurDeviceType() const { return curDeviceType_; }
  // CurDeviceType with the Xbox and PlayStation 4 kinds folded into Joystick.
  InputDeviceType CurrentInputDeviceClass() const;
  int JoystickDeviceIndex() const { return joystickDeviceIndex_; }
  const ControllerDetector& Listener() const { return *controllerDetector_; }

  void InitDeviceType(InputDeviceType type);
  // Each Add gives a number that Remove takes; several callbacks may be registered.
  int AddOnDeviceChanged(DeviceChanged callback);
  void RemoveOnDeviceChanged(int id);
  int AddOnJoystickDeviceChanged(JoystickDeviceChanged callback);
  void RemoveOnJoystickDeviceChanged(int id);
  // Follows the index-th controller of the device list (0-based, controllers only); none when there
  // are fewer, and a later attach re-chooses by the same index.
  void SetControllerDevice(int index);

  // Keys: an array or list of gamepad control kinds, keyboard keys, mouse controls or binding
  // sources. A key already bound is skipped; a binding of no supported kind makes nothing.
  template <std::ranges::input_range Keys>
  void AddBinding(const Keys& keys) {
    for (const auto& key : keys) AddOneBinding(Engine::BindingSource(key));
  }
  template <std::ranges::input_range Keys>
  void RemoveBinding(const Keys& keys) {
    for (const auto& key : keys) RemoveOneBinding(Engine::BindingSource(key));
  }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void AddOneBinding(const Engine::BindingSource& key);
  void RemoveOneBinding(const Engine::BindingSource& key);
  void OnLastInputTypeChanged(Engine::BindingSourceType type);
  void ControllerCheck();
  void OnDeviceCountChanged(const std::shared_ptr<Engine::InputDevice>& device, int change);
  Engine::Input& input() const;

  int joystickCount_ = 0;
  int joystickDeviceIndex_ = 0;
  std::shared_ptr<Engine::InputDevice> joystickDevice_, nextInputDevice_;
  InputDeviceType curDeviceType_ = InputDeviceType::Max;
  InputDeviceType nextDeviceType_ = InputDeviceType::MouseKeyboard;
  std::unique_ptr<ControllerDetector> controllerDetector_;
  Engine::Event<InputDeviceType> deviceChanged_;
  Engine::Event<const std::shared_ptr<Engine::InputDevice>&> joystickChanged_;
  std::map<int, Engine::Subscription> callbacks_;
  int nextCallbackId_ = 1;
  // Last: cancelled first when the detector goes, before what their handlers use.
  Engine::Subscription kindChanged_, attached_, detached_;
};

}  // namespace Game
