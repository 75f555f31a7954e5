// The keyboard UI input module: moves on key-down frames only with the repeat timing, the dead
// zone, submit and cancel keys, the first-selected fallback and the hooks, click counts, the mouse
// hook's veto and hover, activation and deactivation, and the no-focus rule.
#include "input/ui/KeyBoardInputModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/tests/UiModuleTest.h"

namespace InputTests {
namespace {

using Engine::KeyCode;
using Game::InputState;
using Game::KeyBoardInputModule;
using Game::MoveDirection;

class KeyboardModule : public UiModuleTest {
 protected:
  KeyboardModule() : module_(&eventObject_->AddComponent<KeyBoardInputModule>()) {
    Grid(4, 2);
    inject().MouseMove({1, 1});  // activates the module
    Frame(10);                   // past the first 0.1 s, so that the first move is not held back
  }
  // One frame with `key` pressed (axes read held keys: a key tapped within a frame moves nothing).
  void Tap(KeyCode key) {
    inject().Press(key);
    Frame();
    inject().Release(key);
  }
  KeyBoardInputModule* module_;
};

TEST_F(KeyboardModule, MovesOnlyOnFramesWithAKeyDownAndHonoursTheRepeatTiming) {
  struct Step {
    const char* what;
    void (*act)(Engine::InputInjector&);
    int frames;
    const char* selected;
  };
  // A frame without a key down resets the run of similar moves, so the first-repeat delay only
  // holds back a similar move on the very next key-down frame.
  const Step steps[] = {
      {"press right", [](auto& i) { i.Press(KeyCode::RightArrow); }, 1, "r0c1"},
      {"another key at once, right still held", [](auto& i) { i.Press(KeyCode::X); }, 1, "r0c1"},
      {"hold right 1 s", [](auto& i) { i.Release(KeyCode::X); }, 60, "r0c1"},
      {"another key while holding right", [](auto& i) { i.Press(KeyCode::X); }, 1, "r0c2"},
      {"release both", [](auto& i) { i.Release(KeyCode::X), i.Release(KeyCode::RightArrow); }, 1, "r0c2"},
      // Another direction waits 0.1 s.
      {"left within 0.1 s", [](auto& i) { i.Press(KeyCode::LeftArrow); }, 1, "r0c2"},
      {"release, wait", [](auto& i) { i.Release(KeyCode::LeftArrow); }, 7, "r0c2"},
      {"left", [](auto& i) { i.Press(KeyCode::LeftArrow); }, 1, "r0c1"},
      {"hold left 1 s", [](auto&) {}, 60, "r0c1"},
      {"down, left still held: (-1, -1) goes down", [](auto& i) { i.Press(KeyCode::S); }, 1, "r1c1"},
  };
  for (const Step& s : steps) {
    s.act(inject());
    Frame(s.frames);
    EXPECT_EQ(Selected(), s.selected) << s.what;
  }
}

TEST_F(KeyboardModule, DirectionDeadZones) {
  struct Case {
    Engine::Vector2 v;
    float deadZone;
    MoveDirection expected;
  };
  const Case cases[] = {
      {{0.4f, 0.4f}, 0.6f, MoveDirection::None}, {{0.5f, 0.55f}, 0.6f, MoveDirection::Up},
      {{1, 1}, 0.6f, MoveDirection::Up},         {{-1, 0.5f}, 0.6f, MoveDirection::Left},
      {{0, -0.7f}, 0.6f, MoveDirection::Down},   {{0.59f, 0}, 0.6f, MoveDirection::None},
      {{1, -1}, 0.5f, MoveDirection::Down},      {{NAN, 1}, 0.5f, MoveDirection::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Game::InputModuleBase::DetermineMoveDirection(c.v, c.deadZone), c.expected) << c.v.x << "," << c.v.y;
  }
}

TEST_F(KeyboardModule, ReturnAndKeypadEnterSubmitWhateverSubmitIsBoundTo) {
  runtime_.input().SetAxis({.name = "Submit", .positive = KeyCode::K});
  events_->SetSelectedGameObject(&At(1, 0).sceneObject());
  for (KeyCode key : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::K, KeyCode::Space}) {  // space: no longer
    inject().Tap(key);
    Frame();
  }
  inject().Tap(KeyCode::Return);
  inject().Tap(KeyCode::Escape);
  Frame();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r0c1 submit", "r0c1 submit", "r0c1 submit", "r0c1 submit",
                                                     "r0c1 cancel"}));
  events_->SetSelectedGameObject(nullptr);
  inject().Tap(KeyCode::Return);  // nothing selected: nothing to submit to
  Frame();
  EXPECT_TRUE(journal_.empty());
}

