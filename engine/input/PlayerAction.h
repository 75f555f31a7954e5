#pragma once
// Action sets: named actions bound to gamepad controls, keyboard keys and mouse controls. The set
// follows one device (or, without one, the active device), and reports the kind of binding that the
// newest input on its actions came through, with a callback when that kind changes.
//
// A set registers with the Input it is made for and is updated at every frame start, after the
// frame's input is applied. It must not outlive that Input. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/input/ButtonState.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyCode.h"

namespace Engine {

class Input;

enum class BindingSourceType { None, DeviceBindingSource, KeyBindingSource, MouseBindingSource, UnknownDeviceBindingSource };

// The mouse's controls that a binding can name.
enum class Mouse : std::int32_t {
  None = 0, LeftButton, RightButton, MiddleButton, Button4, Button5, Button6, Button7,
  NegativeX, PositiveX, NegativeY, PositiveY, PositiveScrollWheel, NegativeScrollWheel,
};

// What one binding listens to, compared by kind and value.
struct BindingSource {
  BindingSourceType type = BindingSourceType::None;
  std::int32_t value = 0;  // an InputControlType, a KeyCode or a Mouse

  BindingSource() = default;
  BindingSource(InputControlType control) : type(BindingSourceType::DeviceBindingSource), value(static_cast<std::int32_t>(control)) {}
  BindingSource(KeyCode key) : type(BindingSourceType::KeyBindingSource), value(static_cast<std::int32_t>(key)) {}
  BindingSource(Mouse control) : type(BindingSourceType::MouseBindingSource), value(static_cast<std::int32_t>(control)) {}
  constexpr bool operator==(const BindingSource&) const = default;
  constexpr auto operator<=>(const BindingSource&) const = default;
};

class PlayerAction {
 public:
  explicit PlayerAction(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::vector<BindingSource>& Bindings() const { return bindings_; }
  // Adds a default binding; one equal to a present binding, or of kind None, is not added (false).
  bool AddDefaultBinding(BindingSource binding);
  bool RemoveBinding(BindingSource binding);

  bool IsPressed() const { return state_.held; }
  bool WasPressed() const { return state_.down; }
  bool WasReleased() const { return state_.up; }
  BindingSourceType LastInputType() const { return lastInputType_; }
  std::uint64_t LastInputTypeChangedTick() const { return lastInputTypeChangedTick_; }

 private:
  friend class PlayerActionSet;
  std::string name_;
  std::vector<BindingSource> bindings_;
  ButtonState state_;
  BindingSourceType lastInputType_ = BindingSourceType::None;
  std::uint64_t lastInputTypeChangedTick_ = 0;
};

class PlayerActionSet {
 public:
  explicit PlayerActionSet(Input& input);
  virtual ~PlayerActionSet();
  PlayerActionSet(const PlayerActionSet&) = delete;
  PlayerActionSet& operator=(const PlayerActionSet&) = delete;

  PlayerAction& CreatePlayerAction(std::string name);
  const std::vector<std::unique_ptr<PlayerAction>>& Actions() const { return actions_; }

  // The device the device bindings read; none means the active device.
  const std::shared_ptr<InputDevice>& Device() const { return device_; }
  void SetDevice(std::shared_ptr<InputDevice> device) { device_ = std::move(device); }

  // The kind of binding of the newest input on any action: a binding whose control went down in a
  // frame. When it differs from the last, the kind and tick change and the event is raised.
  BindingSourceType LastInputType() const { return lastInputType_; }
  void SetLastInputType(BindingSourceType type) { lastInputType_ = type; }  // raises nothing
  std::uint64_t LastInputTypeChangedTick() const { return lastInputTypeChangedTick_; }
  void SetLastInputTypeChangedTick(std::uint64_t tick) { lastInputTypeChangedTick_ = tick; }
  Event<BindingSourceType>& OnLastInputTypeChanged() { return lastInputTypeChanged_; }

  // Called by Input at every frame start.
  void Update();

 private:
  bool BindingState(const BindingSource& binding, const InputDevice* device, bool& wentDown) const;

  Input& input_;
  std::vector<std::unique_ptr<PlayerAction>> actions_;
  std::shared_ptr<InputDevice> device_;
  BindingSourceType lastInputType_ = BindingSourceType::None;
  std::uint64_t lastInputTypeChangedTick_ = 0;
  Event<BindingSourceType> lastInputTypeChanged_;
};

}  // namespace Engine
