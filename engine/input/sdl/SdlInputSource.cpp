/*
 * Reads SDL's event queue and passes each input on to Input in the engine's own terms: its control
 * kinds, key codes, axis ranges and a y that grows upwards. Gamepads are opened and closed as SDL
 * reports them, and the pad list links SDL's instance id to the engine's device. Open must have
 * added a pad before its button and axis events have any effect. Keyboard, mouse and touch events
 * need no such entry.
 */
#include "engine/input/sdl/SdlInputSource.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/input/sdl/SdlKeyMap.h"

namespace Engine {
namespace {

// The constructor and destructor use the same mask, so each subsystem started is also given back.
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Buttons without a counterpart become None, a kind that InputDevice::SetControl turns down.
InputControlType ControlOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return InputControlType::Action1;
    case SDL_CONTROLLER_BUTTON_B: return InputControlType::Action2;
    case SDL_CONTROLLER_BUTTON_X: return InputControlType::Action3;
    case SDL_CONTROLLER_BUTTON_Y: return InputControlType::Action4;
    case SDL_CONTROLLER_BUTTON_BACK: return InputControlType::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return InputControlType::Guide;
    case SDL_CONTROLLER_BUTTON_START: return InputControlType::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return InputControlType::LeftStickButton;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return InputControlType::RightStickButton;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return InputControlType::LeftBumper;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return InputControlType::RightBumper;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return InputControlType::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return InputControlType::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return InputControlType::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return InputControlType::DPadRight;
    default: return InputControlType::None;
  }
}

InputDeviceStyle StyleOf(SDL_GameController* controller) {
  switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_XBOX360: return InputDeviceStyle::Xbox360;
    case SDL_CONTROLLER_TYPE_XBOXONE: return InputDeviceStyle::XboxOne;
    case SDL_CONTROLLER_TYPE_PS3: return InputDeviceStyle::PlayStation3;
    case SDL_CONTROLLER_TYPE_PS4: return InputDeviceStyle::PlayStation4;
    case SDL_CONTROLLER_TYPE_PS5: return InputDeviceStyle::PlayStation5;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return InputDeviceStyle::NintendoSwitch;
    default: return InputDeviceStyle::Unknown;
  }
}

// The range of Sint16 is lopsided: 32767 gives exactly 1, but -32768 gives slightly less than -1
// and is raised to -1.
float Axis(Sint16 value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); }

// Window pixels with the origin at the bottom left; without the window, SDL's numbers as they are.
Vector2 FromWindow(Uint32 windowId, float x, float y) {
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // In a window 720 high, SDL's y = 100 becomes 620.
    return {x, static_cast<float>(height) - y};
  }
  return {x, y};
}

Vector2 FingerPosition(const SDL_TouchFingerEvent& finger) {
  if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // SDL gives finger positions as fractions of the window, from the top left. In a 1280 by 720
    // window, (0.25, 0.25) becomes (320, 540).
    return {finger.x * static_cast<float>(width), (1 - finger.y) * static_cast<float>(height)};
  }
  // Without a window there is no size to scale by, so the result stays a fraction, with y still
  // turned over.
  return {finger.x, 1 - finger.y};
}

// SDL's finger ids have 64 bits. Keeping the low 31 gives an int that is never negative, and the
// same finger gets the same number in its down, motion and up events: 0x80000005 becomes 5.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

SdlInputSource::SdlInputSource() {
  // Set before the subsystem starts, so that gamepads keep reporting while the window is in the
  // background.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // When this throws, the destructor does not run, so nothing is shut down that did not start.
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    throw std::runtime_error(std::string("SDL input could not start: ") + SDL_GetError());
  }
}

SdlInputSource::~SdlInputSource() {
  // The controllers are closed while their subsystem is still running.
  for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  SDL_QuitSubSystem(kSubsystems);
}

// The pointer leads into the pad list, so it must not be kept across Open or Close, which may move
// the entries.
SdlInputSource::Pad* SdlInputSource::FindPad(std::int32_t instance) {
  for (Pad& pad : pads_) {
    if (pad.instance == instance) return &pad;
  }
  return nullptr;
}

std::string SdlInputSource::HardwareGuid(const Guid& device) const {
  for (const Pad& pad : pads_) {
    if (pad.device->GUID() != device) continue;
    char text[64];
    // This id describes the hardware, unlike the device's random one, so two pads of the same
    // model can share it. Its 32 hex digits and terminator fit well within the buffer.
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(pad.controller)), text, sizeof text);
    return text;
  }
  return "";
}

void SdlInputSource::Open(Input& input, int deviceIndex) {
  // Joysticks for which SDL has no gamepad mapping are left out.
  if (!SDL_IsGameController(deviceIndex)) return;
  // The device index is just a place in SDL's present list and can shift as devices come and go.
  // The instance id stays with the pad while it is connected, and later events name the pad by it.
  SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (instance < 0 || FindPad(instance)) return;  // announced twice (at start-up and by the event)
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  // SDL may have no name for the pad and return null, which a std::string cannot be built from.
  const char* name = SDL_GameControllerName(controller);
  InputDeviceInfo info{.name = name ? name : "Gamepad",
                       .deviceClass = InputDeviceClass::Controller,
                       .style = StyleOf(controller),
                       .vendorId = SDL_GameControllerGetVendor(controller),
                       .productId = SDL_GameControllerGetProduct(controller)};
  auto device = std::make_shared<InputDevice>(std::move(info));
  // The list takes its share of the device before the pointer is moved into ApplyAttach. The pad
  // can then already be found while the attach is handled.
  pads_.push_back({instance, controller, device});
  input.ApplyAttach(std::move(device));
}

