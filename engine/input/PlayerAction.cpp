/*
 * Works out the state of each action from its bindings, once per Update. BindingState reads one
 * binding from the device or from Input, and Update joins the results, so an action is held while
 * any of its bindings is. Along the way Update notes which kind of binding was used, and raises
 * the event if that kind is new for the set.
 */
#include "engine/input/PlayerAction.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace Engine {
namespace {

// One counter serves all sets, so ticks order changes across them. It starts at 1, which keeps 0
// for an action or set that has not changed yet.
std::uint64_t NextTick() {
  static std::uint64_t tick = 0;
  return ++tick;
}

}  // namespace

bool PlayerAction::AddDefaultBinding(BindingSource binding) {
  if (binding.type == BindingSourceType::None || std::ranges::find(bindings_, binding) != bindings_.end()) return false;
  bindings_.push_back(binding);
  return true;
}

bool PlayerAction::RemoveBinding(BindingSource binding) { return std::erase(bindings_, binding) > 0; }

PlayerActionSet::PlayerActionSet(Input& input) : input_(input) { input_.Register(this); }

PlayerActionSet::~PlayerActionSet() { input_.Unregister(this); }

PlayerAction& PlayerActionSet::CreatePlayerAction(std::string name) {
  // Each action has its own allocation, so the returned reference stays valid when the vector
  // grows.
  actions_.push_back(std::make_unique<PlayerAction>(std::move(name)));
  return *actions_.back();
}

// Some paths leave wentDown untouched, so the caller must start it at false.
bool PlayerActionSet::BindingState(const BindingSource& binding, const InputDevice* device, bool& wentDown) const {
  auto from = [&](const ButtonState& state) {
    wentDown = state.down;
    return state.held;
  };
  switch (binding.type) {
    case BindingSourceType::DeviceBindingSource: {
      if (!device) return false;
      const InputControl& control = device->GetControl(binding.value);
      wentDown = control.WasPressed();
      return control.IsPressed();
    }
    case BindingSourceType::KeyBindingSource: return from(input_.Key(binding.value));
    case BindingSourceType::MouseBindingSource: {
      auto mouse = static_cast<Mouse>(binding.value);
      if (mouse >= Mouse::LeftButton && mouse <= Mouse::Button7) {
        // Mouse::LeftButton is 1 while button numbers start at 0: Button4, with value 4, becomes
        // button 3.
        return from(input_.Key(MouseButtonKey(binding.value - static_cast<int>(Mouse::LeftButton))));
      }
      Vector2 delta = input_.MouseDelta(), scroll = input_.MouseScrollDelta();
      bool moved = false;
      switch (mouse) {
        case Mouse::NegativeX: moved = delta.x < 0; break;
        case Mouse::PositiveX: moved = delta.x > 0; break;
        case Mouse::NegativeY: moved = delta.y < 0; break;
        case Mouse::PositiveY: moved = delta.y > 0; break;
        case Mouse::PositiveScrollWheel: moved = scroll.y > 0; break;
        case Mouse::NegativeScrollWheel: moved = scroll.y < 0; break;
        default: break;
      }
      wentDown = moved;  // a movement is an input in every frame it happens
      return moved;
    }
    case BindingSourceType::None:
    case BindingSourceType::UnknownDeviceBindingSource: break;
  }
  return false;
}

void PlayerActionSet::Update() {
  // A chosen device that is detached reads as no device; the active one steps in only when none
  // was chosen.
  const InputDevice* device = device_ && device_->IsAttached() ? device_.get() : nullptr;
  if (!device_) device = input_.ActiveDevice().get();
  BindingSourceType newest = BindingSourceType::None;
  PlayerAction* newestAction = nullptr;
  for (auto& action : actions_) {
    bool held = false;
    for (const BindingSource& binding : action->bindings_) {
      bool wentDown = false;
      // BindingState stands before the ||, so it runs even when the action is already held.
      // Otherwise a second binding going down would be missed.
      held = BindingState(binding, device, wentDown) || held;
      // If several bindings go down in one frame, the first in action and binding order counts.
      if (wentDown && newest == BindingSourceType::None) {
        newest = binding.type;
        newestAction = action.get();
      }
    }
    action->state_.NewFrame();
    action->state_.Set(held);
  }
  if (newest == BindingSourceType::None || newest == lastInputType_) return;
  std::uint64_t tick = NextTick();
  newestAction->lastInputType_ = newest;
  newestAction->lastInputTypeChangedTick_ = tick;
  // The new kind and tick are stored before the event, so a handler that reads them sees the
  // change.
  lastInputType_ = newest;
  lastInputTypeChangedTick_ = tick;
  lastInputTypeChanged_.Raise(newest);
}

}  // namespace Engine
