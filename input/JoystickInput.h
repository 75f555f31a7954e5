#pragma once
// The gamepad key producer of one local player: bound to one device object by its id, it reads the
// controls bound to the 15 game keys (see KeyWord.h) and offers the word like the keyboard producer.
// While its device is not in the device list (unplugged; a pad plugged in again is a new device
// with a new id) it offers nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/keys/GameInput.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputDevice.h"

namespace Game {

class JoystickInput : public GameInput {
 public:
  JoystickInput() { type = 3; }

  std::vector<Engine::InputControlType> lstKeyBoard;  // entry i: the control read for game key i
  Engine::Guid guid;                                  // the bound device

  // Bound to the device at `index` of the device list, with the controls of kDefaultControls.
  // std::out_of_range when there is no such device.
  static std::unique_ptr<JoystickInput> P1Input(int index);
  static const Engine::InputControlType kDefaultControls[15];

  void SetInput(const std::vector<Engine::InputControlType>& controls) { lstKeyBoard = controls; }
  void InputUpdate(GameData& gameData, std::uint32_t currentFrameCount) override;
};

}  // namespace Game
