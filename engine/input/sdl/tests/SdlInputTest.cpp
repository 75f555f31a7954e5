// The SDL backend, headless: SDL's virtual gamepads attach, press, move their sticks and detach;
// key events pushed to SDL's queue arrive as the engine's key codes.
#include "engine/input/sdl/SdlInputSource.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/sdl/SdlKeyMap.h"
#include "engine/input/sdl/tests/VirtualPad.h"

namespace {

using EngineTests::VirtualPad;

using Engine::InputControlType;
using Engine::InputDeviceStyle;
using Engine::KeyCode;

// The source is built in the constructor, so SDL's subsystems are running before a test body
// attaches its first virtual pad. Pads local to a test body are gone before the fixture, and with
// it the source, is destroyed.
class Sdl : public ::testing::Test {
 protected:
  Sdl() {
    auto source = std::make_unique<Engine::SdlInputSource>();
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. It owns
    // nothing and serves for calls that InputSource does not offer, such as HardwareGuid.
    source_ = source.get();
    input_.SetSource(std::move(source));
  }
  Engine::Input input_;
  Engine::SdlInputSource* source_;
};

TEST_F(Sdl, VirtualPadsAttachWithTheirStylesPressMoveAndDetach) {
  // The order of attaching decides the order in Devices(). This pad sits in a unique_ptr so that
  // the test can unplug it halfway; the other stays until the test ends.
  auto xbox = std::make_unique<VirtualPad>(0x045e, 0x02ea, "Test Xbox pad");
  VirtualPad ps4(0x054c, 0x05c4, "Test PS4 pad");
  input_.BeginFrame();
  ASSERT_EQ(input_.Devices().size(), 2u);
  // A copy of the handle, not a reference into the list: the device is still read below after it
  // has left the list.
  auto pad = input_.Devices()[0];
  EXPECT_EQ(pad->DeviceStyle(), InputDeviceStyle::XboxOne);
  EXPECT_EQ(pad->VendorId(), 0x045e);
  EXPECT_EQ(input_.Devices()[1]->DeviceStyle(), InputDeviceStyle::PlayStation4);
  EXPECT_NE(source_->HardwareGuid(pad->GUID()), "");

  xbox->Button(SDL_CONTROLLER_BUTTON_A, true);
  xbox->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  // SDL's stick axes grow downwards, so the lowest value is fully up; the engine's y grows
  // upwards, so RightStickUp must be the half that is pressed.
  xbox->Axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // pushed up
  // The top of SDL's axis range must arrive as exactly 1.
  xbox->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  input_.BeginFrame();
  EXPECT_TRUE(pad->GetControl(InputControlType::Action1).WasPressed());
  EXPECT_TRUE(pad->GetControl(InputControlType::DPadLeft).IsPressed());
  EXPECT_TRUE(pad->GetControl(InputControlType::RightStickUp).IsPressed());
  EXPECT_FALSE(pad->GetControl(InputControlType::RightStickDown).IsPressed());
  EXPECT_FLOAT_EQ(pad->GetControl(InputControlType::RightTrigger).Value(), 1.0f);
  EXPECT_EQ(input_.ActiveDevice(), pad);

  xbox->Button(SDL_CONTROLLER_BUTTON_A, false);
  input_.BeginFrame();
  EXPECT_TRUE(pad->GetControl(InputControlType::Action1).WasReleased());

  xbox.reset();  // unplugged
  input_.BeginFrame();
  ASSERT_EQ(input_.Devices().size(), 1u);
  EXPECT_FALSE(pad->IsAttached());
  // The d-pad button was never released by the pad, so it is the detaching that must clear it.
  EXPECT_FALSE(pad->GetControl(InputControlType::DPadLeft).IsPressed());
  // The active pad has gone, so the remaining one takes its place.
  EXPECT_EQ(input_.ActiveDevice()->DeviceStyle(), InputDeviceStyle::PlayStation4);
}

TEST_F(Sdl, KeyEventsArriveAsTheEngineCodes) {
  // The event is zeroed first, so fields that are not set here, such as the window id, are 0.
  // Events wait in SDL's queue until BeginFrame polls them.
  auto push = [](Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
  };
  push(SDL_KEYDOWN, SDLK_d);
  push(SDL_KEYDOWN, SDLK_UP);
  push(SDL_KEYDOWN, SDLK_KP_4);
  push(SDL_KEYDOWN, SDLK_F20);  // no engine code: nothing
  input_.BeginFrame();
  EXPECT_TRUE(input_.GetKeyDown(KeyCode::D));
  EXPECT_TRUE(input_.GetKeyDown(KeyCode::UpArrow));
  EXPECT_TRUE(input_.GetKeyDown(KeyCode::Keypad4));
  push(SDL_KEYUP, SDLK_UP);
  // The repeat is queued after the key up: taken for a press, it would leave UpArrow held and fail
  // the GetKey check below.
  push(SDL_KEYDOWN, SDLK_UP, 1);  // a repeat while held is no press
  input_.BeginFrame();
  EXPECT_TRUE(input_.GetKeyUp(KeyCode::UpArrow));
  EXPECT_FALSE(input_.GetKey(KeyCode::UpArrow));
  // D had no key up, so it is still held a frame later.
  EXPECT_TRUE(input_.GetKey(KeyCode::D));
}

// Pins the numbers themselves, because stored bindings depend on them: renumbering KeyCode would
// break them even if each name still matched. The cases cover both the ASCII range and the table,
// and 0 stands for a key without an engine code.
TEST(SdlKeyMap, TheNumbersOfTheKeyBindings) {
  struct Case {
    SDL_Keycode sdl;
    int code;
  } cases[] = {
      {SDLK_a, 97},       {SDLK_z, 122},   {SDLK_1, 49},      {SDLK_RETURN, 13},  {SDLK_ESCAPE, 27},
      {SDLK_SPACE, 32},   {SDLK_UP, 273},  {SDLK_DOWN, 274},  {SDLK_RIGHT, 275},  {SDLK_LEFT, 276},
      {SDLK_KP_0, 256},   {SDLK_KP_1, 257}, {SDLK_KP_9, 265}, {SDLK_KP_ENTER, 271}, {SDLK_F1, 282},
      {SDLK_LSHIFT, 304}, {SDLK_F20, 0},   {SDLK_AUDIOPLAY, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<int>(Engine::KeyCodeFromSdl(c.sdl)), c.code) << c.sdl;
}

}  // namespace
