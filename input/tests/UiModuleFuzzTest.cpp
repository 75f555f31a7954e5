// Random input for thousands of frames through both UI input modules (switched on and off, hooks
// answering at random, buttons destroyed on the way): the selection is always nothing or a live
// selectable, and no handler or module throws.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "input/tests/UiModuleTest.h"
#include "input/ui/JoystickInputModule.h"
#include "input/ui/KeyBoardInputModule.h"

namespace InputTests {
namespace {

using Engine::InputControlType;
using Engine::KeyCode;

// Works on a 6 by 4 grid with both modules on one event object, so they compete for the same
// selection. The checks run after every frame, so a failure names the frame in which the selection
// went bad.
TEST_F(UiModuleTest, RandomInputKeepsTheSelectionOnALiveSelectable) {
  Grid(6, 4);
  auto& keyboard = eventObject_->AddComponent<Game::KeyBoardInputModule>();
  auto& gamepad = eventObject_->AddComponent<Game::JoystickInputModule>();
  // The seed is fixed and the standard defines this engine's output, so rerunning the same build
  // draws the same numbers and reaches the same failing frame.
  std::mt19937 random(20261229);
  // The remainder runs from 0 to 99, so chance(3) holds for 0, 1 and 2, about three draws in a
  // hundred.
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  auto coin = [&] { return chance(50); };
  for (Game::InputModuleBase* m : {static_cast<Game::InputModuleBase*>(&keyboard), static_cast<Game::InputModuleBase*>(&gamepad)}) {
    m->MoveEvent = [&](Game::InputState, Game::MoveDirection, Engine::SceneObject*) { return coin(); };
    m->MouseDownEvent = [&](Game::InputState, Engine::SceneObject*) { return coin(); };
  }
  gamepad.focusOnMouseHover = true;
  const KeyCode keys[] = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::W,
                          KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Return, KeyCode::Escape, KeyCode::Space};
  const InputControlType controls[] = {InputControlType::DPadLeft, InputControlType::DPadRight, InputControlType::DPadUp,
                                       InputControlType::DPadDown, InputControlType::Action1, InputControlType::Action2};
  std::vector<Engine::Guid> pads{inject().AttachPad(), inject().AttachPad()};
  auto point = [&] {
    return Vector2{static_cast<float>(random() % 1280), static_cast<float>(random() % 720)};
  };
  // Mirrors which fingers are down, so that a finger begins only when up and moves, ends or
  // cancels only when down.
  bool touching[2] = {false, false};
  int changes = 0;
  Engine::SceneObject* last = nullptr;
  for (int frame = 0; frame < 5000; ++frame) {
    if (chance(20)) inject().Key(static_cast<int>(keys[random() % std::size(keys)]), coin());
    if (chance(20)) inject().SetControl(pads[random() % 2], controls[random() % std::size(controls)], coin() ? 1.0f : 0.0f);
    if (chance(10)) {
      // Maps 0..200 to -1..1 in steps of 0.01; a draw of 150 gives 0.5.
      inject().SetStick(pads[random() % 2], Engine::Stick::Left, static_cast<float>(random() % 201) / 100 - 1,
                        static_cast<float>(random() % 201) / 100 - 1);
    }
    if (chance(15)) inject().MouseMove(point());
    if (chance(5)) inject().Key(static_cast<int>(Engine::MouseButtonKey(static_cast<int>(random() % 3))), coin());
    if (chance(3)) inject().Scroll({0, 1});
    for (int f = 0; f < 2; ++f) {
      if (!chance(8)) continue;
      if (!touching[f]) {
        inject().TouchBegin(f, point());
      } else if (coin()) {
        inject().TouchMove(f, point());
      } else {
        coin() ? inject().TouchEnd(f, point()) : inject().TouchCancel(f);
        touching[f] = false;
        // Skips the assignment below the branches, which would mark the lifted finger as down
        // again.
        continue;
      }
      touching[f] = true;
    }
    if (chance(2)) {
      bool pickGamepad = coin();
      gamepad.SetEnabled(pickGamepad);
      // With the gamepad off the keyboard is always on; with it on, the keyboard follows a coin.
      // So at least one module is enabled after each switch, and sometimes both.
      keyboard.SetEnabled(!pickGamepad || coin());
    }
    if (chance(1)) runtime_.SetFocus(coin());
    if (chance(1)) {
      // A reference to the slot, so that the null written below lands in the grid and a later draw
      // of the same slot destroys nothing.
      Button*& b = grid_[random() % grid_.size()];
      if (b) runtime_.Destroy(b->sceneObject());
      b = nullptr;
    }
    if (chance(1)) {
      // Replacing the entry keeps the vector at two, which the draws modulo 2 rely on. The
      // replaced pad gets no further input from this loop.
      pads.back() = inject().AttachPad();  // the old one stays; the list grows a little
    }
    Frame();
    Engine::SceneObject* selected = events_->currentSelectedGameObject();
    if (selected) {
      ASSERT_FALSE(selected->Doomed()) << "frame " << frame;
      ASSERT_NE(selected->GetComponent<Selectable>(), nullptr) << "frame " << frame;
    }
    // The old pointer may belong to a destroyed object by now; it is only compared, never
    // dereferenced.
    changes += selected != last ? 1 : 0;
    last = selected;
  }
  // Without this the test would also pass if nothing were ever selected, since the checks in the
  // loop skip a null selection.
  EXPECT_GT(changes, 20);   // the input did move the selection about
  for (const auto& line : logs_) {
    EXPECT_NE(line.level, Engine::LogLevel::Exception) << line.message;
    EXPECT_NE(line.level, Engine::LogLevel::Error) << line.message;
  }
}

}  // namespace
}  // namespace InputTests
