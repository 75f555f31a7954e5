/*
 * Keeps a device's state in two forms that must agree: a flat array with one slot for each control
 * kind, and two-axis controls for the sticks, the D-pad and the combined direction. SetControl and
 * SetStick write both forms, then UpdateDirection merges the D-pad with the left stick. NewFrame
 * and Reset run over both forms, so their edges stay in step.
 */
#include "engine/input/InputDevice.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace Engine {

Guid Guid::NewRandom() {
  // Each thread seeds its own generator once, so drawing an id needs no lock.
  thread_local std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  Guid guid;
  // Two zero words mean an empty id, so such a draw is repeated.
  do {
    guid = {generator(), generator()};
  } while (guid.IsEmpty());
  return guid;
}

std::string Guid::ToString() const {
  char text[40];
  // The id's 36 characters and the terminator fit in the 40 bytes. The high word gives the first
  // three groups (32, 16 and 16 bits), the low word the last two (16 and 48 bits).
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(high >> 32), unsigned((high >> 16) & 0xffff),
                unsigned(high & 0xffff), unsigned(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
  return text;
}

std::string_view InputDeviceStyleName(InputDeviceStyle style) {
  switch (style) {
    case InputDeviceStyle::Xbox360: return "Xbox360";
    case InputDeviceStyle::XboxOne: return "XboxOne";
    case InputDeviceStyle::PlayStation3: return "PlayStation3";
    case InputDeviceStyle::PlayStation4: return "PlayStation4";
    case InputDeviceStyle::PlayStation5: return "PlayStation5";
    case InputDeviceStyle::NintendoSwitch: return "NintendoSwitch";
    case InputDeviceStyle::Unknown: break;
  }
  return "Unknown";
}

InputDevice::InputDevice(InputDeviceInfo info) : guid_(Guid::NewRandom()), info_(std::move(info)) {}

const InputControl& InputDevice::GetControl(InputControlType kind) const {
  int index = static_cast<int>(kind);
  // Shared by all devices and never set, so it stays at 0 and released.
  static const InputControl kNone;
  if (index <= 0 || index >= kInputControlCount) return kNone;
  return controls_[static_cast<std::size_t>(index)];
}

bool InputDevice::AnyButtonIsPressed() const {
  // Slot 0 belongs to None and is skipped. The stick halves have slots too, so a stick pushed past
  // the threshold counts as a button here.
  for (int kind = 1; kind < kInputControlCount; ++kind) {
    if (controls_[static_cast<std::size_t>(kind)].IsPressed()) return true;
  }
  return false;
}

bool InputDevice::AnyButtonWasPressed() const {
  for (int kind = 1; kind < kInputControlCount; ++kind) {
    if (controls_[static_cast<std::size_t>(kind)].WasPressed()) return true;
  }
  return false;
}

bool InputDevice::SetControl(InputControlType kind, float value) {
  int index = static_cast<int>(kind);
  if (index <= 0 || index >= kInputControlCount) return false;
  InputControl& control = Control(kind);
  bool wasPressed = control.IsPressed();
  control.Set(value);
  // Relies on the four D-pad kinds having consecutive numbers.
  if (kind >= InputControlType::DPadUp && kind <= InputControlType::DPadRight) {
    // Opposite directions cancel out: Right at 1 and Left at 1 give x = 0.
    dpad_.Set(Control(InputControlType::DPadRight).Value() - Control(InputControlType::DPadLeft).Value(),
              Control(InputControlType::DPadUp).Value() - Control(InputControlType::DPadDown).Value());
    UpdateDirection();
  }
  return !wasPressed && control.IsPressed();
}

bool InputDevice::SetStick(Stick stick, float x, float y) {
  TwoAxisInputControl& axes = stick == Stick::Left ? leftStick_ : rightStick_;
  InputControlType first = stick == Stick::Left ? InputControlType::LeftStickUp : InputControlType::RightStickUp;
  // The offsets follow the enum's order of up, down, left, right: for the right stick, 6 + 3 is
  // RightStickRight.
  auto half = [&](int offset) -> InputControl& { return Control(static_cast<InputControlType>(static_cast<int>(first) + offset)); };
  bool wentDown = false;
  auto set = [&](int offset, float value) {
    InputControl& control = half(offset);
    bool before = control.IsPressed();
    control.Set(value);
    wentDown = wentDown || (!before && control.IsPressed());
  };
  // The stick goes first, because the four slots copy its clamped halves.
  axes.Set(x, y);
  set(0, axes.Up().Value());
  set(1, axes.Down().Value());
  set(2, axes.Left().Value());
  set(3, axes.Right().Value());
  if (stick == Stick::Left) UpdateDirection();
  return wentDown;
}

void InputDevice::UpdateDirection() {
  // Compares sizes but keeps the sign: -1 against 0.6 gives -1. On a tie the first argument, the
  // D-pad, wins.
  auto further = [](float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; };
  direction_.Set(further(dpad_.X(), leftStick_.X()), further(dpad_.Y(), leftStick_.Y()));
}

void InputDevice::NewFrame() {
  for (InputControl& control : controls_) control.NewFrame();
  for (TwoAxisInputControl* axes : {&leftStick_, &rightStick_, &dpad_, &direction_}) axes->NewFrame();
}

void InputDevice::Reset() {
  for (InputControl& control : controls_) control.Reset();
  for (TwoAxisInputControl* axes : {&leftStick_, &rightStick_, &dpad_, &direction_}) axes->Reset();
}

}  // namespace Engine
