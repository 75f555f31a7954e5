// The mouse, touches and the kind of the last input.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/input/Input.h"

namespace {

using Engine::Input;
using Engine::InputKind;
using Engine::TouchPhase;
using Engine::Vector2;

// Position and held buttons carry over to the next frame, while movement, wheel and edges start
// again from zero.
TEST(Mouse, ButtonsPositionAndWheelPerFrame) {
  Input input;
  auto& inject = input.Injector();
  inject.MouseMove({10, 20});
  inject.MouseMove({15, 25});
  inject.MouseDown(1);
  inject.Scroll({0, 2});
  input.BeginFrame();
  EXPECT_EQ(input.MousePosition(), (Vector2{15, 25}));
  // Measured from the last frame's position, here the initial (0, 0), and not from the move before
  // it: the two moves of this frame add up to (15, 25), not (5, 5).
  EXPECT_EQ(input.MouseDelta(), (Vector2{15, 25}));
  EXPECT_EQ(input.MouseScrollDelta(), (Vector2{0, 2}));
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  // Mouse buttons are also key codes, so they answer GetKey and count for AnyKeyDown.
  EXPECT_TRUE(input.GetKey(Engine::KeyCode::Mouse1));
  EXPECT_TRUE(input.AnyKeyDown());
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButton(7));  // no such button
  input.BeginFrame();
  EXPECT_EQ(input.MousePosition(), (Vector2{15, 25}));
  EXPECT_EQ(input.MouseDelta(), Vector2::Zero());
  EXPECT_EQ(input.MouseScrollDelta(), Vector2::Zero());
  EXPECT_TRUE(input.GetMouseButton(1));
  EXPECT_FALSE(input.GetMouseButtonDown(1));
}

// GetTouch takes an index in the order the touches began, not a finger id: finger 7 is touch 0 and
// finger 3 is touch 1.
TEST(Touches, PhasesOverFrames) {
  Input input;
  auto& inject = input.Injector();
  inject.TouchBegin(7, {100, 100});
  inject.TouchBegin(3, {5, 5});
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(1).fingerId, 3);

  inject.TouchMove(7, {110, 90});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{10, -10}));
  // A finger without an event in this frame is still listed, as Stationary.
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);

  inject.TouchEnd(7, {110, 90});
  inject.TouchCancel(3);
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 2);  // ended touches are seen in the frame they end
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
  // Ended touches leave the list one frame later; an index past the count then throws.
  EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

// Moves, ends and cancels need a finger that is down, so these three create no touch.
TEST(Touches, FingersThatAreNotDownAreIgnored) {
  Input input;
  auto& inject = input.Injector();
  inject.TouchMove(1, {1, 1});
  inject.TouchEnd(2, {1, 1});
  inject.TouchCancel(3);
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
  inject.TouchBegin(1, {0, 0});
  inject.TouchBegin(1, {4, 0});  // down again while down: a move
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  // The second begin updates the position, but the touch is still new in this frame, so its phase
  // stays Began instead of becoming Moved.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, (Vector2{4, 0}));
}

// The callback runs at most once a frame, with the kind of the newest input. The touch is followed
// by a click in the same frame, so Touch never appears among the changes.
TEST(LastInput, KindOfTheNewestInputWithOneCallPerChangingFrame) {
  Input input;
  std::vector<InputKind> changes;
  // Declared after changes and so destroyed before it, since the callback holds it by reference.
  auto subscription = input.OnLastInputKindChanged().Subscribe([&](InputKind kind) { changes.push_back(kind); });
  auto& inject = input.Injector();
  inject.Press(Engine::KeyCode::A);
  input.BeginFrame();
  inject.Press(Engine::KeyCode::S);  // the same kind again
  input.BeginFrame();
  inject.TouchBegin(0, {1, 1});
  inject.MouseDown(0);  // newest in this frame
  input.BeginFrame();
  // Attaching alone leaves the kind at Mouse; the press in the following frame makes it Gamepad.
  Engine::Guid pad = inject.AttachPad();
  input.BeginFrame();  // attaching is no input
  inject.PressControl(pad, Engine::InputControlType::Action1);
  input.BeginFrame();
  EXPECT_EQ(changes, (std::vector<InputKind>{InputKind::Keyboard, InputKind::Mouse, InputKind::Gamepad}));
  EXPECT_EQ(input.LastInputKind(), InputKind::Gamepad);
}

}  // namespace
