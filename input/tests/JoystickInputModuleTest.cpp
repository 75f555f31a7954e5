// The gamepad UI input module: the repeat timing of a held direction, the strict threshold, the
// vertical part on diagonals, submit and cancel, the Began veto, touches before the mouse, the
// selection restored at activation, two pads, and one sampling a frame.
#include "input/ui/JoystickInputModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/tests/UiModuleTest.h"
#include "input/ui/KeyBoardInputModule.h"

namespace InputTests {
namespace {

using Engine::InputControlType;
using Game::InputState;
using Game::JoystickInputModule;
using Game::MoveDirection;

// Counts the questions of the event system.
class CountingModule : public JoystickInputModule {
 public:
  bool ShouldActivateModule() override {
    ++asked;
    return JoystickInputModule::ShouldActivateModule();
  }
  int asked = 0;
};

class GamepadModule : public UiModuleTest {
 protected:
  GamepadModule() {
    pad_ = inject().AttachPad({.style = Engine::InputDeviceStyle::XboxOne});
    Frame(10);
  }
  // The module, made active (by a mouse move) so that its activation does not pick the selection.
  void Use(JoystickInputModule& module) {
    module_ = &module;
    inject().MouseMove({1, 1});
    Frame();
    EXPECT_EQ(events_->currentInputModule(), module_);
  }
  void Press(InputControlType control) { inject().PressControl(pad_, control); }
  void Release(InputControlType control) { inject().ReleaseControl(pad_, control); }
  // A control pressed for one frame.
  void Click(InputControlType control) {
    Press(control);
    Frame();
    Release(control);
    Frame();
  }
  Engine::Guid pad_;
  JoystickInputModule* module_ = nullptr;
};

TEST_F(GamepadModule, HeldDirectionMovesAtOnceAfterTheFirstDelayThenAtTheRepeatRate) {
  Grid(12, 1);
  Use(eventObject_->AddComponent<JoystickInputModule>());
  std::vector<double> moves;
  module_->MoveEvent = [&](InputState state, MoveDirection, Engine::SceneObject*) {
    if (state == InputState::Began) moves.push_back(runtime_.time().RealTimeSinceStart());
    return true;
  };
  Press(InputControlType::DPadRight);
  Frame(60 + 30);  // 1.5 s: at once, after 0.8 s, then every 0.1 s
  ASSERT_GE(moves.size(), 6u);
  const double frame = 1.0 / 60;
  for (std::size_t i = 1; i < moves.size(); ++i) {
    double due = i == 1 ? 0.8 : 0.1;
    double gap = moves[i] - moves[i - 1];
    EXPECT_GT(gap, due) << i;                // past its time
    EXPECT_LE(gap - frame, due + 1e-6) << i;  // on the first frame past it
  }
  // Release resets the timing; a new press within 0.1 s of the last press waits only 0.1 s.
  Release(InputControlType::DPadRight);
  Frame(60);
  moves.clear();
  Press(InputControlType::DPadLeft);
  Frame();
  Release(InputControlType::DPadLeft);
  Frame();
  Press(InputControlType::DPadLeft);
  Frame(12);
  EXPECT_EQ(moves.size(), 3u);  // the press, the quick press again, one repeat 0.1 s later
}

TEST_F(GamepadModule, AStrictThresholdAndTheVerticalPartOnDiagonals) {
  Grid(3, 3);
  Use(eventObject_->AddComponent<JoystickInputModule>());
  struct Case {
    float x, y;
    const char* selected;
  };
  const Case cases[] = {{0.5f, 0, "r1c1"}, {0.51f, 0, "r1c2"}, {-0.51f, 0, "r1c0"},
                        {0.8f, 0.8f, "r0c1"}, {-0.9f, -0.6f, "r2c1"}, {0, -0.5f, "r1c1"}};
  for (const Case& c : cases) {
    events_->SetSelectedGameObject(&At(1, 1).sceneObject());
    inject().SetStick(pad_, Engine::Stick::Left, c.x, c.y);
    Frame();
    EXPECT_EQ(Selected(), c.selected) << c.x << "," << c.y;
    inject().SetStick(pad_, Engine::Stick::Left, 0, 0);
    Frame(10);
  }
}

TEST_F(GamepadModule, FaceButtonsSubmitAndCancelAndTheCancelEdgeIsSeenOnce) {
  Grid(2, 1);
  Use(eventObject_->AddComponent<JoystickInputModule>());
  events_->SetSelectedGameObject(&At(1, 0).sceneObject());
  Click(InputControlType::Action1);
  Click(InputControlType::Action3);  // neither submit nor cancel
  Press(InputControlType::Action2);
  int fresh = 0;
  for (int i = 0; i < 30; ++i) {
    Frame();
    fresh += module_->CancelWasPressed() ? 1 : 0;
  }
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r0c1 submit", "r0c1 cancel"}));
  module_->submitButton = JoystickInputModule::Button::Action4;
  Click(InputControlType::Action4);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r0c1 submit"}));
}

TEST_F(GamepadModule, AVetoedMoveLetsTheButtonsThrough) {
  Grid(2, 1);
  Use(eventObject_->AddComponent<JoystickInputModule>());
  bool allow = false;
  std::vector<int> states;
  module_->MoveEvent = [&](InputState state, MoveDirection, Engine::SceneObject*) {
    states.push_back(static_cast<int>(state));
    return allow;
  };
  events_->SetSelectedGameObject(&At(0, 0).sceneObject());
  Press(InputControlType::DPadRight);
  Press(InputControlType::Action1);
  Frame();
  EXPECT_EQ(Selected(), "r0c0");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r0c0 submit"}));
  EXPECT_EQ(states, (std::vector<int>{1}));  // no End after a veto
  Release(InputControlType::DPadRight);
  Release(InputControlType::Action1);
  Frame(10);
  allow = true;
  Press(InputControlType::DPadRight);
  Press(InputControlType::Action1);
  Frame();
  EXPECT_EQ(Selected(), "r0c1");
  EXPECT_TRUE(journal_.empty());  // the move was used: no button step this frame
  EXPECT_EQ(states, (std::vector<int>{1, 1, 2}));
}

TEST_F(GamepadModule, TouchesComeBeforeTheMouse) {
  Grid(2, 1);
  Use(eventObject_->AddComponent<JoystickInputModule>());
  std::vector<std::string> hooks;
  module_->MouseDownEvent = [&](InputState state, Engine::SceneObject* hit) {
    hooks.push_back(std::to_string(static_cast<int>(state)) + " " + (hit ? hit->Name() : "-"));
    return true;
  };
  inject().TouchBegin(4, ScreenOf(1, 0));
  inject().MouseMove(ScreenOf(0, 0));
  inject().MouseDown(0);
  Frame();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r0c1 enter", "r0c1 down"}));
  EXPECT_EQ(hooks, (std::vector<std::string>{"1 r0c1", "2 r0c1"}));
  inject().TouchEnd(4, ScreenOf(1, 0));
  inject().MouseUp(0);
  Frame();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r0c1 click 1", "r0c1 exit"}));
  // Without touches the mouse is followed, hover included.
  inject().MouseMove(ScreenOf(1, 0));
  Frame();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r0c1 enter"}));
  module_->focusOnMouseHover = true;
  inject().MouseMove(ScreenOf(0, 0));
  Frame();
  EXPECT_EQ(Selected(), "r0c0");
}

TEST_F(GamepadModule, ActivationSelectsWhatWasSelectedWhenEnabled) {
  Grid(3, 1);
  auto& module = eventObject_->AddComponent<JoystickInputModule>();
  module.SetEnabled(false);
  Frame();
  events_->SetSelectedGameObject(&At(2, 0).sceneObject());
  module.SetEnabled(true);
  events_->SetSelectedGameObject(&At(1, 0).sceneObject());  // changed before activation
  Click(InputControlType::Action3);                         // no activation: not a module input
  EXPECT_EQ(Selected(), "r0c1");
  inject().MouseMove({5, 5});  // activates
  Frame();
  EXPECT_EQ(Selected(), "r0c2");
  // Enabled with nothing selected: the first-selected object.
  module.SetEnabled(false);
  Frame();
  events_->SetSelectedGameObject(nullptr);
  module.SetEnabled(true);
  inject().MouseMove({6, 6});
  Frame();
  EXPECT_EQ(Selected(), "r0c0");
}

TEST_F(GamepadModule, FollowsTheActiveDeviceOrAFixedOne) {
  Grid(3, 1);
  Use(eventObject_->AddComponent<JoystickInputModule>());
  Engine::Guid second = inject().AttachPad();
  Frame(10);
  events_->SetSelectedGameObject(&At(0, 0).sceneObject());
  inject().PressControl(second, InputControlType::DPadRight);
  Frame();
  inject().ReleaseControl(second, InputControlType::DPadRight);
  Frame(10);
  EXPECT_EQ(Selected(), "r0c1");
  module_->inputDevice = runtime_.input().FindDevice(pad_);
  inject().PressControl(second, InputControlType::DPadRight);
  Frame();
  inject().ReleaseControl(second, InputControlType::DPadRight);
  Frame(10);
  EXPECT_EQ(Selected(), "r0c1");  // the other pad is not followed
  Click(InputControlType::DPadRight);
  EXPECT_EQ(Selected(), "r0c2");
}

// Every enabled module is sampled exactly once a frame, also when another module is the one that
// activates, so a cancel edge is neither lost nor doubled.
TEST_F(GamepadModule, SampledExactlyOnceAFrameBesideTheKeyboardModule) {
  Grid(2, 1);
  auto& keyboard = eventObject_->AddComponent<Game::KeyBoardInputModule>();
  auto& counting = eventObject_->AddComponent<CountingModule>();
  int fresh = 0;
  for (int i = 0; i < 40; ++i) {
    inject().MouseMove({static_cast<float>(i), 1});  // the keyboard module asks to activate every frame
    if (i == 5) Press(InputControlType::Action2);
    if (i == 25) Release(InputControlType::Action2);
    Frame();
    fresh += counting.CancelWasPressed() ? 1 : 0;
  }
  EXPECT_EQ(counting.asked, 40);
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(events_->currentInputModule(), &keyboard);
}

}  // namespace
}  // namespace InputTests
