// Gamepads: the device list, ids, the active device, controls and sticks, attach and detach.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace {

using Engine::Guid;
using Engine::Input;
using Engine::InputControlType;
using Engine::InputDeviceStyle;
using Engine::Stick;

// Writes attaches and detaches to one journal as "+name" and "-name", so a test can compare their
// order as well as their number. The subscriptions are declared after events_ and therefore end
// before it does.
class Pads : public ::testing::Test {
 protected:
  Pads() {
    subscriptions_.push_back(input_.OnDeviceAttached().Subscribe([this](const auto& d) { events_.push_back("+" + d->Name()); }));
    subscriptions_.push_back(input_.OnDeviceDetached().Subscribe([this](const auto& d) { events_.push_back("-" + d->Name()); }));
  }
  // The id comes back at once, but the device joins the list only at the next BeginFrame; looking
  // it up before that finds nothing.
  Guid Attach(std::string name, InputDeviceStyle style = InputDeviceStyle::Unknown) {
    return input_.Injector().AttachPad({.name = std::move(name), .style = style});
  }
  Input input_;
  Engine::InputInjector& inject_ = input_.Injector();
  std::vector<std::string> events_;
  std::vector<Engine::Subscription> subscriptions_;
};

// Both pads attach in the same frame start, and the earlier one becomes active without any input.
TEST_F(Pads, AttachGivesFreshIdsAndTheFirstBecomesActive) {
  Guid a = Attach("a", InputDeviceStyle::XboxOne);
  Guid b = Attach("b", InputDeviceStyle::PlayStation4);
  EXPECT_TRUE(input_.Devices().empty());  // at the next frame start
  input_.BeginFrame();
  ASSERT_EQ(input_.Devices().size(), 2u);
  EXPECT_EQ(input_.Devices()[0]->GUID(), a);
  EXPECT_EQ(input_.Devices()[1]->DeviceStyle(), InputDeviceStyle::PlayStation4);
  EXPECT_EQ(input_.ActiveDevice()->GUID(), a);
  EXPECT_EQ(events_, (std::vector<std::string>{"+a", "+b"}));
  EXPECT_NE(a, b);
  std::set<std::string> ids;
  // A device makes its own id when it is constructed, even outside an Input. A set drops
  // duplicates, so 100 entries mean that no id came twice.
  for (int i = 0; i < 100; ++i) ids.insert(Engine::InputDevice({}).GUID().ToString());
  EXPECT_EQ(ids.size(), 100u);
  // The usual text form of a GUID: 32 hex digits and 4 hyphens.
  EXPECT_EQ(a.ToString().size(), 36u);
}

TEST_F(Pads, ControlsHaveEdgesAndInputMakesTheDeviceActive) {
  Attach("a");
  Guid b = Attach("b");
  input_.BeginFrame();
  inject_.PressControl(b, InputControlType::Action2);
  input_.BeginFrame();
  // Refers to the device itself, so the checks below read the state of whichever frame began last.
  const auto& pad = *input_.FindDevice(b);
  EXPECT_TRUE(pad.GetControl(InputControlType::Action2).WasPressed());
  EXPECT_TRUE(pad.GetControl(InputControlType::Action2).IsPressed());
  EXPECT_TRUE(input_.AnyKeyDown());
  EXPECT_EQ(input_.ActiveDevice()->GUID(), b);
  // No new input: the edge lasts one frame, while the button stays held until its release arrives.
  input_.BeginFrame();
  EXPECT_FALSE(pad.GetControl(InputControlType::Action2).WasPressed());
  EXPECT_TRUE(input_.AnyKey());
  inject_.ReleaseControl(b, InputControlType::Action2);
  input_.BeginFrame();
  EXPECT_TRUE(pad.GetControl(InputControlType::Action2).WasReleased());
  EXPECT_FALSE(input_.AnyKey());
  // None and numbers past the last kind are controls that are never pressed.
  EXPECT_FALSE(pad.GetControl(InputControlType::None).IsPressed());
  EXPECT_FALSE(pad.GetControl(999).IsPressed());
}

