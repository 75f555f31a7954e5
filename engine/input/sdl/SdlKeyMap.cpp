/*
 * Turns an SDL key code into the engine's in two steps. Codes 1 to 127 keep their number when the
 * engine knows it, and other codes are searched for in a fixed table. A code that neither step
 * resolves comes out as KeyCode::None, so callers need no separate error path. There is no state
 * besides the constant table, so the result depends on the argument alone.
 */
#include "engine/input/sdl/SdlKeyMap.h"

namespace Engine {
namespace {

struct Pair {
  SDL_Keycode sdl;
  KeyCode code;
};

// SDL builds the codes of these non-printing keys from the scancode with a high bit set, so they
// lie far above 127 and never meet the ASCII branch. Two SDL keys, SDLK_MENU and SDLK_APPLICATION,
// share KeyCode::Menu, so the table cannot be inverted into a unique SDL key.
constexpr Pair kTable[] = {
    {SDLK_KP_0, KeyCode::Keypad0}, {SDLK_KP_1, KeyCode::Keypad1}, {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3}, {SDLK_KP_4, KeyCode::Keypad4}, {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6}, {SDLK_KP_7, KeyCode::Keypad7}, {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9}, {SDLK_KP_PERIOD, KeyCode::KeypadPeriod}, {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply}, {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_INSERT, KeyCode::Insert}, {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End}, {SDLK_PAGEUP, KeyCode::PageUp}, {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_F1, KeyCode::F1}, {SDLK_F2, KeyCode::F2}, {SDLK_F3, KeyCode::F3}, {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5}, {SDLK_F6, KeyCode::F6}, {SDLK_F7, KeyCode::F7}, {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9}, {SDLK_F10, KeyCode::F10}, {SDLK_F11, KeyCode::F11}, {SDLK_F12, KeyCode::F12},
    {SDLK_F13, KeyCode::F13}, {SDLK_F14, KeyCode::F14}, {SDLK_F15, KeyCode::F15},
    {SDLK_NUMLOCKCLEAR, KeyCode::Numlock}, {SDLK_CAPSLOCK, KeyCode::CapsLock}, {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RALT, KeyCode::RightAlt}, {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RGUI, KeyCode::RightCommand}, {SDLK_LGUI, KeyCode::LeftCommand}, {SDLK_MODE, KeyCode::AltGr},
    {SDLK_HELP, KeyCode::Help}, {SDLK_PRINTSCREEN, KeyCode::Print}, {SDLK_SYSREQ, KeyCode::SysReq},
    {SDLK_PAUSE, KeyCode::Pause}, {SDLK_MENU, KeyCode::Menu}, {SDLK_APPLICATION, KeyCode::Menu},
    {SDLK_CLEAR, KeyCode::Clear},
};

}  // namespace

// SDLK_d is 100 and returns as 100 without a search, while SDLK_UP goes through the table and
// becomes UpArrow, 273.
KeyCode KeyCodeFromSdl(SDL_Keycode key) {
  // The printable keys, return, escape, tab, backspace and delete are their ASCII codes in both.
  if (key > 0 && key < 128) return IsKeyCode(key) ? static_cast<KeyCode>(key) : KeyCode::None;
  for (const Pair& pair : kTable) {
    if (pair.sdl == key) return pair.code;
  }
  // Zero, negative codes and keys without a row, such as SDLK_F20, end here.
  return KeyCode::None;
}

}  // namespace Engine
