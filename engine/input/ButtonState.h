#pragma once
// The state of one key, button or control over a frame: held now, went down during this frame, came
// up during this frame. Both edges can be set in one frame (down and up again, or up and down again).
namespace Engine {

struct ButtonState {
  bool held = false;
  bool down = false;  // went down during this frame
  bool up = false;    // came up during this frame

  void Press() {
    if (!held) {
      held = true;
      down = true;
    }
  }
  void Release() {
    if (held) {
      held = false;
      up = true;
    }
  }
  void Set(bool pressed) { pressed ? Press() : Release(); }
  void NewFrame() { down = up = false; }
};

}  // namespace Engine
