#pragma once
// The kinds of input the device detector tells apart.
#include <cstdint>

namespace Game {

enum class InputDeviceType : std::int32_t {
  MouseKeyboard = 0,
  Joystick = 1,      // a gamepad of no particular style; only InitDeviceType sets it
  XboxJoystick = 2,  // Xbox 360 or Xbox One style
  Ps4Joystick = 3,   // PlayStation 4 style
  Touch = 4,
  Max = 5,           // no kind yet
};

}  // namespace Game
