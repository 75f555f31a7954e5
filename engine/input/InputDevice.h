#pragma once
// One gamepad (or other input device) in the engine's device list.
//
// Every device object gets a fresh random 128-bit id when it is made: a pad that is unplugged and
// plugged in again is a new device object with a new id. The engine drives the values (Input and
// its sources); scripts and the core read them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputControl.h"

namespace Engine {

struct Guid {
  std::uint64_t high = 0, low = 0;

  static Guid NewRandom();
  bool IsEmpty() const { return high == 0 && low == 0; }
  std::string ToString() const;  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower-case hex
  constexpr bool operator==(const Guid&) const = default;
};

enum class InputDeviceClass { Unknown, Controller, Keyboard, Mouse };
enum class InputDeviceStyle { Unknown, Xbox360, XboxOne, PlayStation3, PlayStation4, PlayStation5, NintendoSwitch };
std::string_view InputDeviceStyleName(InputDeviceStyle style);

enum class Stick { Left, Right };

struct InputDeviceInfo {
  std::string name = "Gamepad";
  InputDeviceClass deviceClass = InputDeviceClass::Controller;
  InputDeviceStyle style = InputDeviceStyle::Unknown;
  int vendorId = 0, productId = 0;
};

class InputDevice {
 public:
  explicit InputDevice(InputDeviceInfo info);

  const Guid& GUID() const { return guid_; }
  const std::string& Name() const { return info_.name; }
  InputDeviceClass DeviceClass() const { return info_.deviceClass; }
  InputDeviceStyle DeviceStyle() const { return info_.style; }
  int VendorId() const { return info_.vendorId; }
  int ProductId() const { return info_.productId; }
  bool IsAttached() const { return attached_; }

  // The control of a kind; None and unknown kinds give a control that is never pressed.
  const InputControl& GetControl(InputControlType kind) const;
  const InputControl& GetControl(int kind) const { return GetControl(static_cast<InputControlType>(kind)); }
  const TwoAxisInputControl& LeftStick() const { return leftStick_; }
  const TwoAxisInputControl& RightStick() const { return rightStick_; }
  const TwoAxisInputControl& DPad() const { return dpad_; }
  // The D-pad and the left stick together: on each axis the one pushed further.
  const TwoAxisInputControl& Direction() const { return direction_; }
  bool AnyButtonIsPressed() const;
  bool AnyButtonWasPressed() const;

  // ---- Driven by the engine's input (Input and its sources) ----
  // A one-axis control's new value. The stick halves are set through SetStick; the D-pad
  // directions here also move DPad and Direction. True when a control went down.
  bool SetControl(InputControlType kind, float value);
  bool SetStick(Stick stick, float x, float y);
  void NewFrame();
  void Reset();  // everything released and at rest, without edges
  void SetAttached(bool attached) { attached_ = attached; }

 private:
  InputControl& Control(InputControlType kind) { return controls_[static_cast<std::size_t>(kind)]; }
  void UpdateDirection();

  Guid guid_;
  InputDeviceInfo info_;
  bool attached_ = false;
  std::array<InputControl, kInputControlCount> controls_{};
  TwoAxisInputControl leftStick_, rightStick_, dpad_, direction_;
};

}  // namespace Engine
