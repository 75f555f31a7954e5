// The gamepad producer: binding by position, the control of each game key, unplugging.
#include "input/JoystickInput.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "input/tests/InputTest.h"

namespace InputTests {
namespace {

using Engine::InputControlType;
using Game::JoystickInput;
using Pairs = std::vector<std::uint32_t>;

class Joystick : public InputTest {
 protected:
  Engine::Guid Attach(Engine::InputDeviceClass deviceClass = Engine::InputDeviceClass::Controller) {
    return inject().AttachPad({.deviceClass = deviceClass});
  }
  // The frame runs first so that the injected input has reached the devices when the producer
  // reads them. The frame number is the caller's and is what the producer writes into keyPack.
  void Step(JoystickInput& producer, std::uint32_t frame) {
    Frame();
    producer.InputUpdate(gameData_, frame);
  }
};

// The device of unknown class takes position 0, so the pad is at 1. With two devices, both 2 and
// -1 are out of range and throw.
TEST_F(Joystick, BindsTheDeviceAtAPositionOfTheWholeList) {
  Attach(Engine::InputDeviceClass::Unknown);
  Engine::Guid pad = Attach();
  Frame();
  auto producer = JoystickInput::P1Input(1);
  EXPECT_EQ(producer->guid, pad);
  EXPECT_EQ(producer->type, 3);
  EXPECT_EQ(producer->lstKeyBoard.size(), 15u);
  EXPECT_THROW(JoystickInput::P1Input(2), std::out_of_range);
  EXPECT_THROW(JoystickInput::P1Input(-1), std::out_of_range);
}

// keyPack is a flat list of frame and bits in turn. Each key has two bits at 2 * key, 3 for the
// press and 2 for the release. Key 4 is tapped in frames 9 and 10 and gives {9, 768, 10, 512}.
TEST_F(Joystick, EachGameKeyReadsItsControl) {
  Engine::Guid pad = Attach();
  Frame();
  auto producer = JoystickInput::P1Input(0);
  struct Case {
    int key;
    InputControlType control;  // pressed alone
  } cases[] = {
      {0, InputControlType::DPadRight},  {1, InputControlType::DPadLeft},      {2, InputControlType::DPadUp},
      {3, InputControlType::DPadDown},   {4, InputControlType::Action3},       {5, InputControlType::Action4},
      {6, InputControlType::Action1},    {7, InputControlType::Action2},       {8, InputControlType::RightBumper},
      {9, InputControlType::LeftBumper}, {10, InputControlType::RightStickButton},
  };
  std::uint32_t frame = 1;
  for (const Case& c : cases) {
    // Empties keyPack so that each case is compared alone, while the frame numbers run on.
    producer->CleanCache();
    inject().PressControl(pad, c.control);
    Step(*producer, frame++);
    inject().ReleaseControl(pad, c.control);
    Step(*producer, frame++);
    // frame has moved on twice by now, so frame - 2 is the press and frame - 1 the release.
    EXPECT_EQ(producer->keyPack, (Pairs{frame - 2, 3u << (2 * c.key), frame - 1, 2u << (2 * c.key)})) << c.key;
  }
  // The right stick's four directions are keys 11 to 14.
  struct StickCase {
    float x, y;
    int key;
  } sticks[] = {{0, 0.9f, 11}, {0, -0.9f, 12}, {-0.9f, 0, 13}, {0.9f, 0, 14}};
  for (const StickCase& c : sticks) {
    producer->CleanCache();
    inject().SetStick(pad, Engine::Stick::Right, c.x, c.y);
    Step(*producer, frame++);
    // Centring the stick is the release. The highest key, 14, uses bits 28 and 29, so all fifteen
    // fit in 32 bits.
    inject().SetStick(pad, Engine::Stick::Right, 0, 0);
    Step(*producer, frame++);
    EXPECT_EQ(producer->keyPack, (Pairs{frame - 2, 3u << (2 * c.key), frame - 1, 2u << (2 * c.key)})) << c.key;
  }
}

// The producer stays bound to the guid it took at the start, so the pad that returns under a new
// one is not read. Only the press of key 6 from frame 1 remains, 3 shifted by 12; unplugging adds
// no release pair.
TEST_F(Joystick, AnUnpluggedPadSendsNothingEvenWhenItReturns) {
  Engine::Guid pad = Attach();
  Frame();
  auto producer = JoystickInput::P1Input(0);
  inject().PressControl(pad, InputControlType::Action1);
  Step(*producer, 1);
  inject().DetachPad(pad);  // unplugged while the button is held
  Step(*producer, 2);
  Engine::Guid again = Attach();  // the same pad plugged in again: a new device
  inject().PressControl(again, InputControlType::Action1);
  Step(*producer, 3);
  inject().ReleaseControl(again, InputControlType::Action1);
  Step(*producer, 4);
  EXPECT_EQ(producer->keyPack, (Pairs{1, 3u << 12}));
}

}  // namespace
}  // namespace InputTests
