/*
 * Records each injected input as a Step in one queue and later replays the steps through the Apply
 * methods of Input. Since all kinds share the queue, a pad's attach step stays ahead of the
 * control steps queued after it. Nothing reaches Input until ApplyTo runs.
 */
#include "engine/input/InputInjector.h"

#include "engine/input/Input.h"

namespace Engine {

void InputInjector::Tap(KeyCode code) {
  // Both steps land in the queue together, so one ApplyTo call replays the press and then the
  // release.
  Press(code);
  Release(code);
}

void InputInjector::Key(int code, bool down) { queue_.push_back({.kind = Kind::Key, .code = code, .down = down}); }

void InputInjector::MouseMove(Vector2 position) {
  queue_.push_back({.kind = Kind::MouseMove, .x = position.x, .y = position.y});
}

void InputInjector::Scroll(Vector2 delta) { queue_.push_back({.kind = Kind::Scroll, .x = delta.x, .y = delta.y}); }

void InputInjector::TouchBegin(int fingerId, Vector2 position, TouchType type) {
  queue_.push_back({.kind = Kind::Touch, .code = fingerId, .x = position.x, .y = position.y,
                    .phase = static_cast<int>(TouchPhase::Began), .type = static_cast<int>(type)});
}

void InputInjector::TouchMove(int fingerId, Vector2 position) {
  // The type is left at 0, which is TouchType::Direct, whatever type the touch began with; only
  // TouchBegin passes one on.
  queue_.push_back({.kind = Kind::Touch, .code = fingerId, .x = position.x, .y = position.y,
                    .phase = static_cast<int>(TouchPhase::Moved)});
}

void InputInjector::TouchEnd(int fingerId, Vector2 position) {
  queue_.push_back({.kind = Kind::Touch, .code = fingerId, .x = position.x, .y = position.y,
                    .phase = static_cast<int>(TouchPhase::Ended)});
}

void InputInjector::TouchCancel(int fingerId) {
  // A cancel has no position of its own and is applied with (0, 0).
  queue_.push_back({.kind = Kind::Touch, .code = fingerId, .phase = static_cast<int>(TouchPhase::Canceled)});
}

Guid InputInjector::AttachPad(InputDeviceInfo info) {
  auto device = std::make_shared<InputDevice>(std::move(info));
  // The id is copied out before the move leaves the local pointer empty.
  Guid guid = device->GUID();
  Attach(std::move(device));
  return guid;
}

void InputInjector::Attach(std::shared_ptr<InputDevice> device) {
  // The step holds a share of the device, so it lives at least until the step is applied.
  queue_.push_back({.kind = Kind::Attach, .device = std::move(device)});
}

void InputInjector::DetachPad(const Guid& guid) { queue_.push_back({.kind = Kind::Detach, .guid = guid}); }

void InputInjector::SetControl(const Guid& guid, InputControlType kind, float value) {
  // Steps reuse their fields: here the code is the control kind and x is its value, with y unused.
  // ApplyTo must read them back the same way.
  queue_.push_back({.kind = Kind::Control, .code = static_cast<int>(kind), .x = value, .guid = guid});
}

void InputInjector::SetStick(const Guid& guid, Stick stick, float x, float y) {
  queue_.push_back({.kind = Kind::Stick, .code = static_cast<int>(stick), .x = x, .y = y, .guid = guid});
}

void InputInjector::ApplyTo(Input& input) {
  // A step may queue more (a handler of an attach event injecting input): those wait for the next
  // frame, as if told after this one started.
  std::size_t count = queue_.size();
  // Goes by index up to the count taken beforehand, because a growing vector would invalidate
  // iterators.
  for (std::size_t i = 0; i < count; ++i) {
    Step step = std::move(queue_[i]);  // a handler may queue more and move the queue
    switch (step.kind) {
      case Kind::Key: input.ApplyKey(step.code, step.down); break;
      case Kind::MouseMove: input.ApplyMouseMove({step.x, step.y}); break;
      case Kind::Scroll: input.ApplyScroll({step.x, step.y}); break;
      case Kind::Touch:
        input.ApplyTouch(step.code, static_cast<TouchPhase>(step.phase), {step.x, step.y},
                         static_cast<TouchType>(step.type));
        break;
      case Kind::Attach: input.ApplyAttach(std::move(step.device)); break;
      case Kind::Detach: input.ApplyDetach(step.guid); break;
      case Kind::Control: input.ApplyControl(step.guid, static_cast<InputControlType>(step.code), step.x); break;
      case Kind::Stick: input.ApplyStick(step.guid, static_cast<Stick>(step.code), step.x, step.y); break;
    }
  }
  // Removes just the steps replayed: if 3 were waiting and a handler added 1, the first 3 go and
  // the new one moves to the front.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace Engine

