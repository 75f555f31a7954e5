#pragma once
// The input state of the current frame: keys by key code, the mouse, touches, named axes and
// buttons, gamepads, the kind of the last input, and the action sets that listen to all of them.
//
// The state changes only at the start of a frame (Runtime::Tick calls BeginFrame first of all): the
// edges of the last frame are cleared, then the injector's queued input (tests) and the installed
// source's input (the real devices) are applied in the order they happened, then the action sets
// are updated. Queries read the same answers for the whole frame, fixed steps included. A key that
// went down and up again within one frame reads as pressed and released in that frame, and not held.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Vector2.h"
#include "engine/input/ButtonState.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace Engine {

class Input;
class PlayerActionSet;

// A provider of real input (the window's keyboard and mouse, attached pads): polled at the start of
// every frame, it applies what happened since the last poll through Input's Apply* operations.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(Input& input) = 0;
};

// The kind of the newest input of all.
enum class InputKind { None, Keyboard, Mouse, Touch, Gamepad };

// A named axis or button: a value from -1 to 1 made of its keys (positive minus negative), held
// while any of its keys is held, down or up in a frame in which one of them went down or up.
struct VirtualAxis {
  std::string name;
  KeyCode negative = KeyCode::None, positive = KeyCode::None;
  KeyCode altNegative = KeyCode::None, altPositive = KeyCode::None;
};

class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // ---- Keys and mouse buttons (KeyCode numbers; unknown numbers read as not pressed) ----
  bool GetKey(int code) const { return Key(code).held; }
  bool GetKeyDown(int code) const { return Key(code).down; }
  bool GetKeyUp(int code) const { return Key(code).up; }
  bool GetKey(KeyCode code) const { return GetKey(static_cast<int>(code)); }
  bool GetKeyDown(KeyCode code) const { return GetKeyDown(static_cast<int>(code)); }
  bool GetKeyUp(KeyCode code) const { return GetKeyUp(static_cast<int>(code)); }
  // Some key, mouse button or gamepad button is held / went down this frame.
  bool AnyKey() const;
  bool AnyKeyDown() const { return anyKeyDown_; }

  // ---- Mouse ----
  bool GetMouseButton(int button) const { return GetKey(MouseButtonKey(button)); }
  bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseButtonKey(button)); }
  bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKey(button)); }
  Vector2 MousePosition() const { return mousePosition_; }     // screen pixels, origin bottom left
  Vector2 MouseDelta() const { return mouseDelta_; }           // moved during this frame
  Vector2 MouseScrollDelta() const { return scrollDelta_; }    // wheel during this frame
  bool MousePresent() const { return mousePresent_; }
  void SetMousePresent(bool present) { mousePresent_ = present; }

  // ---- Touches: the fingers of this frame, in the order they came down ----
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;  // std::out_of_range outside 0..TouchCount()-1
  const std::vector<Touch>& Touches() const { return touches_; }
  bool TouchSupported() const { return touchSupported_; }
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }

  // ---- Named axes and buttons ----
  // "Horizontal" (left and right arrows, a and d), "Vertical" (down and up arrows, s and w),
  // "Submit" (return, space) and "Cancel" (escape) to begin with. An unknown name is a setup error:
  // std::invalid_argument. GetAxis has no smoothing: it reads as GetAxisRaw.
  float GetAxis(std::string_view name) const { return GetAxisRaw(name); }
  float GetAxisRaw(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  void SetAxis(VirtualAxis axis);  // adds it or replaces the one of that name
  const VirtualAxis* FindAxis(std::string_view name) const;

  // ---- Gamepads ----
  // The attached devices in the order they came; a detached device leaves the list at once.
  const std::vector<std::shared_ptr<InputDevice>>& Devices() const { return devices_; }
  std::shared_ptr<InputDevice> FindDevice(const Guid& guid) const;
  // The device that had the newest input; the first attached one until any had input; none
  // without devices.
  const std::shared_ptr<InputDevice>& ActiveDevice() const { return active_; }
  Event<const std::shared_ptr<InputDevice>&>& OnDeviceAttached() { return attached_; }
  Event<const std::shared_ptr<InputDevice>&>& OnDeviceDetached() { return detached_; }
  Event<const std::shared_ptr<InputDevice>&>& OnActiveDeviceChanged() { return activeChanged_; }

  // ---- The last input ----
  InputKind LastInputKind() const { return lastKind_; }
  // Raised at the end of the frame start in which the newest input was of another kind.
  Event<InputKind>& OnLastInputKindChanged() { return lastKindChanged_; }

  // ---- Sources ----
  // The test injector: what it is told is applied at the start of the next frame.
  InputInjector& Injector() { return injector_; }
  // The real devices; none to begin with.
  void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
  InputSource* Source() const { return source_.get(); }

  // The start of a frame (see above). The frame pump calls it; tools without a runtime may too.
  void BeginFrame();

  // ---- What sources apply (also usable straight away, between frames) ----
  void ApplyKey(int code, bool down);                 // mouse buttons too, as Mouse0..Mouse6
  void ApplyMouseMove(Vector2 position);
  void ApplyScroll(Vector2 delta);
  void ApplyTouch(int fingerId, TouchPhase phase, Vector2 position, TouchType type = TouchType::Direct);
  void ApplyAttach(std::shared_ptr<InputDevice> device);  // ignored when already attached
  void ApplyDetach(const Guid& guid);                      // ignored for an unknown id
  void ApplyControl(const Guid& guid, InputControlType kind, float value);  // ignored for an unknown id
  void ApplyStick(const Guid& guid, Stick stick, float x, float y);         // ignored for an unknown id

 private:
  friend class PlayerActionSet;
  const ButtonState& Key(int code) const;
  const ButtonState& Key(KeyCode code) const { return Key(static_cast<int>(code)); }
  void NoteInput(InputKind kind);
  void DeviceInput(const std::shared_ptr<InputDevice>& device);
  void SetActive(std::shared_ptr<InputDevice> device);
  void Register(PlayerActionSet* set);
  void Unregister(PlayerActionSet* set);

  std::vector<ButtonState> keys_;
  int heldKeys_ = 0;
  bool anyKeyDown_ = false;
  Vector2 mousePosition_, mouseDelta_, scrollDelta_;
  bool mousePresent_ = true, touchSupported_ = false;
  std::vector<Touch> touches_;
  std::vector<VirtualAxis> axes_;
  std::vector<std::shared_ptr<InputDevice>> devices_;
  std::shared_ptr<InputDevice> active_;
  Event<const std::shared_ptr<InputDevice>&> attached_, detached_, activeChanged_;
  InputKind lastKind_ = InputKind::None, kindAtFrameStart_ = InputKind::None;
  Event<InputKind> lastKindChanged_;
  std::vector<PlayerActionSet*> sets_;
  bool updatingSets_ = false;
  InputInjector injector_;
  std::unique_ptr<InputSource> source_;
};

}  // namespace Engine
