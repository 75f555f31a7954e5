/*
 * Tracks which kind of device the player is using and which controller is selected, and tells
 * subscribers when either changes. Input events, touches and device changes only write the pending
 * values nextDeviceType_ and nextInputDevice_; OnFrame compares them with the current ones, takes
 * them over and raises the events. Callbacks therefore run from OnFrame, at most once per kind in
 * a frame. OnCreate builds the action set that the binding and selection methods use, so it has to
 * run before them.
 */
#include "input/InputDeviceDetector.h"

#include "engine/Runtime.h"

namespace Game {

using Engine::BindingSourceType;
using Engine::InputDeviceClass;
using Engine::InputDeviceStyle;

InputDeviceDetector::ControllerDetector::ControllerDetector(Engine::Input& input)
    : PlayerActionSet(input), ControllerAction(CreatePlayerAction("ControllerDetector")) {}

Engine::Input& InputDeviceDetector::input() const { return runtime().input(); }

// Folds the two pad brands into Joystick for callers that don't care about the brand; other types
// pass through unchanged.
InputDeviceType InputDeviceDetector::CurrentInputDeviceClass() const {
  if (curDeviceType_ == InputDeviceType::XboxJoystick || curDeviceType_ == InputDeviceType::Ps4Joystick) {
    return InputDeviceType::Joystick;
  }
  return curDeviceType_;
}

// Sets the pending type and makes the action set's last input type agree with it. Joystick and Max
// have no matching source, so for them the last input type stays as it was.
void InputDeviceDetector::InitDeviceType(InputDeviceType type) {
  nextDeviceType_ = type;
  switch (type) {
    case InputDeviceType::XboxJoystick:
    case InputDeviceType::Ps4Joystick:
      controllerDetector_->SetLastInputType(BindingSourceType::DeviceBindingSource);
      break;
    case InputDeviceType::MouseKeyboard:
      controllerDetector_->SetLastInputType(BindingSourceType::KeyBindingSource);
      break;
    case InputDeviceType::Touch:
      controllerDetector_->SetLastInputType(BindingSourceType::UnknownDeviceBindingSource);
      break;
    case InputDeviceType::Joystick:
    case InputDeviceType::Max:
      break;
  }
  controllerDetector_->SetLastInputTypeChangedTick(controllerDetector_->ControllerAction.LastInputTypeChangedTick());
}

int InputDeviceDetector::AddOnDeviceChanged(DeviceChanged callback) {
  // Both kinds of callback take ids from this one counter and share one map, so an id stands for a
  // single subscription.
  int id = nextCallbackId_++;
  callbacks_.emplace(id, deviceChanged_.Subscribe(std::move(callback)));
  return id;
}

void InputDeviceDetector::RemoveOnDeviceChanged(int id) { callbacks_.erase(id); }

int InputDeviceDetector::AddOnJoystickDeviceChanged(JoystickDeviceChanged callback) {
  int id = nextCallbackId_++;
  callbacks_.emplace(id, joystickChanged_.Subscribe(std::move(callback)));
  return id;
}

void InputDeviceDetector::RemoveOnJoystickDeviceChanged(int id) { callbacks_.erase(id); }

// The index counts controllers only: with a keyboard, pad A and pad B attached, index 1 skips the
// keyboard and selects pad B. If there is no such controller the selection becomes null, but the
// index is kept for the next attach or detach.
void InputDeviceDetector::SetControllerDevice(int index) {
  joystickDeviceIndex_ = index;
  nextInputDevice_ = nullptr;
  int seen = 0;
  for (const auto& device : input().Devices()) {
    if (device->DeviceClass() != InputDeviceClass::Controller) continue;
    if (seen++ == index) {
      nextInputDevice_ = device;
      break;
    }
  }
  controllerDetector_->SetDevice(nextInputDevice_);
}

void InputDeviceDetector::AddOneBinding(const Engine::BindingSource& key) {
  bool supported = key.type == BindingSourceType::DeviceBindingSource || key.type == BindingSourceType::KeyBindingSource ||
                   key.type == BindingSourceType::MouseBindingSource;
  if (!supported || controllerDetector_->BindingSourceDic.contains(key)) return;
  // The key maps to itself so that RemoveOneBinding can look up an equal key and hand the stored
  // binding to RemoveBinding.
  controllerDetector_->BindingSourceDic.emplace(key, key);
  controllerDetector_->ControllerAction.AddDefaultBinding(key);
}

void InputDeviceDetector::RemoveOneBinding(const Engine::BindingSource& key) {
  auto found = controllerDetector_->BindingSourceDic.find(key);
  if (found == controllerDetector_->BindingSourceDic.end()) return;
  // This must come before the erase, which destroys the entry that found refers to.
  controllerDetector_->ControllerAction.RemoveBinding(found->second);
  controllerDetector_->BindingSourceDic.erase(found);
}

void InputDeviceDetector::OnCreate() {
  controllerDetector_ = std::make_unique<ControllerDetector>(input());
  auto platform = runtime().application().GetPlatform();
  if (platform == Engine::Platform::IPhone || platform == Engine::Platform::Android) InitDeviceType(InputDeviceType::Touch);
  // Subscribed after the touch preset above, because the handler turns every source other than
  // DeviceBindingSource into MouseKeyboard.
  kindChanged_ = controllerDetector_->OnLastInputTypeChanged().Subscribe([this](BindingSourceType type) {
    OnLastInputTypeChanged(type);
  });
  attached_ = input().OnDeviceAttached().Subscribe([this](const auto& device) { OnDeviceCountChanged(device, 1); });
  detached_ = input().OnDeviceDetached().Subscribe([this](const auto& device) { OnDeviceCountChanged(device, -1); });
  // The attach event covers later arrivals, so controllers already present are counted here.
  joystickCount_ = 0;
  for (const auto& device : input().Devices()) joystickCount_ += device->DeviceClass() == InputDeviceClass::Controller;
  SetControllerDevice(joystickDeviceIndex_);
}

void InputDeviceDetector::OnFrame() {
  // A pending change away from Touch is left to go through even while a finger is down.
  if (input().TouchCount() > 0 && nextDeviceType_ != InputDeviceType::Touch && curDeviceType_ != InputDeviceType::Touch) {
    nextDeviceType_ = InputDeviceType::Touch;
    controllerDetector_->SetLastInputType(BindingSourceType::UnknownDeviceBindingSource);
  }
  if (curDeviceType_ != nextDeviceType_) {
    // The current type is updated before the event, so a callback that asks for it gets the new
    // one. A change undone before this frame raises nothing.
    curDeviceType_ = nextDeviceType_;
    deviceChanged_.Raise(curDeviceType_);
  }
  if (joystickDevice_ != nextInputDevice_) {
    joystickDevice_ = nextInputDevice_;
    joystickChanged_.Raise(joystickDevice_);
  }
}

void InputDeviceDetector::OnLastInputTypeChanged(BindingSourceType type) {
  if (type == BindingSourceType::DeviceBindingSource) {
    ControllerCheck();
  } else {
    nextDeviceType_ = InputDeviceType::MouseKeyboard;
  }
}

void InputDeviceDetector::ControllerCheck() {
  const auto& active = input().ActiveDevice();
  // Compares with the controller OnFrame last took over, so input from an unselected pad, or one
  // still pending, does not change the type.
  if (!active || joystickDevice_ != active) return;
  switch (active->DeviceStyle()) {
    case InputDeviceStyle::Xbox360:
    case InputDeviceStyle::XboxOne: nextDeviceType_ = InputDeviceType::XboxJoystick; break;
    case InputDeviceStyle::PlayStation4: nextDeviceType_ = InputDeviceType::Ps4Joystick; break;
    default: break;
  }
}

void InputDeviceDetector::OnDeviceCountChanged(const std::shared_ptr<Engine::InputDevice>& device, int change) {
  if (device->DeviceClass() != InputDeviceClass::Controller) return;
  joystickCount_ += change;
  // The index is a position among the controllers, so one coming or going can put a different pad
  // there, and the selection is made again.
  SetControllerDevice(joystickDeviceIndex_);
}

}  // namespace Game