// The threshold is exclusive: 0.5 presses nothing and 0.51 does. The cases share one pad and run
// in order, so each one also shows that SetStick replaces both axes and the previous halves let
// go.
TEST_F(Pads, SticksPressTheirHalvesPastTheThreshold) {
  Guid p = Attach("p");
  input_.BeginFrame();
  const auto& pad = *input_.FindDevice(p);
  struct Case {
    float x, y;
    bool right, left, up, down;
  } cases[] = {
      {0.5f, 0, false, false, false, false}, {0.51f, 0, true, false, false, false}, {-1, 0.9f, false, true, true, false},
      {0, -0.6f, false, false, false, true}, {3, -7, true, false, false, true},
  };
  for (const Case& c : cases) {
    inject_.SetStick(p, Stick::Right, c.x, c.y);
    input_.BeginFrame();
    EXPECT_EQ(pad.GetControl(InputControlType::RightStickRight).IsPressed(), c.right) << c.x << "," << c.y;
    EXPECT_EQ(pad.GetControl(InputControlType::RightStickLeft).IsPressed(), c.left) << c.x << "," << c.y;
    EXPECT_EQ(pad.GetControl(InputControlType::RightStickUp).IsPressed(), c.up) << c.x << "," << c.y;
    EXPECT_EQ(pad.GetControl(InputControlType::RightStickDown).IsPressed(), c.down) << c.x << "," << c.y;
    // The stick as a whole counts as pressed exactly when one of its halves does.
    EXPECT_EQ(pad.RightStick().IsPressed(), c.right || c.left || c.up || c.down);
  }
  // Left over from the last case, where 3 and -7 were set.
  EXPECT_EQ(pad.RightStick().Value(), (Engine::Vector2{1, -1}));  // clamped
}

// The choice is made for each axis on its own. For x the d-pad's 1 beats the stick's 0.3; for y
// the d-pad gives 0 and the stick's -0.8 wins, so the result mixes both sources.
TEST_F(Pads, DirectionTakesTheDPadOrTheLeftStickWhicheverIsFurther) {
  Guid p = Attach("p");
  input_.BeginFrame();
  const auto& pad = *input_.FindDevice(p);
  inject_.SetStick(p, Stick::Left, 0.3f, -0.8f);
  inject_.PressControl(p, InputControlType::DPadRight);
  input_.BeginFrame();
  EXPECT_EQ(pad.Direction().Value(), (Engine::Vector2{1, -0.8f}));
  EXPECT_TRUE(pad.Direction().Right().IsPressed());
  EXPECT_TRUE(pad.Direction().Down().IsPressed());
  inject_.ReleaseControl(p, InputControlType::DPadRight);
  input_.BeginFrame();
  EXPECT_EQ(pad.Direction().X(), 0.3f);
  // The stick still gives x = 0.3, but that is below the press threshold, so the right half is
  // released although x is not 0.
  EXPECT_TRUE(pad.Direction().Right().WasReleased());
}

TEST_F(Pads, DetachInTheMiddleOfAFrameLeavesNoStaleState) {
  Guid a = Attach("a");
  Guid b = Attach("b");
  input_.BeginFrame();
  // Taken before the detach, because FindDevice goes by the devices in the list; the handle keeps
  // the device readable after it has left.
  auto padA = input_.FindDevice(a);
  inject_.PressControl(a, InputControlType::Action1);
  inject_.SetStick(a, Stick::Left, 1, 0);
  // The press and the stick move come earlier in the same frame, so they were valid when queued.
  // The detach must still wipe them, or the held handle would show a button that nothing can ever
  // release.
  inject_.DetachPad(a);
  inject_.PressControl(a, InputControlType::Action3);  // after it left: ignored
  input_.BeginFrame();
  ASSERT_EQ(input_.Devices().size(), 1u);
  EXPECT_EQ(input_.ActiveDevice()->GUID(), b);
  EXPECT_FALSE(padA->IsAttached());
  EXPECT_FALSE(padA->AnyButtonIsPressed());
  EXPECT_FALSE(padA->GetControl(InputControlType::Action1).WasPressed());
  EXPECT_EQ(padA->LeftStick().Value(), Engine::Vector2::Zero());
  // The button of a pad that has left must not keep AnyKey true.
  EXPECT_FALSE(input_.AnyKey());
  inject_.DetachPad(b);
  input_.BeginFrame();
  // With no pad left there is no active device, so callers have to expect null.
  EXPECT_EQ(input_.ActiveDevice(), nullptr);
  EXPECT_EQ(events_, (std::vector<std::string>{"+a", "+b", "-a", "-b"}));
}

// A press, a stick move and a detach for an id that was never attached must change neither the
// list nor the key state, and must raise no event.
TEST_F(Pads, InputForUnknownIdsIsIgnored) {
  Attach("a");
  input_.BeginFrame();
  Guid stranger = Engine::Guid::NewRandom();
  inject_.PressControl(stranger, InputControlType::Action1);
  inject_.SetStick(stranger, Stick::Left, 1, 1);
  inject_.DetachPad(stranger);
  input_.BeginFrame();
  EXPECT_EQ(input_.Devices().size(), 1u);
  EXPECT_FALSE(input_.AnyKeyDown());
  EXPECT_EQ(events_, (std::vector<std::string>{"+a"}));
}

}  // namespace
