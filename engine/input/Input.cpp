/*
 * Keeps the input state that queries read during a frame and changes it through the Apply
 * operations. BeginFrame clears the last frame's edges and movement, lets the injector and then
 * the source apply new input, updates the action sets and finally reports a change of input kind.
 * The Apply operations drop input that changes nothing, so repeated reports neither create edges
 * nor count as the newest input. Gamepad input also makes its device the active one, and events
 * are raised straight from these calls.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/input/PlayerAction.h"

namespace Engine {

Input::Input() : keys_(kKeyCodeLimit) {
  touches_.reserve(16);
  devices_.reserve(8);
  sets_.reserve(8);
  // The order is negative, positive, then the two alternatives. Submit and Cancel have no negative
  // key, so they read 0 or 1.
  axes_.push_back({"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D});
  axes_.push_back({"Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W});
  axes_.push_back({"Submit", KeyCode::None, KeyCode::Return, KeyCode::None, KeyCode::Space});
  axes_.push_back({"Cancel", KeyCode::None, KeyCode::Escape, KeyCode::None, KeyCode::None});
}

Input::~Input() = default;

// A code out of range gets a shared, never pressed state, so callers can read the result without a
// check.
const ButtonState& Input::Key(int code) const {
  static const ButtonState kNoKey;
  return IsKeyCode(code) ? keys_[static_cast<std::size_t>(code)] : kNoKey;
}

bool Input::AnyKey() const {
  // The count kept by ApplyKey spares a scan of all keys.
  if (heldKeys_ > 0) return true;
  for (const auto& device : devices_) {
    if (device->AnyButtonIsPressed()) return true;
  }
  return false;
}

const Touch& Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    throw std::out_of_range("touch index " + std::to_string(index) + " is out of range (" +
                            std::to_string(TouchCount()) + " touches)");
  }
  return touches_[static_cast<std::size_t>(index)];
}

// ---- Named axes ----

const VirtualAxis* Input::FindAxis(std::string_view name) const {
  // The pointer aims into axes_: replacing an axis keeps it valid, but adding one can move the
  // storage.
  for (const auto& axis : axes_) {
    if (axis.name == name) return &axis;
  }
  return nullptr;
}

namespace {

const VirtualAxis& RequireAxis(const VirtualAxis* axis, std::string_view name) {
  if (!axis) throw std::invalid_argument("Input axis " + std::string(name) + " is not set up");
  return *axis;
}

}  // namespace

float Input::GetAxisRaw(std::string_view name) const {
  const VirtualAxis& axis = RequireAxis(FindAxis(name), name);
  float value = 0;
  // Either key gives the full value, so right arrow and D together make 1, not 2. Opposite keys
  // cancel out to 0, though GetButton is still true then.
  if (Key(axis.positive).held || Key(axis.altPositive).held) value += 1;
  if (Key(axis.negative).held || Key(axis.altNegative).held) value -= 1;
  return value;
}

bool Input::GetButton(std::string_view name) const {
  const VirtualAxis& axis = RequireAxis(FindAxis(name), name);
  return Key(axis.positive).held || Key(axis.altPositive).held || Key(axis.negative).held || Key(axis.altNegative).held;
}

bool Input::GetButtonDown(std::string_view name) const {
  const VirtualAxis& axis = RequireAxis(FindAxis(name), name);
  return Key(axis.positive).down || Key(axis.altPositive).down || Key(axis.negative).down || Key(axis.altNegative).down;
}

bool Input::GetButtonUp(std::string_view name) const {
  const VirtualAxis& axis = RequireAxis(FindAxis(name), name);
  return Key(axis.positive).up || Key(axis.altPositive).up || Key(axis.negative).up || Key(axis.altNegative).up;
}

void Input::SetAxis(VirtualAxis axis) {
  for (auto& existing : axes_) {
    if (existing.name == axis.name) {
      existing = std::move(axis);
      return;
    }
  }
  axes_.push_back(std::move(axis));
}

// ---- Devices ----

std::shared_ptr<InputDevice> Input::FindDevice(const Guid& guid) const {
  for (const auto& device : devices_) {
    if (device->GUID() == guid) return device;
  }
  return nullptr;
}

void Input::SetActive(std::shared_ptr<InputDevice> device) {
  // Setting the same device again raises nothing, so steady input from one pad causes a single
  // event. Null is a valid value and means that no device is left.
  if (device == active_) return;
  active_ = std::move(device);
  activeChanged_.Raise(active_);
}

void Input::DeviceInput(const std::shared_ptr<InputDevice>& device) {
  anyKeyDown_ = true;
  NoteInput(InputKind::Gamepad);
  SetActive(device);
}

// ---- The frame ----

void Input::NoteInput(InputKind kind) { lastKind_ = kind; }

void Input::BeginFrame() {
  for (auto& key : keys_) key.NewFrame();
  anyKeyDown_ = false;
  mouseDelta_ = scrollDelta_ = Vector2::Zero();
  // Finished touches are removed here and not when they end, so queries can see the Ended or
  // Canceled phase for the rest of that frame.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2::Zero();
  }
  // Edges must be cleared before the injector and source run, or the new ones would be wiped with
  // the old.
  for (const auto& device : devices_) device->NewFrame();
  kindAtFrameStart_ = lastKind_;

  injector_.ApplyTo(*this);
  if (source_) source_->Poll(*this);

  updatingSets_ = true;
  // Goes by index because an update may register another set, which can move the vector's storage.
  // A set added this way is still updated in this frame.
  for (std::size_t i = 0; i < sets_.size(); ++i) {
    if (sets_[i]) sets_[i]->Update();
  }
  updatingSets_ = false;
  std::erase(sets_, nullptr);
  // Compares only the start and the end: keyboard, mouse, then keyboard again within one frame
  // raises nothing.
  if (lastKind_ != kindAtFrameStart_) lastKindChanged_.Raise(lastKind_);
}

void Input::Register(PlayerActionSet* set) { sets_.push_back(set); }

void Input::Unregister(PlayerActionSet* set) {
  auto found = std::ranges::find(sets_, set);
  if (found == sets_.end()) return;
  // During the update loop the slot is only emptied, since erasing would shift the later sets and
  // make the loop skip one. BeginFrame removes the empty slots afterwards.
  if (updatingSets_) {
    *found = nullptr;
  } else {
    sets_.erase(found);
  }
}

// ---- What sources apply ----

void Input::ApplyKey(int code, bool down) {
  if (!IsKeyCode(code)) return;
  ButtonState& key = keys_[static_cast<std::size_t>(code)];
  bool before = key.held;
  key.Set(down);
  // A repeated press or release ends here, which keeps heldKeys_ equal to the number of held keys.
  if (before == key.held) return;
  heldKeys_ += key.held ? 1 : -1;
  if (key.held) {
    anyKeyDown_ = true;
    NoteInput(code >= static_cast<int>(KeyCode::Mouse0) ? InputKind::Mouse : InputKind::Keyboard);
  }
}

void Input::ApplyMouseMove(Vector2 position) {
  // A NaN would stick: every later sum with it is NaN as well.
  if (std::isnan(position.x) || std::isnan(position.y)) return;
  if (position == mousePosition_) return;
  // Adds up the moves of a frame: from x 10 to 14 and then 12 gives a delta of 2.
  mouseDelta_ += position - mousePosition_;
  mousePosition_ = position;
  NoteInput(InputKind::Mouse);
}

void Input::ApplyScroll(Vector2 delta) {
  if (std::isnan(delta.x) || std::isnan(delta.y) || delta == Vector2::Zero()) return;
  scrollDelta_ += delta;
  NoteInput(InputKind::Mouse);
}

void Input::ApplyTouch(int fingerId, TouchPhase phase, Vector2 position, TouchType type) {
  // Skips finished touches, so a finger that lifts and lands again in one frame gets a second
  // entry beside the ended one.
  auto live = std::ranges::find_if(touches_, [&](const Touch& t) {
    return t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
  if (phase == TouchPhase::Began) {
    if (live == touches_.end()) {
      touches_.push_back({fingerId, position, Vector2::Zero(), TouchPhase::Began, type});
      NoteInput(InputKind::Touch);
      return;
    }
    phase = TouchPhase::Moved;  // a finger that is already down moves
  }
  if (live == touches_.end()) return;  // a finger that is not down
  // A canceled touch keeps its last position; the one passed in is ignored.
  if (phase == TouchPhase::Canceled) {
    live->phase = TouchPhase::Canceled;
    return;
  }
  live->deltaPosition += position - live->position;
  live->position = position;
  if (phase == TouchPhase::Ended) {
    // A touch that began in this frame stays Began when it moves, so the start is not lost; its
    // delta still grows.
    live->phase = TouchPhase::Ended;
  } else if (live->phase != TouchPhase::Began && live->deltaPosition != Vector2::Zero()) {
    live->phase = TouchPhase::Moved;
  }
}

void Input::ApplyAttach(std::shared_ptr<InputDevice> device) {
  // Refuses null, a device already attached and a second device with the same id, as the other
  // operations find devices by id.
  if (!device || device->IsAttached() || FindDevice(device->GUID())) return;
  device->Reset();
  device->SetAttached(true);
  devices_.push_back(device);
  if (!active_) SetActive(device);
  attached_.Raise(device);
}

void Input::ApplyDetach(const Guid& guid) {
  auto found = std::ranges::find_if(devices_, [&](const auto& d) { return d->GUID() == guid; });
  if (found == devices_.end()) return;
  // This copy keeps the device alive after it leaves the list, for the reset and the handlers.
  std::shared_ptr<InputDevice> device = *found;
  devices_.erase(found);
  device->Reset();
  device->SetAttached(false);
  // The device is already off the list, so the front is the longest attached of those that remain.
  if (active_ == device) SetActive(devices_.empty() ? nullptr : devices_.front());
  detached_.Raise(device);
}

void Input::ApplyControl(const Guid& guid, InputControlType kind, float value) {
  for (const auto& device : devices_) {
    if (device->GUID() != guid) continue;
    // The device becomes active only when SetControl returns true, so other reports don't take
    // that place from another pad.
    if (device->SetControl(kind, value)) DeviceInput(device);
    return;
  }
}

void Input::ApplyStick(const Guid& guid, Stick stick, float x, float y) {
  for (const auto& device : devices_) {
    if (device->GUID() != guid) continue;
    if (device->SetStick(stick, x, y)) DeviceInput(device);
    return;
  }
}

}  // namespace Engine
