// The gamepad UI input module end to end through the SDL backend: one of SDL's virtual pads moves
// the selection with its D-pad and its stick, submits with its bottom face button and cancels with
// its right one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/sdl/SdlInputSource.h"
#include "engine/input/sdl/tests/VirtualPad.h"
#include "input/tests/UiModuleTest.h"
#include "input/ui/JoystickInputModule.h"

namespace InputTests {
namespace {

TEST_F(UiModuleTest, AnSdlPadDrivesTheGamepadModule) {
  runtime_.input().SetSource(std::make_unique<Engine::SdlInputSource>());
  EngineTests::VirtualPad pad(0x045e, 0x02ea, "Test Xbox pad");
  Grid(3, 2);
  auto& module = eventObject_->AddComponent<Game::JoystickInputModule>();
  Frame(2);
  ASSERT_EQ(runtime_.input().Devices().size(), 1u);
  auto tap = [&](SDL_GameControllerButton button) {
    pad.Button(button, true);
    Frame();
    pad.Button(button, false);
    Frame(10);
  };
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // activates, selecting the first button, and moves
  EXPECT_EQ(Selected(), "r0c1");
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // SDL's y grows downwards
  Frame();
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Frame(10);
  EXPECT_EQ(Selected(), "r1c1");
  tap(SDL_CONTROLLER_BUTTON_A);
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r1c1 submit", "r1c1 cancel"}));
  EXPECT_FALSE(module.thisCancelState);
}

}  // namespace
}  // namespace InputTests