void SdlInputSource::Close(Input& input, std::int32_t instance) {
  auto found = std::ranges::find_if(pads_, [&](const Pad& pad) { return pad.instance == instance; });
  // Also reached for a pad that was never opened, as its removal is reported all the same.
  if (found == pads_.end()) return;
  // Copied, because erasing the entry may destroy the device that holds the id.
  Guid guid = found->device->GUID();
  SDL_GameControllerClose(found->controller);
  pads_.erase(found);
  input.ApplyDetach(guid);
}

void SdlInputSource::Poll(Input& input) {
  SDL_Event event;
  // Empties the queue in one call. Each event is applied before the next is read, so inputs keep
  // the order in which SDL reported them.
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: quit_ = true; break;
      // The same field means different things in these two events: a device index when a pad is
      // added, an instance id when it is removed.
      case SDL_CONTROLLERDEVICEADDED: Open(input, event.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: Close(input, event.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // Events from a pad that is not in the list are dropped.
        if (Pad* pad = FindPad(event.cbutton.which)) {
          input.ApplyControl(pad->device->GUID(), ControlOf(event.cbutton.button),
                             event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
        }
        break;
      case SDL_CONTROLLERAXISMOTION: {
        Pad* pad = FindPad(event.caxis.which);
        if (!pad) break;
        // Sticks cover -1 to 1; triggers rest at 0 in SDL, so theirs run from 0 to 1.
        float value = Axis(event.caxis.value);
        switch (event.caxis.axis) {
          case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input.ApplyControl(pad->device->GUID(), InputControlType::LeftTrigger, value); break;
          case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input.ApplyControl(pad->device->GUID(), InputControlType::RightTrigger, value); break;
          case SDL_CONTROLLER_AXIS_LEFTX:
          case SDL_CONTROLLER_AXIS_LEFTY:
          case SDL_CONTROLLER_AXIS_RIGHTX:
          case SDL_CONTROLLER_AXIS_RIGHTY: {
            int axis = event.caxis.axis;
            // An event carries one axis, while ApplyStick wants both, so the pad remembers the
            // last value of each. SDL numbers them left x, left y, right x, right y from 0, which
            // makes the odd ones y. A raw 16384 on axis 3 stores about -0.5 in stick[3], which is
            // sent as the right stick's y together with stick[2].
            pad->stick[axis] = (axis % 2 == 1) ? -value : value;  // SDL's y grows downwards
            bool left = axis < 2;
            input.ApplyStick(pad->device->GUID(), left ? Stick::Left : Stick::Right, pad->stick[left ? 0 : 2],
                             pad->stick[left ? 1 : 3]);
            break;
          }
          default: break;
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held key makes SDL send further key-down events; only the first one is passed on.
        if (event.key.repeat) break;
        input.ApplyKey(static_cast<int>(KeyCodeFromSdl(event.key.keysym.sym)), event.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, seen as a touch
        input.ApplyMouseMove(FromWindow(event.motion.windowID, static_cast<float>(event.motion.x),
                                        static_cast<float>(event.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        // SDL counts the middle button as 2 and the right one as 3, while here right is 1 and
        // middle is 2, so the numbers are mapped one by one. A button not listed stays at -1 and
        // is ignored.
        int button = -1;
        switch (event.button.button) {
          case SDL_BUTTON_LEFT: button = 0; break;
          case SDL_BUTTON_RIGHT: button = 1; break;
          case SDL_BUTTON_MIDDLE: button = 2; break;
          case SDL_BUTTON_X1: button = 3; break;
          case SDL_BUTTON_X2: button = 4; break;
          default: break;
        }
        if (button >= 0) input.ApplyKey(static_cast<int>(MouseButtonKey(button)), event.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      // The precise values keep fractions of a wheel step, as smooth wheels and touchpads send
      // them.
      case SDL_MOUSEWHEEL: input.ApplyScroll({event.wheel.preciseX, event.wheel.preciseY}); break;
      case SDL_FINGERDOWN:
        input.ApplyTouch(FingerId(event.tfinger.fingerId), TouchPhase::Began, FingerPosition(event.tfinger));
        break;
      case SDL_FINGERMOTION:
        input.ApplyTouch(FingerId(event.tfinger.fingerId), TouchPhase::Moved, FingerPosition(event.tfinger));
        break;
      case SDL_FINGERUP:
        input.ApplyTouch(FingerId(event.tfinger.fingerId), TouchPhase::Ended, FingerPosition(event.tfinger));
        break;
      default: break;
    }
  }
}

}  // namespace Engine
