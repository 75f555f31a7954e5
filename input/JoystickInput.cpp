/*
 * Turns the state of one gamepad into one key word per update. P1Input uses the list index only
 * once, to copy the device's GUID; InputUpdate then searches the current device list for that
 * GUID, so a change of list order cannot switch the player to another pad. When the search finds
 * nothing, addInputData is not called.
 */
#include "input/JoystickInput.h"

#include <stdexcept>
#include <string>

#include "battle/step/GameData.h"
#include "engine/Runtime.h"
#include "input/KeyWord.h"

namespace Game {

using Engine::InputControlType;

// The position in this table is the game key number, so the order must stay: entry 0, DPadRight,
// fills bits 0 and 1 of the word, and entry 14, RightStickRight, fills bits 28 and 29.
const InputControlType JoystickInput::kDefaultControls[15] = {
    InputControlType::DPadRight,        InputControlType::DPadLeft,      InputControlType::DPadUp,
    InputControlType::DPadDown,         InputControlType::Action3,       InputControlType::Action4,
    InputControlType::Action1,          InputControlType::Action2,       InputControlType::RightBumper,
    InputControlType::LeftBumper,       InputControlType::RightStickButton, InputControlType::RightStickUp,
    InputControlType::RightStickDown,   InputControlType::RightStickLeft, InputControlType::RightStickRight};

std::unique_ptr<JoystickInput> JoystickInput::P1Input(int index) {
  const auto& devices = Engine::Runtime::Current().input().Devices();
  if (index < 0 || static_cast<std::size_t>(index) >= devices.size()) {
    throw std::out_of_range("JoystickInput.P1Input: no device at index " + std::to_string(index) + " (" +
                            std::to_string(devices.size()) + " attached)");
  }
  auto input = std::make_unique<JoystickInput>();
  input->guid = devices[static_cast<std::size_t>(index)]->GUID();
  input->lstKeyBoard.assign(std::begin(kDefaultControls), std::end(kDefaultControls));
  return input;
}

void JoystickInput::InputUpdate(GameData& gameData, std::uint32_t currentFrameCount) {
  for (const auto& device : Engine::Runtime::Current().input().Devices()) {
    if (device->GUID() != guid) continue;
    std::uint32_t word = BuildKeyWord(lstKeyBoard.size(), isGuideing, [&](std::size_t i) {
      const Engine::InputControl& control = device->GetControl(lstKeyBoard[i]);
      return KeyReading{control.WasReleased(), control.WasPressed(), control.IsPressed()};
    });
    addInputData(currentFrameCount + static_cast<std::uint32_t>(gameData.ConterFrame), word);
    return;
  }
}

}  // namespace Game
