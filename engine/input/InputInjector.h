#pragma once
// Input for tests, frame by frame and exact: everything told to the injector is queued and applied,
// in the order it was told, at the start of the next frame (Input::BeginFrame). Nothing depends on
// time. Pads are device objects made at once, so their ids are known before they attach.
//
//   auto& inject = runtime.input().Injector();
//   inject.Press(Engine::KeyCode::D);   // held from the next frame on, pressed in that frame
//   runtime.Tick();
//   Engine::Guid pad = inject.AttachPad({.style = Engine::InputDeviceStyle::XboxOne});
//   inject.SetControl(pad, Engine::InputControlType::Action1, 1);
#include <memory>
#include <vector>

#include "engine/Vector2.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace Engine {

class Input;

class InputInjector {
 public:
  void Press(KeyCode code) { Key(static_cast<int>(code), true); }
  void Release(KeyCode code) { Key(static_cast<int>(code), false); }
  void Tap(KeyCode code);  // pressed and released within one frame
  void Key(int code, bool down);  // any number, known or not

  void MouseMove(Vector2 position);
  void MouseDown(int button) { Key(static_cast<int>(MouseButtonKey(button)), true); }
  void MouseUp(int button) { Key(static_cast<int>(MouseButtonKey(button)), false); }
  void Scroll(Vector2 delta);

  void TouchBegin(int fingerId, Vector2 position, TouchType type = TouchType::Direct);
  void TouchMove(int fingerId, Vector2 position);
  void TouchEnd(int fingerId, Vector2 position);
  void TouchCancel(int fingerId);

  // A new device object; it joins the device list at the next frame start.
  Guid AttachPad(InputDeviceInfo info = {});
  void Attach(std::shared_ptr<InputDevice> device);
  void DetachPad(const Guid& guid);
  void SetControl(const Guid& guid, InputControlType kind, float value);
  void PressControl(const Guid& guid, InputControlType kind) { SetControl(guid, kind, 1); }
  void ReleaseControl(const Guid& guid, InputControlType kind) { SetControl(guid, kind, 0); }
  void SetStick(const Guid& guid, Stick stick, float x, float y);

  bool Empty() const { return queue_.empty(); }
  // Applies the queue to the input and empties it (keeping its room: no allocation once warm).
  void ApplyTo(Input& input);

 private:
  enum class Kind { Key, MouseMove, Scroll, Touch, Attach, Detach, Control, Stick };
  struct Step {
    Kind kind;
    int code = 0;  // key code, finger id, control kind or stick
    bool down = false;
    float x = 0, y = 0;
    int phase = 0, type = 0;
    Guid guid{};
    std::shared_ptr<InputDevice> device{};
  };
  std::vector<Step> queue_;
};

}  // namespace Engine
