// Action sets: bindings of three kinds, the kind of the newest input, the followed device.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PlayerAction.h"

namespace {

using Engine::BindingSourceType;
using Engine::Input;
using Engine::InputControlType;
using Engine::KeyCode;
using Engine::Mouse;
using Engine::PlayerActionSet;

// The order of the members matters. The set is built on input_ and action_ refers into the set, so
// input_ comes first; subscription_ comes last and is destroyed first, before the changes_ its
// callback writes to.
class ActionSets : public ::testing::Test {
 protected:
  ActionSets() : set_(input_), action_(set_.CreatePlayerAction("Any")) {
    // Four bindings but three kinds: the mouse button and the wheel both count as
    // MouseBindingSource.
    for (Engine::BindingSource b : {Engine::BindingSource(InputControlType::Action1), Engine::BindingSource(KeyCode::Space),
                                    Engine::BindingSource(Mouse::LeftButton), Engine::BindingSource(Mouse::PositiveScrollWheel)}) {
      EXPECT_TRUE(action_.AddDefaultBinding(b));
    }
    subscription_ = set_.OnLastInputTypeChanged().Subscribe([this](BindingSourceType t) { changes_.push_back(t); });
  }
  Input input_;
  PlayerActionSet set_;
  Engine::PlayerAction& action_;
  std::vector<BindingSourceType> changes_;
  Engine::Subscription subscription_;
};

// Four inputs reach the bound action in turn: Space, Space again, the pad's Action1 and the wheel.
// The second Space repeats the kind, so three changes are recorded.
TEST_F(ActionSets, TheKindChangesOnlyWithInputOfAnotherKind) {
  auto& inject = input_.Injector();
  Engine::Guid pad = inject.AttachPad();
  input_.BeginFrame();
  inject.Press(KeyCode::Space);
  input_.BeginFrame();
  EXPECT_TRUE(action_.WasPressed());
  inject.Release(KeyCode::Space);
  inject.Press(KeyCode::Space);  // the same kind again
  input_.BeginFrame();
  inject.PressControl(pad, InputControlType::Action1);
  // W is the newest input of this frame, yet the set must report the device: a set judges by its
  // own bindings, unlike Input::LastInputKind.
  inject.Press(KeyCode::W);  // not bound
  input_.BeginFrame();
  inject.Scroll({0, 1});
  input_.BeginFrame();
  inject.Scroll({0, -1});  // the other way: not bound
  inject.MouseDown(1);     // not bound
  input_.BeginFrame();
  EXPECT_EQ(changes_, (std::vector<BindingSourceType>{BindingSourceType::KeyBindingSource,
                                                       BindingSourceType::DeviceBindingSource,
                                                       BindingSourceType::MouseBindingSource}));
  EXPECT_EQ(set_.LastInputType(), BindingSourceType::MouseBindingSource);
  EXPECT_GT(set_.LastInputTypeChangedTick(), 0u);
  // The set has a single action, so its latest change and the action's are the same one.
  EXPECT_EQ(action_.LastInputTypeChangedTick(), set_.LastInputTypeChangedTick());
}

// With a device set, input from another pad neither presses the action nor counts as a change of
// kind. With nullptr the set goes back to the active device, here b.
TEST_F(ActionSets, DeviceBindingsReadTheSetDeviceOrTheActiveOne) {
  auto& inject = input_.Injector();
  Engine::Guid a = inject.AttachPad();
  Engine::Guid b = inject.AttachPad();
  input_.BeginFrame();
  set_.SetDevice(input_.FindDevice(a));
  inject.PressControl(b, InputControlType::Action1);  // b becomes active; the set follows a
  input_.BeginFrame();
  EXPECT_FALSE(action_.IsPressed());
  EXPECT_TRUE(changes_.empty());
  set_.SetDevice(nullptr);
  // The button was already down while the set followed a. Letting it go for a frame makes the next
  // press a new one, seen from the start by the set that now follows b.
  inject.ReleaseControl(b, InputControlType::Action1);
  input_.BeginFrame();
  inject.PressControl(b, InputControlType::Action1);
  input_.BeginFrame();
  EXPECT_TRUE(action_.IsPressed());
  EXPECT_EQ(changes_, std::vector<BindingSourceType>{BindingSourceType::DeviceBindingSource});
}

// The fixture has already bound Space, so adding it again is refused, as is an empty binding. The
// second removal finds nothing and says so with false.
TEST_F(ActionSets, BindingsAreKeptOnceAndASetMayEndDuringAnUpdate) {
  EXPECT_FALSE(action_.AddDefaultBinding(KeyCode::Space));
  EXPECT_FALSE(action_.AddDefaultBinding(Engine::BindingSource{}));
  EXPECT_TRUE(action_.RemoveBinding(KeyCode::Space));
  EXPECT_FALSE(action_.RemoveBinding(KeyCode::Space));
  // A set made after this one is destroyed by this one's callback: it is skipped, not used after.
  auto later = std::make_unique<PlayerActionSet>(input_);
  later->CreatePlayerAction("x").AddDefaultBinding(KeyCode::Return);
  // The click is the first input that set_ sees, so its kind changes and the callback runs in the
  // middle of the update. Return gives the later set work of its own in that same frame, so an
  // update that still reached it would touch a destroyed object.
  auto cut = set_.OnLastInputTypeChanged().Subscribe([&](BindingSourceType) { later.reset(); });
  input_.Injector().MouseDown(0);
  input_.Injector().Press(KeyCode::Return);
  input_.BeginFrame();
  EXPECT_EQ(later, nullptr);
  // One more frame shows that the destroyed set is not visited later either.
  input_.BeginFrame();
}

}  // namespace
