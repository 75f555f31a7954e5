// The input device detector: kinds announced by frame, the followed pad, bindings, its manager.
#include "input/InputDeviceDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/InputDeviceDetectorManager.h"
#include "input/tests/InputTest.h"

namespace InputTests {
namespace {

using Engine::InputControlType;
using Engine::InputDeviceStyle;
using Engine::KeyCode;
using Game::InputDeviceDetector;
using Game::InputDeviceDetectorManager;
using Game::InputDeviceType;

// Records every announced kind and every followed pad's name in order, so the tests can compare
// whole sequences. A doubled or missing announcement then fails just as a wrong one does.
class Detector : public InputTest {
 protected:
  // Gets the detector from the manager by name and hooks both recorders onto it. Call it once per
  // name in a test: a second call would reach the same detector and record each announcement
  // twice. Losing the pad is recorded as "none".
  InputDeviceDetector& Make(const std::string& name = "UI") {
    InputDeviceDetector& detector = InputDeviceDetectorManager::Instance().Get(name);
    detector.AddOnDeviceChanged([this](InputDeviceType type) { kinds_.push_back(type); });
    detector.AddOnJoystickDeviceChanged([this](const auto& device) { pads_.push_back(device ? device->Name() : "none"); });
    return detector;
  }
  Engine::Guid Pad(std::string name, InputDeviceStyle style) {
    return inject().AttachPad({.name = std::move(name), .style = style});
  }
  std::vector<InputDeviceType> kinds_;
  std::vector<std::string> pads_;
};

TEST_F(Detector, TheFirstFrameAnnouncesAKind) {
  struct Case {
    Engine::Platform platform;
    bool preset;
    InputDeviceType first;
  } cases[] = {
      {Engine::Platform::Android, false, InputDeviceType::Touch},
      {Engine::Platform::IPhone, false, InputDeviceType::Touch},
      {Engine::Platform::Linux, false, InputDeviceType::MouseKeyboard},
      {Engine::Platform::Windows, true, InputDeviceType::Ps4Joystick},
  };
  int n = 0;
  for (const Case& c : cases) {
    runtime_.application().SetPlatform(c.platform);
    kinds_.clear();
    // A new name for each case, because a detector that has already announced its kind would not
    // announce a first one again. Those of earlier cases keep their callbacks into kinds_, so the
    // check below also shows that they stay silent.
    InputDeviceDetector& detector = Make("detector " + std::to_string(n++));
    // Set before the first frame, so the preset is what gets announced, still exactly once.
    if (c.preset) detector.InitDeviceType(InputDeviceType::Ps4Joystick);
    Frame(2);
    EXPECT_EQ(kinds_, std::vector<InputDeviceType>{c.first});
    EXPECT_EQ(detector.CurDeviceType(), c.first);
  }
}

TEST_F(Detector, KeysMouseAndTouchSwitchTheKind) {
  runtime_.application().SetPlatform(Engine::Platform::Android);
  InputDeviceDetector& detector = Make();
  detector.AddBinding(std::vector<KeyCode>{KeyCode::Return, KeyCode::Space});
  detector.AddBinding(std::vector<Engine::Mouse>{Engine::Mouse::LeftButton});
  Frame();
  ASSERT_EQ(kinds_, std::vector<InputDeviceType>{InputDeviceType::Touch});
  inject().TouchBegin(0, {1, 1});  // already Touch: nothing
  Frame();
  inject().TouchEnd(0, {1, 1});
  // The touch ends and the key goes down before the same frame, and that frame announces
  // MouseKeyboard.
  inject().Press(KeyCode::Return);
  Frame();
  inject().Press(KeyCode::Space);  // still keys: nothing
  Frame();
  inject().Press(KeyCode::Q);  // not bound
  inject().MouseDown(0);       // bound, of the same kind as keys for the detector
  Frame();
  inject().TouchBegin(1, {2, 2});
  Frame();
  // Return, Space and the mouse button are all still down here. Held keys do not take the kind
  // back from touch, so the list ends with Touch.
  inject().TouchEnd(1, {2, 2});
  Frame(2);
  EXPECT_EQ(kinds_, (std::vector<InputDeviceType>{InputDeviceType::Touch, InputDeviceType::MouseKeyboard,
                                                  InputDeviceType::Touch}));
}

TEST_F(Detector, PadStylesWhileTheFollowedPadIsActive) {
  runtime_.application().SetPlatform(Engine::Platform::Linux);
  Engine::Guid xbox = Pad("xbox", InputDeviceStyle::XboxOne);
  Engine::Guid ps4 = Pad("ps4", InputDeviceStyle::PlayStation4);
  Engine::Guid plain = Pad("plain", InputDeviceStyle::Unknown);
  // The pads are already present when the detector is made, so it has to find them by itself and
  // not through an attach event. It starts with position 0, the xbox pad.
  Frame();
  InputDeviceDetector& detector = Make();
  detector.AddBinding(std::vector<InputControlType>{InputControlType::Action1, InputControlType::DPadUp});
  detector.AddBinding(std::vector<KeyCode>{KeyCode::Return});
  Frame();
  EXPECT_EQ(detector.JoystickCount(), 3);
  EXPECT_EQ(pads_, std::vector<std::string>{"xbox"});

  // Press and release each get a frame of their own, so the next tap of the same control is a new
  // press.
  auto tap = [&](const Engine::Guid& pad, InputControlType control) {
    inject().PressControl(pad, control);
    Frame();
    inject().ReleaseControl(pad, control);
    Frame();
  };
  tap(xbox, InputControlType::Action1);
  EXPECT_EQ(detector.CurDeviceType(), InputDeviceType::XboxJoystick);
  // The class folds the pad styles together: XboxJoystick here and Ps4Joystick below both give
  // Joystick.
  EXPECT_EQ(detector.CurrentInputDeviceClass(), InputDeviceType::Joystick);
  tap(ps4, InputControlType::DPadUp);  // not the followed pad: nothing
  EXPECT_EQ(detector.CurDeviceType(), InputDeviceType::XboxJoystick);

  // Goes back to MouseKeyboard first. Following another pad then announces no kind by itself;
  // Ps4Joystick comes only with the tap on that pad.
  inject().Press(KeyCode::Return);
  Frame();
  detector.SetControllerDevice(1);
  Frame();
  tap(ps4, InputControlType::Action1);
  EXPECT_EQ(detector.CurDeviceType(), InputDeviceType::Ps4Joystick);
  EXPECT_EQ(detector.CurrentInputDeviceClass(), InputDeviceType::Joystick);

  // Return has been down since the earlier press, so it must go up before it can count as a new
  // one.
  inject().Release(KeyCode::Return);
  inject().Press(KeyCode::Return);
  Frame();
  detector.SetControllerDevice(2);
  Frame();
  tap(plain, InputControlType::Action1);  // a pad of no known style: nothing
  EXPECT_EQ(detector.CurDeviceType(), InputDeviceType::MouseKeyboard);
  EXPECT_EQ(kinds_, (std::vector<InputDeviceType>{InputDeviceType::MouseKeyboard, InputDeviceType::XboxJoystick,
                                                  InputDeviceType::MouseKeyboard, InputDeviceType::Ps4Joystick,
                                                  InputDeviceType::MouseKeyboard}));
  // The plain pad is followed and announced like the others, although its unknown style gives no
  // kind in the list above.
  EXPECT_EQ(pads_, (std::vector<std::string>{"xbox", "ps4", "plain"}));
}

// The chosen position is kept and looked up again whenever pads come or go. Position 1 is empty at
// first, is still empty with one pad, and gives "second" once the second pad arrives.
TEST_F(Detector, AttachAndDetachReChooseByPosition) {
  InputDeviceDetector& detector = Make();
  detector.SetControllerDevice(1);  // beyond the pads present: none
  Frame();
  EXPECT_EQ(detector.JoystickDevice(), nullptr);
  Engine::Guid first = Pad("first", InputDeviceStyle::XboxOne);
  // If the wheel were counted, it would take position 1 and the null check below would fail.
  inject().AttachPad({.name = "wheel", .deviceClass = Engine::InputDeviceClass::Unknown});  // not a controller
  Frame();
  EXPECT_EQ(detector.JoystickCount(), 1);
  EXPECT_EQ(detector.JoystickDevice(), nullptr);
  Pad("second", InputDeviceStyle::PlayStation4);
  Frame();
  EXPECT_EQ(detector.JoystickCount(), 2);
  EXPECT_EQ(detector.JoystickDevice()->Name(), "second");
  detector.SetControllerDevice(0);
  Frame();
  inject().DetachPad(first);
  Frame();  // the second pad moves up to position 0
  EXPECT_EQ(detector.JoystickCount(), 1);
  EXPECT_EQ(detector.JoystickDevice()->Name(), "second");
  inject().DetachPad(detector.JoystickDevice()->GUID());
  Frame();
  EXPECT_EQ(detector.JoystickCount(), 0);
  // Starting without a pad is not announced, so the list begins with "second". "none" appears only
  // when the last pad goes.
  EXPECT_EQ(pads_, (std::vector<std::string>{"second", "first", "second", "none"}));
}

TEST_F(Detector, BindingsAreKeptOnceAndCanBeRemoved) {
  InputDeviceDetector& detector = Make();
  // Starts from Touch so that the end of the test means something: from MouseKeyboard, a key that
  // was still bound would announce nothing either.
  detector.InitDeviceType(InputDeviceType::Touch);
  detector.AddBinding(std::vector<Engine::BindingSource>{KeyCode::Return, KeyCode::Return, Engine::BindingSource{},
                                                         InputControlType::Action1});
  // Four sources are given and two are kept, Return and Action1. The repeated Return and the empty
  // source are dropped.
  EXPECT_EQ(detector.Listener().BindingSourceDic.size(), 2u);
  EXPECT_EQ(detector.Listener().ControllerAction.Bindings().size(), 2u);
  const KeyCode removed[] = {KeyCode::Return, KeyCode::Escape};  // an array serves as well as a list
  // Escape was never bound and is passed over, so only Return goes and one binding is left.
  detector.RemoveBinding(removed);
  EXPECT_EQ(detector.Listener().ControllerAction.Bindings().size(), 1u);
  Frame();
  inject().Press(KeyCode::Return);
  Frame(2);
  EXPECT_EQ(kinds_, std::vector<InputDeviceType>{InputDeviceType::Touch});
}

TEST_F(Detector, AnInactiveDetectorAnnouncesNothingAndCallbacksCanBeRemoved) {
  InputDeviceDetector& detector = Make();
  // Max serves as a marker: if this callback ran after its removal, Max would show up in kinds_.
  int id = detector.AddOnDeviceChanged([this](InputDeviceType) { kinds_.push_back(InputDeviceType::Max); });
  detector.SetIsActive(false);
  Frame(2);
  EXPECT_TRUE(kinds_.empty());
  detector.RemoveOnDeviceChanged(id);
  // The first announcement is put off while the detector is inactive, not lost: it comes on the
  // first active frame.
  detector.SetIsActive(true);
  Frame();
  EXPECT_EQ(kinds_, std::vector<InputDeviceType>{InputDeviceType::MouseKeyboard});
}

TEST_F(Detector, TheManagerHandsOutOnePerNameAndADestroyedOneStopsListening) {
  InputDeviceDetector& ui = Make("UI");
  EXPECT_EQ(&InputDeviceDetectorManager::Instance().Get("UI"), &ui);
  EXPECT_NE(&InputDeviceDetectorManager::Instance().Get("Battle"), &ui);
  EXPECT_EQ(ui.name, "UI");
  ui.AddBinding(std::vector<KeyCode>{KeyCode::Return});
  Frame();
  // ui is a dangling reference from here on and must not be used again.
  runtime_.DestroyNow(ui);
  // Device events, touches and bound keys after its end reach nothing of it.
  Engine::Guid pad = Pad("pad", InputDeviceStyle::XboxOne);
  inject().Press(KeyCode::Return);
  inject().TouchBegin(0, {0, 0});
  Frame();
  inject().DetachPad(pad);
  Frame();
  // The one entry is from the frame before the destruction. A detector still listening could have
  // added Touch for the touch above.
  EXPECT_EQ(kinds_, std::vector<InputDeviceType>{InputDeviceType::MouseKeyboard});
  InputDeviceDetector& again = InputDeviceDetectorManager::Instance().Get("UI");
  // Max is the kind before any frame has run. The old detector had already reached MouseKeyboard,
  // so this shows that Get made a new one.
  EXPECT_EQ(again.CurDeviceType(), InputDeviceType::Max);
}

}  // namespace
}  // namespace InputTests