TEST_F(KeyboardModule, MoveWithNothingSelectedTakesTheFirstSelectedAndCallsTheHooks) {
  std::vector<std::string> hooks;
  module_->MoveEvent = [&](InputState state, MoveDirection dir, Engine::SceneObject* last) {
    hooks.push_back(std::to_string(static_cast<int>(state)) + " " + std::to_string(static_cast<int>(dir)) + " " +
                    (last ? last->Name() : "-"));
    return false;  // not consulted by this module
  };
  Tap(KeyCode::D);  // activates and moves from the first button
  EXPECT_EQ(Selected(), "r0c1");
  events_->SetSelectedGameObject(nullptr);
  Frame(10);
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), "r0c0");  // selected, not moved past
  Frame(10);
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), "r0c1");
  Frame(10);
  Tap(KeyCode::UpArrow);  // no neighbour: the selection and lastSelectObject stay
  EXPECT_EQ(hooks, (std::vector<std::string>{"1 2 -", "2 2 r0c0", "1 3 r0c0", "2 3 -", "1 2 -", "2 2 r0c0",
                                             "1 1 r0c0", "2 1 r0c0"}));
  EXPECT_EQ(module_->lastSelectObject.Get(), &At(0, 0).sceneObject());
}

TEST_F(KeyboardModule, ClicksWithinAThirdOfASecondCountUpForTouchesAndTheMouse) {
  runtime_.time().SetTargetFrameRate(100);
  for (bool touch : {true, false}) {
    for (int gap : {29, 31}) {
      Frame(50);
      TakeJournal();
      for (int tap = 0; tap < 2; ++tap) {
        if (touch) {
          inject().TouchBegin(0, ScreenOf(2, 1));
        } else {
          inject().MouseMove(ScreenOf(2, 1));
          inject().MouseDown(0);
        }
        Frame();
        touch ? inject().TouchEnd(0, ScreenOf(2, 1)) : inject().MouseUp(0);
        Frame(tap == 0 ? gap - 1 : 1);
      }
      std::vector<std::string> clicks;
      for (auto& line : journal_) {
        if (line.find("click") != std::string::npos) clicks.push_back(line);
      }
      EXPECT_EQ(clicks, (std::vector<std::string>{"r1c2 click 1", gap < 30 ? "r1c2 click 2" : "r1c2 click 1"}))
          << (touch ? "touch " : "mouse ") << gap;
    }
  }
}

TEST_F(KeyboardModule, MouseHookVetoesThePressAndHoverChangesOnlyAtARelease) {
  std::vector<std::string> hooks;
  bool allow = false;
  module_->MouseDownEvent = [&](InputState state, Engine::SceneObject* hit) {
    hooks.push_back(std::to_string(static_cast<int>(state)) + " " + (hit ? hit->Name() : "-"));
    return allow;
  };
  inject().MouseMove(ScreenOf(0, 0));
  Frame();
  inject().MouseMove(ScreenOf(1, 0));
  Frame();
  EXPECT_TRUE(journal_.empty());  // moving over buttons enters nothing
  inject().MouseDown(0);
  Frame();
  EXPECT_EQ(hooks, (std::vector<std::string>{"1 r0c1"}));  // vetoed: no press, no End
  EXPECT_TRUE(journal_.empty());
  inject().MouseUp(0);
  Frame();
  allow = true;
  inject().MouseDown(1);  // the right button is hooked too
  Frame();
  inject().MouseUp(1);
  Frame();
  EXPECT_EQ(hooks, (std::vector<std::string>{"1 r0c1", "1 r0c1", "2 r0c1"}));
  // Each button's release over r0c1 enters it (the vetoed press's release too).
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"r0c1 enter", "r0c1 down", "r0c1 click 1", "r0c1 enter"}));
}

TEST_F(KeyboardModule, DeactivationClearsTheSelection) {
  Tap(KeyCode::D);
  EXPECT_EQ(Selected(), "r0c1");
  Frame(30);  // idle frames keep the module active and the selection
  EXPECT_EQ(Selected(), "r0c1");
  EXPECT_EQ(events_->currentInputModule(), module_);
  module_->SetEnabled(false);
  Frame();
  EXPECT_EQ(Selected(), "-");
  EXPECT_EQ(events_->currentInputModule(), nullptr);
}

// Scrolls and drags, for the no-focus rule.
class Dragged : public Engine::Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  explicit Dragged(std::vector<std::string>& journal) : journal_(&journal) {}
  void OnBeginDrag(PointerEventData&) override { journal_->push_back("begin"); }
  void OnDrag(PointerEventData&) override {}
  void OnEndDrag(PointerEventData&) override { journal_->push_back("end"); }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(KeyboardModule, WithoutFocusADesktopReleasesTheDragAndIgnoresInput) {
  At(0, 1).sceneObject().AddComponent<Dragged>(journal_);
  inject().MouseMove(ScreenOf(0, 1));
  inject().MouseDown(0);
  Frame();
  inject().MouseMove(ScreenOf(1, 1));
  Frame();
  runtime_.SetFocus(false);
  Frame();
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), "r1c0");  // pressed by the mouse; the arrow did nothing
  std::vector<std::string> drag;
  for (auto& line : journal_) {
    if (line == "begin" || line == "end") drag.push_back(line);
  }
  EXPECT_EQ(drag, (std::vector<std::string>{"begin", "end"}));
  runtime_.SetFocus(true);
  Frame(10);
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), "r1c1");
}

TEST_F(KeyboardModule, PhonesProcessInputWithoutFocus) {
  runtime_.application().SetPlatform(Engine::Platform::Android);
  runtime_.SetFocus(false);
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), "r0c1");
}

}  // namespace
}  // namespace InputTests
